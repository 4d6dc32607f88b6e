/*
 * Tests the consent service from its JSON configuration to its events, with fake views in place of
 * real dialogs. Entries name the views by their reflected names, so the tests never hold a view
 * and steer it through a static script per class. Views and event handlers write to one shared
 * journal, which lets a test compare the exact order of shows, failures, statuses and changes.
 * Since scripts, journal and held answers are static, the fixture clears them around each test.
 * Scripts must be set before Start(), because automatic entries ask during initialization.
 */
#include "../kernel/LogCapture.h"
#include "../kernel/RoutineHost.h"

#include "engine/core/Reflect.h"
#include "framework/consent/ConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::Privacy::Testing {

// What the fake views did and what the service raised, in order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Now and Error take the same path, as the script's error text decides what the result holds.
// LateFromWorker and Held both leave the task open, the first for a worker thread and the second
// for the test itself. Throw leaves Show() before any task is returned.
enum class Mode { Now, LateFromWorker, Error, Throw, Held };

// How one fake view class answers the next Show() calls.
struct Script {
    Mode mode = Mode::Now;
    std::vector<Consent> consents;
    // When not empty, this wins and the consents above are ignored.
    std::string error;
};

// Completion sources of views that have not answered yet. Late() also stores the result prepared
// at the time of the call, so changing the script afterwards does not alter it.
struct Held {
    static std::vector<Engine::CompletionSource<ConsentViewResult>>& Pending() {
        static std::vector<Engine::CompletionSource<ConsentViewResult>> pending;
        return pending;
    }
    // Answers that a worker thread gives later (CompleteLateFromWorker).
    static std::vector<std::pair<Engine::CompletionSource<ConsentViewResult>, ConsentViewResult>>& Late() {
        static std::vector<std::pair<Engine::CompletionSource<ConsentViewResult>, ConsentViewResult>> late;
        return late;
    }
    static void CompleteLateFromWorker() {
        // The list is taken out before anything is completed, so a view shown in reaction to an
        // answer adds to a fresh list and not to the one being walked.
        auto late = std::move(Late());
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        Late().clear();
        // Joined at once: when this function returns, the results are set, but the code waiting
        // for them may still need a host.Step().
        std::thread([&] {
            for (auto& [source, result] : late) source.TrySetResult(result);
        }).join();
    }
};

// Each tag makes a separate class with its own static script, so ViewA and ViewB can answer
// differently although the tests have no access to the instances.
template <class Tag> class FakeView : public IConsentView {
public:
    static Script& script() {
        static Script s;
        return s;
    }
    ConsentType SupportedConsentTypes() const override { return Tag::Supported; }
    Engine::Awaitable<ConsentViewResult> Show() override { return Answer("show "); }
    Engine::Awaitable<ConsentViewResult> ShowLegalConsentManagement() override { return Answer("manage "); }

private:
    Engine::Awaitable<ConsentViewResult> Answer(const std::string& what) {
        // Written before the mode is looked at, so a view that throws still appears as shown.
        Journal().push_back(what + Tag::Name);
        const Script& s = script();
        Engine::CompletionSource<ConsentViewResult> source;
        ConsentViewResult result = s.error.empty() ? ConsentViewResult(s.consents) : ConsentViewResult(s.error);
        switch (s.mode) {
        case Mode::Now:
        case Mode::Error: source.TrySetResult(result); break;
        // The stored copy and the local source refer to the same task, so completing the copy
        // later settles the task returned below.
        case Mode::LateFromWorker: Held::Late().push_back({source, result}); break;
        case Mode::Throw: throw std::runtime_error(std::string("view ") + Tag::Name + " exploded");
        case Mode::Held: Held::Pending().push_back(source); break;
        }
        return source.Task();
    }
};

struct TagA {
    static constexpr const char* Name = "A";
    static constexpr ConsentType Supported = ConsentType::Legal;
};
struct TagB {
    static constexpr const char* Name = "B";
    static constexpr ConsentType Supported = ConsentType::AdvertisingIdentifier;
};
// Supports the legal type only, which lets a test configure it for the advertising type and
// provoke the mismatch.
struct TagLegalOnly {
    static constexpr const char* Name = "LegalOnly";
    static constexpr ConsentType Supported = ConsentType::Legal;
};
using ViewA = FakeView<TagA>;
using ViewB = FakeView<TagB>;
using LegalOnlyView = FakeView<TagLegalOnly>;

