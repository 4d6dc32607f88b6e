/*
 * Drives the Android advertising-identifier service and the consent view on top of it without a
 * device. The fixture registers a fake Java class that records the listener passed with each
 * fetch. A test answers through the newest listener from a second thread, calls host.Step(), and
 * then checks the returned tasks, the cached status and the change event. Service tests follow
 * that order: ask, answer, step, check. The last test needs no fixture and covers configuration
 * defaults.
 */
#include "../kernel/LogCapture.h"
#include "../kernel/RoutineHost.h"

#include "engine/device/JavaBridge.h"
#include "framework/consent/AdvertisingIdentifierConsentView.h"
#include "framework/consent/advertisingid/AdvertisingIdConfigNode.h"
#include "framework/consent/advertisingid/AndroidAdvertisingIdService.h"
#include "framework/kernel/NotImplementedException.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vantrel::AdvertisingId {
namespace {

using Privacy::ConsentStatus;
using Testing::LogCapture;
using Testing::RoutineHost;

constexpr const char* Bridge = "com.vantrel.gaid.GoogleAdvertisingId";
constexpr const char* SecretId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// A bridge class that keeps the listeners it was given; the test answers through them.
class AdvertisingIdTest : public ::testing::Test {
protected:
    // The thread running the test becomes the main thread, so answers given by Answer() arrive
    // from a foreign one. The reset comes before the registration because FetchCalls() counts the
    // bridge's history and the tests expect exact numbers.
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::JavaBridge::Reset();
        // The lambda captures the fixture, so the registration must not outlive it; TearDown()
        // resets the bridge while the fixture still exists.
        Engine::JavaBridge::Register(Engine::JavaClassDefinition(Bridge).Static(
            "fetchAdvertisingIdInfo", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
                // Throws before the listener is stored, so a failed call leaves nothing for
                // Answer() to use.
                if (throwing) throw Engine::JavaException("java.lang.ClassNotFoundException: GoogleAdvertisingId");
                listeners.push_back(args.at(0).As<std::shared_ptr<Engine::JavaProxy>>());
                return {};
            }));
    }
    void TearDown() override {
        // One test hands out the address of the service member, so the pointer has to be withdrawn
        // before the members are destroyed.
        CoreSeam::SetService<IAdvertisingIdService>(nullptr);
        Engine::JavaBridge::Reset();
    }

    // The platform's answer, from a thread of its own as on the phone.
    void Answer(bool limited, const std::string& id, const std::string& error) {
        // Needs at least one successful fetch before it, since back() on an empty vector is
        // undefined.
        auto listener = listeners.back();
        // The immediate join keeps the captured references valid and guarantees that the listener
        // has returned before the test goes on.
        std::thread([&] { listener->Invoke("AdvertisingIdInfoReceived", Engine::JavaArgsOf(limited, id, error)); }).join();
    }
    // Counts attempts, including those where the fake class threw, because the history records the
    // call and not its outcome.
    static int FetchCalls() {
        int calls = 0;
        for (const auto& call : Engine::JavaBridge::history()) calls += call.method == "fetchAdvertisingIdInfo";
        return calls;
    }

    // Declared before the service, so it is constructed first and destroyed after it.
    RoutineHost host;
    Android::AndroidAdvertisingIdService service;
    std::vector<std::shared_ptr<Engine::JavaProxy>> listeners;
    bool throwing = false;
};

// One platform answer and the status it must lead to; id and error are also expected back
// unchanged in the result.
struct AnswerCase {
    bool limited;
    std::string id;
    std::string error;
    ConsentStatus expected;
};

class AdvertisingIdAnswers : public AdvertisingIdTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AdvertisingIdAnswers, MapToTheCachedStatus) {
    const AnswerCase& c = GetParam();
    EXPECT_EQ(service.GetCachedConsentStatus(), ConsentStatus::Unknown);
    auto task = service.GetAdvertisingIdInfoAsync();
    Answer(c.limited, c.id, c.error);
    host.Step();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    const AdvertisingIdInfo info = task.Result();
    // An error text reported by the platform still counts as supported. Only a call that throws
    // gives false here.
    EXPECT_TRUE(info.IsSupported);
    EXPECT_EQ(info.ConsentStatus, c.expected);
    EXPECT_EQ(info.Id, c.id);
    EXPECT_EQ(info.ErrorMessage, c.error);
    EXPECT_EQ(service.GetCachedConsentStatus(), c.expected);
}

// With an identifier the limit flag alone decides: true gives Denied and false gives Granted, even
// beside the error "timeout".
INSTANTIATE_TEST_SUITE_P(, AdvertisingIdAnswers,
                         ::testing::Values(AnswerCase{true, SecretId, "", ConsentStatus::Denied},
                                           AnswerCase{false, SecretId, "", ConsentStatus::Granted},
                                           AnswerCase{false, SecretId, "timeout", ConsentStatus::Granted},
                                           // An error without an identifier is no grant.
                                           AnswerCase{false, "", "Play services missing", ConsentStatus::Denied},
                                           AnswerCase{true, "", "Play services missing", ConsentStatus::Denied}));

TEST_F(AdvertisingIdTest, CallsBeforeTheAnswerShareOnePlatformRequestAndTheNextCallAsksAgain) {
    auto first = service.GetAdvertisingIdInfoAsync();
    auto second = service.GetAdvertisingIdInfoAsync();
    // The second call joined the request already under way, so a single answer has to complete
    // both tasks.
    EXPECT_EQ(FetchCalls(), 1);
    Answer(false, SecretId, "");
    host.Step();
    ASSERT_TRUE(first.IsCompletedSuccessfully());
    ASSERT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_EQ(first.Result().Id, SecretId);
    EXPECT_EQ(second.Result().Id, SecretId);
    // The shared request ended with the answer, so this call goes to the platform again. It stays
    // incomplete because nobody answers it.
    auto third = service.GetAdvertisingIdInfoAsync();
    EXPECT_EQ(FetchCalls(), 2);
    EXPECT_FALSE(third.IsCompleted());
}

TEST_F(AdvertisingIdTest, AThrowingBridgeAnswersUnavailableAndTheNextCallAsksAgain) {
    throwing = true;
    LogCapture logs;
    auto first = service.GetAdvertisingIdInfoAsync();
    auto second = service.GetAdvertisingIdInfoAsync();
    host.Step();
    // A failed bridge call ends in a normal result, not in a faulted task, and carries the Java
    // exception's text as its error.
    for (auto* task : {&first, &second}) {
        ASSERT_TRUE(task->IsCompletedSuccessfully());
        EXPECT_FALSE(task->Result().IsSupported);
        EXPECT_EQ(task->Result().ConsentStatus, ConsentStatus::Unavailable);
        EXPECT_EQ(task->Result().ErrorMessage, "java.lang.ClassNotFoundException: GoogleAdvertisingId");
    }
    // A failed request does not stay pending, so unlike calls waiting for an answer, these two
    // each reached the bridge.
    EXPECT_EQ(FetchCalls(), 2);
    // Nothing was cached: no answer came.
    EXPECT_EQ(service.GetCachedConsentStatus(), ConsentStatus::Unknown);
    throwing = false;
    auto later = service.GetAdvertisingIdInfoAsync();
    EXPECT_EQ(FetchCalls(), 3);
    Answer(true, SecretId, "");
    host.Step();
    EXPECT_EQ(later.Result().ConsentStatus, ConsentStatus::Denied);
}

TEST_F(AdvertisingIdTest, TheStatusEventComesWithTheFirstAnswerAndWithEachChange) {
    std::vector<ConsentStatus> raised;
    service.ConsentStatusChanged().Add([&](ConsentStatus status) { raised.push_back(status); });
    // Each round is finished before the next begins, so three separate requests are made. The
    // answers give Granted, Granted and Denied, and the repeated Granted raises nothing.
    for (bool limited : {false, false, true}) {
        auto task = service.GetAdvertisingIdInfoAsync();
        Answer(limited, SecretId, "");
        host.Step();
        ASSERT_TRUE(task.IsCompleted());
    }
    EXPECT_EQ(raised, (std::vector<ConsentStatus>{ConsentStatus::Granted, ConsentStatus::Denied}));
}