// These names are what the configuration entries refer to, and the base list marks the classes as
// consent views. A name that does not lead to a view is reported as not found.
ENGINE_REFLECT_BASES(ViewA, "Tests.Consent.ViewA", BASES(IConsentView));
ENGINE_REFLECT_BASES(ViewB, "Tests.Consent.ViewB", BASES(IConsentView));
ENGINE_REFLECT_BASES(LegalOnlyView, "Tests.Consent.LegalOnlyView", BASES(IConsentView));

namespace {

using Vantrel::Testing::LogCapture;
using Vantrel::Testing::RoutineHost;

// Type 1 is Legal, 2 is AdvertisingIdentifier and 3 covers both. The view name goes into the JSON
// unescaped, so it must not contain quotes or backslashes.
std::string Entry(int type, const std::string& view, bool automatic) {
    return "{\"consentType\": " + std::to_string(type) + ", \"consentViewTypeName\": \"" + view +
           "\", \"askForConsentAutomatically\": " + (automatic ? "true" : "false") + "}";
}

class ConsentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Journal().clear();
        Held::Pending().clear();
        // Scripts outlive the fixture, so without this reset a mode or error from an earlier test
        // would still apply.
        ViewA::script() = {};
        ViewB::script() = {};
        LegalOnlyView::script() = {};
    }
    void TearDown() override {
        // Open asks are cancelled while the service they belong to still exists. The Try form
        // tolerates sources that a test has already settled.
        for (auto& pending : Held::Pending()) pending.TrySetCancelled();
        Held::Pending().clear();
        for (auto& late : Held::Late()) late.first.TrySetCancelled();
        Held::Late().clear();
        // The check matters for tests that stop the service themselves or call TearDown() by hand,
        // where it would otherwise be stopped twice or be null.
        if (_service && _service->IsInitialized()) static_cast<ICoreServiceBase&>(*_service).Deinitialize();
        _service.reset();
        CoreSeam::SetConfig(nullptr);
    }

    // Starts a service on a "consent" section holding these entries (no section for an empty text).
    ConsentService& Start(const std::vector<std::string>& entries, bool withSection = true) {
        std::string json = "{}";
        if (withSection) {
            json = "{\"consent\": {\"consentTypeViewConfigurations\": [";
            // The separator goes before every entry except the first, so two entries give "[e0,
            // e1]" and none gives "[]".
            for (std::size_t i = 0; i < entries.size(); ++i) json += (i ? ", " : "") + entries[i];
            json += "]}}";
        }
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(json);
        // The configuration has to be in place before the service initializes, since that is when
        // missing sections and unknown views are logged.
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        _service = std::make_unique<ConsentService>();
        // Handlers are attached before Initialize() because automatic asks run inside it, and
        // their events would be missed. An empty service identifier leaves two spaces in the
        // journal line.
        _service->ConsentStatusChanged() += [](ConsentType type, std::string id, ConsentStatus status) {
            Journal().push_back("status " + ToString(type) + " " + id + " " + ToString(status));
        };
        _service->ConsentChanged() += [](ConsentType type) { Journal().push_back("changed " + ToString(type)); };
        _service->AskForConsentFailed() += [](std::string error) { Journal().push_back("failed " + error); };
        static_cast<ICoreServiceBase&>(*_service).Initialize();
        // The reference is valid until TearDown() or the next Start() replaces the service.
        return *_service;
    }

    RoutineHost host;
    std::unique_ptr<ConsentService> _service;
};