TEST_F(AdvertisingIdTest, NoLineHoldsTheIdentifier) {
    LogCapture logs(FilteredLogger::Severity::All);
    auto task = service.GetAdvertisingIdInfoAsync();
    Answer(false, SecretId, "");
    host.Step();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(logs.Contains("AndroidAdvertisingIdNativeProxy::AdvertisingIdInfoReceived isLimitAdTrackingEnabled: False "
                              "id: <id set> errorMessage: "))
        << ::testing::PrintToString(logs.Texts());
    EXPECT_TRUE(logs.Contains("AndroidAdvertisingIdService::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: "
                              "Granted AdvertisingIdInfo.Id: <id set>"));
    // The two checks above prove that lines were captured; with an empty log this loop would pass
    // without testing anything.
    for (const std::string& line : logs.Texts()) EXPECT_EQ(line.find(SecretId), std::string::npos) << line;
}

TEST_F(AdvertisingIdTest, AnAnswerAfterTheServiceIsGoneReachesNothing) {
    std::shared_ptr<Engine::JavaProxy> listener;
    {
        Android::AndroidAdvertisingIdService shortLived;
        auto task = shortLived.GetAdvertisingIdInfoAsync();
        // The copy keeps the proxy alive after the service and its task are destroyed at the end
        // of the block.
        listener = listeners.back();
    }
    EXPECT_NO_THROW(listener->Invoke("AdvertisingIdInfoReceived", Engine::JavaArgsOf(false, SecretId, "")));
}

TEST_F(AdvertisingIdTest, TheViewAnswersOneConsentWithTheDeviceSetting) {
    CoreSeam::SetService<IAdvertisingIdService>(&service);
    Privacy::AdvertisingIdentifierConsentView view;
    EXPECT_EQ(view.SupportedConsentTypes(), Privacy::ConsentType::AdvertisingIdentifier);
    EXPECT_FALSE(view.SupportsConsentManagement());
    auto shown = view.Show();
    // Works only because Show() has already sent the fetch, which put a listener in the list. The
    // limited answer then becomes a Denied consent with an empty service identifier.
    Answer(true, SecretId, "");
    host.Step();
    ASSERT_TRUE(shown.IsCompletedSuccessfully());
    const Privacy::ConsentViewResult result = shown.Result();
    EXPECT_TRUE(result.Error().empty());
    ASSERT_TRUE(result.Consents());
    EXPECT_EQ(*result.Consents(), (std::vector<Privacy::Consent>{
                                      Privacy::Consent(Privacy::ConsentType::AdvertisingIdentifier, "", ConsentStatus::Denied)}));

    // The call itself returns normally; the exception is kept in the task and comes out of
    // Result().
    auto management = view.ShowLegalConsentManagement();
    ASSERT_TRUE(management.IsFaulted());
    EXPECT_THROW(management.Result(), NotImplementedException);
}

// No service is set here, and the missing one shows as a faulted task, not as an exception from
// Show().
TEST_F(AdvertisingIdTest, TheViewFailsWithoutTheService) {
    Privacy::AdvertisingIdentifierConsentView view;
    EXPECT_TRUE(view.Show().IsFaulted());
}

TEST(AdvertisingIdConfigNode, DefaultsToAFreshIdentifierPerNode) {
    Configuration::AdvertisingIdConfigNode a;
    Configuration::AdvertisingIdConfigNode b;
    EXPECT_EQ(a.Key(), "advertising_id");
    EXPECT_TRUE(a.maskAdvertisingIdConsentValueWhenNotRequired);
    EXPECT_EQ(a.editorAdvertisingIdConsentStatus, ConsentStatus::Granted);
    EXPECT_EQ(a.editorAdvertisingId.size(), 36u);
    // The identifier is made for each node, so two default nodes must differ; a shared constant
    // would fail here.
    EXPECT_NE(a.editorAdvertisingId, b.editorAdvertisingId);
}

} // namespace
} // namespace Vantrel::AdvertisingId