TEST_F(ConsentServiceTest, StartUpShowsLegalThenAdvertisingViewAndAppliesOneBatch) {
    ViewA::script() = {Mode::LateFromWorker,
                       {Consent(ConsentType::Legal, "a", ConsentStatus::Granted),
                        Consent(ConsentType::Legal, "b", ConsentStatus::Denied)}};
    ViewB::script() = {Mode::LateFromWorker, {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Granted)}};
    // The advertising entry comes first on purpose: the legal view must be shown first whatever
    // the order in the configuration.
    ConsentService& service = Start({Entry(2, "Tests.Consent.ViewB", true), Entry(1, "Tests.Consent.ViewA", true)});

    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A"}));
    // A type counts as asked once its view is shown, before any answer. All needs both types, so
    // it turns true only after view B appears.
    EXPECT_TRUE(service.DidAskForConsent(ConsentType::Legal));
    EXPECT_FALSE(service.DidAskForConsent(ConsentType::All));
    Held::CompleteLateFromWorker();
    // The worker has completed view A's task, yet the service must not continue on that thread;
    // view B appears only after the step on the main thread.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A"})) << "resumed on the worker";
    host.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A", "show B"}));
    EXPECT_TRUE(service.DidAskForConsent(ConsentType::All));
    // The late list now holds view B alone, because the first call took view A's answer out.
    Held::CompleteLateFromWorker();
    host.Step();
    // Nothing is applied until the last view has answered. Then each consent raises its status
    // first, followed by one change per type, so three consents of two types give three status
    // lines and two change lines.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A", "show B", "status Legal a Granted",
                                                   "status Legal b Denied", "status AdvertisingIdentifier  Granted",
                                                   "changed Legal", "changed AdvertisingIdentifier"}));
    EXPECT_EQ(service.GetConsentStatus("b"), ConsentStatus::Denied);
    EXPECT_EQ(service.GetConsents(ConsentType::Legal).size(), 2u);
    EXPECT_TRUE(service.AutomaticAsk().IsCompletedSuccessfully());
}

TEST_F(ConsentServiceTest, AFailingViewIsReportedAndTheOthersAnswersAreStillApplied) {
    ViewA::script() = {Mode::Error, {}, "A broke"};
    ViewB::script() = {Mode::Now, {Consent(ConsentType::AdvertisingIdentifier, ConsentStatus::Denied)}};
    ConsentService& service = Start({Entry(1, "Tests.Consent.ViewA", false), Entry(2, "Tests.Consent.ViewB", false)});

    auto task = service.AskForConsentAsync(ConsentType::All);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const ConsentViewResult result = task.Result();
    // The overall error is a general text; the view's own message is found in the map under its
    // type.
    EXPECT_EQ(result.Error(), "Error while showing consents in at least one consent view.");
    ASSERT_TRUE(result.ConsentErrors().has_value());
    EXPECT_EQ(*result.ConsentErrors(), (ConsentViewResult::ErrorMap{{ConsentType::Legal, "A broke"}}));
    // The failure is raised before the next view is shown, and Legal gets no change event because
    // no legal consent was applied.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A", "failed A broke", "show B",
                                                   "status AdvertisingIdentifier  Denied",
                                                   "changed AdvertisingIdentifier"}));
}

TEST_F(ConsentServiceTest, AViewSupportingFewerTypesThanConfiguredAbortsTheAsk) {
    ViewA::script() = {Mode::Now, {Consent(ConsentType::Legal, "a", ConsentStatus::Granted)}};
    // Both views can answer, but the second entry asks a legal-only view for the advertising type.
    // Unlike an error from a view, this ends the whole ask.
    ConsentService& service =
        Start({Entry(1, "Tests.Consent.ViewA", false), Entry(2, "Tests.Consent.LegalOnlyView", false)});

    LogCapture logs;
    auto task = service.AskForConsentAsync(ConsentType::All);
    EXPECT_EQ(task.Result().Error(), "Configuration error. Invalid consent type for view.");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A", "failed Configuration error. Invalid consent type for view."}));
    // Showing view A still counts as asked, although its Granted answer is dropped and "a" stays
    // Unknown.
    EXPECT_TRUE(service.DidAskForConsent(ConsentType::Legal));
    EXPECT_EQ(service.GetConsentStatus("a"), ConsentStatus::Unknown);
    EXPECT_TRUE(logs.Contains("ConsentService AskForConsentAsync 'LegalOnlyView' does not support consent types "
                              "'AdvertisingIdentifier'. Asking for consent type 'AdvertisingIdentifier' failed. "
                              "Fix configuration in 'ConsentConfigNode'."))
        << ::testing::PrintToString(logs.Texts());
}

TEST_F(ConsentServiceTest, AThrowingViewFaultsTheAskWithoutApplyingAnything) {
    ViewA::script() = {Mode::Now, {Consent(ConsentType::Legal, "a", ConsentStatus::Granted)}};
    ViewB::script() = {Mode::Throw};
    // Created before Start() because the automatic ask fails while the service is starting. The
    // exception ends up in the log and does not escape from Start().
    LogCapture logs;
    ConsentService& service = Start({Entry(1, "Tests.Consent.ViewA", true), Entry(2, "Tests.Consent.ViewB", true)});

    EXPECT_TRUE(logs.Contains("ConsentService AskForConsentAutomatically failed: view B exploded"))
        << ::testing::PrintToString(logs.Texts());
    // There is no status or failed line: view A's answer is discarded with the ask, and an
    // exception is not raised as an ordinary failure.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A", "show B"}));
    // Asked by hand, the same exception reaches the caller through the task and is thrown again by
    // Result().
    auto asked = service.AskForConsentAsync(ConsentType::AdvertisingIdentifier);
    EXPECT_TRUE(asked.IsFaulted());
    EXPECT_THROW(asked.Result(), std::runtime_error);
}

TEST_F(ConsentServiceTest, StoppingTheServiceDetachesAnAskStillWaiting) {
    ViewA::script() = {Mode::Held};
    ConsentService& service = Start({Entry(1, "Tests.Consent.ViewA", false)});
    auto task = service.AskForConsentAsync(ConsentType::Legal);
    // Stops the service while view A is still open. The answer given afterwards must neither
    // complete the ask nor store a consent or raise an event.
    static_cast<ICoreServiceBase&>(service).Deinitialize();
    ASSERT_EQ(Held::Pending().size(), 1u);
    Held::Pending()[0].TrySetResult(ConsentViewResult({Consent(ConsentType::Legal, "a", ConsentStatus::Granted)}));
    EXPECT_TRUE(task.IsCancelled());
    EXPECT_EQ(service.GetConsentStatus("a"), ConsentStatus::Unknown);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show A"}));
}

TEST_F(ConsentServiceTest, AMissingSectionOrViewTypeIsLoggedAndLeavesTheTypesUnsupported) {
    {
        LogCapture logs;
        Start({}, false);
        EXPECT_TRUE(logs.Contains("'ConsentConfigNode' is not set up. This is required for ConsentService to work."));
    }
    // Called by hand to drop the first service and its configuration before the second start; the
    // framework calls it again after the test.
    TearDown();
    LogCapture logs;
    // The first name is not registered for any view, and the second names the service itself. Both
    // get the same message.
    ConsentService& service = Start({Entry(1, "Tests.Consent.NoSuchView", true), Entry(2, "Vantrel.Privacy.ConsentService", true)});
    EXPECT_TRUE(logs.Contains("ConsentService consent view type 'Tests.Consent.NoSuchView' not found. Check "
                              "'ConsentConfigNode'."));
    EXPECT_TRUE(logs.Contains("ConsentService consent view type 'Vantrel.Privacy.ConsentService' not found. Check "
                              "'ConsentConfigNode'."));
    // An unsupported type gives a completed task with an error, not a faulted one.
    EXPECT_EQ(service.AskForConsentAsync(ConsentType::Legal).Result().Error(),
              "Unable to ask for consent. Unsupported consent type.");
}

// The queries and asks that end without showing a view, or after a few answers.
struct QueryCase {
    std::string name;
    std::vector<std::string> entries;
    // A function, so that a case can chain several calls and fold what it saw into one text to
    // compare with expected.
    std::function<std::string(ConsentService&)> run;
    std::string expected;
    std::vector<std::string> journal;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Turns a result into one line, such as "ok x=Granted". The list of consents may be absent, so it
// is tested before it is walked.
std::string Describe(const ConsentViewResult& result) {
    std::string text = result.Error().empty() ? "ok" : "error: " + result.Error();
    if (result.Consents())
        for (const Consent& c : *result.Consents()) text += " " + c.ServiceIdentifier() + "=" + ToString(c.Status());
    return text;
}

class ConsentQueries : public ConsentServiceTest, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(ConsentQueries, Answer) {
    ViewA::script() = {Mode::Now, {Consent(ConsentType::Legal, "x", ConsentStatus::Granted)}};
    ConsentService& service = Start(GetParam().entries);
    // Removes whatever starting the service wrote, so the journal holds only the effects of the
    // case's own calls.
    Journal().clear();
    EXPECT_EQ(GetParam().run(service), GetParam().expected);
    EXPECT_EQ(Journal(), GetParam().journal);
}

// Asking for All with only a legal view is refused before anything is shown, so there is no "show
// A" line. Opening management likewise fails without a show when the view is configured as type 3,
// since it needs an entry for the legal type alone.
INSTANTIATE_TEST_SUITE_P(
    ConsentServiceTest, ConsentQueries,
    ::testing::Values(
        QueryCase{"AskingForNoneShowsNothing",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) { return Describe(s.AskForConsentAsync(ConsentType::None).Result()); },
                  "ok",
                  {}},
        QueryCase{"AskingForAllWithOnlyALegalView",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) { return Describe(s.AskForConsentAsync(ConsentType::All).Result()); },
                  "error: Unable to ask for consent. Unsupported consent type.",
                  {"failed Unable to ask for consent. Unsupported consent type."}},
        QueryCase{"AdvertisingConsentWithAnEntryNamingNoView",
                  {Entry(1, "Tests.Consent.ViewA", false), Entry(2, "", false)},
                  [](ConsentService& s) {
                      // An entry for the type exists but names no view, which gives one
                      // placeholder consent with the status Unavailable.
                      auto consents = s.GetConsents(ConsentType::AdvertisingIdentifier);
                      std::string text = std::to_string(consents.size());
                      for (const auto& c : consents) text += " " + ToString(c.Status());
                      return text;
                  },
                  "1 Unavailable",
                  {}},
        QueryCase{"AdvertisingConsentWithoutAnEntry",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) {
                      // Without any entry there is still one consent, but its status is Unknown,
                      // so callers can tell the two setups apart.
                      auto consents = s.GetConsents(ConsentType::AdvertisingIdentifier);
                      std::string text = std::to_string(consents.size());
                      for (const auto& c : consents) text += " " + ToString(c.Status());
                      return text;
                  },
                  "1 Unknown",
                  {}},
        QueryCase{"StatusAfterTwoAnswersIsTheLater",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) {
                      // The returned task can be ignored because the view answers at once, so the
                      // consent is applied before the script changes on the next line.
                      s.AskForConsentAsync(ConsentType::Legal);
                      ViewA::script().consents = {Consent(ConsentType::Legal, "x", ConsentStatus::Denied)};
                      s.AskForConsentAsync(ConsentType::Legal);
                      // Granted has been replaced by Denied for "x", while an identifier that no
                      // view ever reported reads as Unknown.
                      return ToString(s.GetConsentStatus("x")) + " " + ToString(s.GetConsentStatus("never"));
                  },
                  "Denied Unknown",
                  {"show A", "status Legal x Granted", "changed Legal", "show A", "status Legal x Denied",
                   "changed Legal"}},
        QueryCase{"CombinedTypesAreNoQuery",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) {
                      // The sizes are added, so the result is zero only if both queries return an
                      // empty list.
                      return std::to_string(s.GetConsents(ConsentType::All).size() +
                                            s.GetConsents(ConsentType::None).size());
                  },
                  "0",
                  {}},
        QueryCase{"ManagementWithTheLegalViewConfiguredAsAll",
                  {Entry(3, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) { return Describe(s.OpenConsentManagementAsync().Result()); },
                  "error: Unable to open consent management: legal consent view is not configured.",
                  {}},
        QueryCase{"ManagementAppliesTheAnswers",
                  {Entry(1, "Tests.Consent.ViewA", false)},
                  [](ConsentService& s) {
                      // Management goes through the view's other method, hence "manage A". Its
                      // answers are stored and raise events as usual, but the type does not count
                      // as asked.
                      auto result = Describe(s.OpenConsentManagementAsync().Result());
                      return result + " asked=" + (s.DidAskForConsent(ConsentType::Legal) ? "yes" : "no");
                  },
                  "ok x=Granted asked=no",
                  {"manage A", "status Legal x Granted", "changed Legal"}}),
    [](const auto& param) { return param.param.name; });

} // namespace
} // namespace Vantrel::Privacy::Testing
