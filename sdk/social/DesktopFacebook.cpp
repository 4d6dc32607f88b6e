/*
 * Imitates the social SDK without any network: calls are recorded in the call log, and results
 * come from the settings. Log-ins, graph requests, shares and invites run their callback before
 * they return, whereas the start completes later through the main-thread queue. What was set or
 * logged in lives in one shared State, with the hide handler kept beside it, until Reset clears
 * both. Calls are not refused before the start has completed; callers can ask IsInitialized.
 */
#include "sdk/social/DesktopFacebook.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ThreadPool.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Sdk::Social {

namespace {

// The optional members stay empty until their setter is called, so "never set" can be told from
// false or from an empty list.
struct State {
    bool initialized = false;
    bool loggedIn = false;
    std::optional<std::vector<std::string>> dataProcessingOptions;
    std::optional<bool> autoLog;
    std::optional<bool> advertiserTracking;
    int generation = 0; // a start posted before a Reset does not complete after it
};

// The state is created at first use and has no lock, so it belongs to one thread; this is why a
// delayed start goes back to the main-thread queue before touching it.
State& Current() {
    static State state;
    return state;
}

void Record(std::string_view call, nlohmann::json args = nlohmann::json::array()) {
    CallLog::Record(DesktopFacebook::CallLogName, call, std::move(args));
}

// The settings' answer under `key`, else "not available on the desktop".
Answer ConfiguredAnswer(std::string_view key) {
    Answer answer;
    const nlohmann::json settings = StandInSettings::Section(DesktopFacebook::SettingsSection);
    auto found = settings.find(key);
    // A missing entry and one that is not an object are treated alike: the answer holds only the
    // error.
    if (found == settings.end() || !found->is_object()) {
        answer.error = std::string(DesktopFacebook::NotAvailable);
        return answer;
    }
    // The whole entry is passed on as dictionary and as text, and known keys are also copied into
    // their own members. For example {"request": "7", "to": ["a", 1]} gives requestId "7", the
    // single recipient "a", an empty error and cancelled false.
    answer.resultDictionary = *found;
    answer.rawResult = found->dump();
    answer.cancelled = found->value("cancelled", false);
    answer.error = found->value("error", std::string());
    answer.requestId = found->value("request", std::string());
    answer.postId = found->value("postId", std::string());
    if (auto to = found->find("to"); to != found->end() && to->is_array())
        for (const auto& recipient : *to)
            if (recipient.is_string()) answer.recipients.push_back(recipient.get<std::string>());
    return answer;
}

DesktopFacebook::HideCallback& HideHandler() {
    static DesktopFacebook::HideCallback handler;
    return handler;
}

// Shared by both kinds of log-in; only the recorded call name differs. Everything happens within
// the call, in this order: hide(false), outcome, record, hide(true), callback.
void LogIn(std::string_view call, const std::vector<std::string>& permissions, const DesktopFacebook::AnswerCallback& callback,
           const DesktopFacebook::HideCallback& hide) {
    Record(call, nlohmann::json::array({permissions}));
    // The log-in "view" covers the game while it is open.
    if (hide) hide(false);
    const nlohmann::json settings = StandInSettings::Section(DesktopFacebook::SettingsSection);
    // Any text but "loggedIn" counts as cancelled, also when nothing is configured. A cancelled
    // attempt leaves an earlier log-in in place, since only LogOut and Reset clear the flag.
    const std::string outcome = settings.value("loginResult", std::string("cancelled"));
    Answer answer;
    if (outcome == "loggedIn") {
        Current().loggedIn = true;
        // All requested permissions are reported as granted.
        answer.accessToken = AccessToken{"desktop-test-token", std::string(DesktopFacebook::TestUserId), permissions};
        answer.rawResult = R"({"user_id": ")" + std::string(DesktopFacebook::TestUserId) + R"("})";
        answer.resultDictionary = {{"user_id", DesktopFacebook::TestUserId}};
    } else {
        answer.cancelled = true;
        answer.rawResult = R"({"cancelled": true})";
        answer.resultDictionary = {{"cancelled", true}};
    }
    Record("loginResult", nlohmann::json::array({answer.cancelled ? "cancelled" : "loggedIn"}));
    // The game is told it is visible again before the callback runs, so the callback can already
    // rely on that.
    if (hide) hide(true);
    if (callback) callback(answer);
}

} // namespace

void DesktopFacebook::Init(const StartOptions& options, HideCallback onHideUnity, std::function<void()> onInitComplete) {
    // The client token is logged only as whether one was given, and an absent authResponse as
    // null, so the positions in the array stay fixed.
    Record("init", nlohmann::json::array({options.appId, !options.clientToken.empty(), options.cookie, options.logging,
                                          options.status, options.xfbml, options.frictionlessRequests,
                                          options.authResponse ? nlohmann::json(*options.authResponse) : nlohmann::json(),
                                          options.javascriptSdkLocale}));
    HideHandler() = std::move(onHideUnity);
    const double delay = StandInSettings::Section(SettingsSection).value("startDelaySeconds", 0.0);
    // Remembers which run this start belongs to. If Init is called at generation 0 and Reset
    // raises it to 1, the completion finds 1 instead of 0 and returns without setting the flag or
    // calling onInitComplete.
    const int generation = Current().generation;
    auto complete = [generation, done = std::move(onInitComplete)] {
        if (Current().generation != generation) return;
        Current().initialized = true;
        Record("initComplete");
        if (done) done();
    };
    // Even without a delay the completion goes through the queue, so both paths finish the same
    // way.
    if (delay <= 0) {
        Engine::MainThreadQueue::Instance().Post(std::move(complete));
        return;
    }
    // The lambda is mutable so that the captured completion can be moved on to the queue instead
    // of copied; the worker does nothing but wait and post.
    Engine::ThreadPool::Shared().Enqueue([delay, complete = std::move(complete)]() mutable {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        Engine::MainThreadQueue::Instance().Post(std::move(complete));
    });
}

bool DesktopFacebook::IsInitialized() {
    return Current().initialized;
}

bool DesktopFacebook::IsLoggedIn() {
    return Current().loggedIn;
}

void DesktopFacebook::ActivateApp() {
    Record("activateApp");
}

void DesktopFacebook::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters) {
    // An absent value is logged as null and absent parameters as an empty object, so each record
    // has three entries of predictable kind.
    Record("logAppEvent", nlohmann::json::array({name, valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json(),
                                                 parameters.is_null() ? nlohmann::json::object() : parameters}));
}

void DesktopFacebook::LogPurchase(float amount, const std::string& currency, const Parameters& parameters) {
    Record("logPurchase",
           nlohmann::json::array({amount, currency, parameters.is_null() ? nlohmann::json::object() : parameters}));
}

void DesktopFacebook::LogInWithReadPermissions(const std::vector<std::string>& permissions, AnswerCallback callback) {
    // The handler given to Init is used; before Init or after Reset it is empty and LogIn skips
    // it.
    LogIn("logInWithReadPermissions", permissions, callback, HideHandler());
}

void DesktopFacebook::LogInWithPublishPermissions(const std::vector<std::string>& permissions, AnswerCallback callback) {
    LogIn("logInWithPublishPermissions", permissions, callback, HideHandler());
}

void DesktopFacebook::LogOut() {
    Record("logOut");
    Current().loggedIn = false;
}

void DesktopFacebook::GraphRequest(const std::string& query, int method,
                                   const std::vector<std::pair<std::string, std::string>>& form, AnswerCallback callback) {
    nlohmann::json formJson = nlohmann::json::object();
    // The form becomes an object, so of two pairs with the same key only the later value is
    // logged: a=1, a=2 leaves a=2.
    for (const auto& [key, value] : form) formJson[key] = value;
    Record("graphRequest", nlohmann::json::array({query, method, formJson}));
    // The answer depends on the settings alone, whatever the query, method or form.
    if (callback) callback(ConfiguredAnswer("graphResult"));
}

void DesktopFacebook::ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                                const std::string& photoUrl, AnswerCallback callback) {
    Record("shareLink", nlohmann::json::array({contentUrl, title, description, photoUrl}));
    if (callback) callback(ConfiguredAnswer("shareResult"));
}

void DesktopFacebook::AppRequest(const std::string& message, AnswerCallback callback) {
    Record("appRequest", nlohmann::json::array({message}));
    if (callback) callback(ConfiguredAnswer("inviteResult"));
}

void DesktopFacebook::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Record("setDataProcessingOptions", nlohmann::json::array({options}));
    // Replaces the earlier list; an empty list is still kept as a value that was set.
    Current().dataProcessingOptions = options;
}

void DesktopFacebook::SetAutoLogAppEventsEnabled(bool enabled) {
    Record("setAutoLogAppEventsEnabled", nlohmann::json::array({enabled}));
    Current().autoLog = enabled;
}

void DesktopFacebook::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("setAdvertiserTrackingEnabled", nlohmann::json::array({enabled}));
    Current().advertiserTracking = enabled;
}

std::optional<std::vector<std::string>> DesktopFacebook::DataProcessingOptions() {
    return Current().dataProcessingOptions;
}

std::optional<bool> DesktopFacebook::AutoLogAppEventsEnabled() {
    return Current().autoLog;
}

std::optional<bool> DesktopFacebook::AdvertiserTrackingEnabled() {
    return Current().advertiserTracking;
}

void DesktopFacebook::Reset() {
    State& state = Current();
    // The counter is raised and not set back with the other members: starting again at 0 would let
    // an older pending start match a new run.
    ++state.generation;
    state.initialized = false;
    state.loggedIn = false;
    state.dataProcessingOptions.reset();
    state.autoLog.reset();
    state.advertiserTracking.reset();
    // Drops the handler and whatever it captured, so a log-in after the reset calls nothing from
    // before it.
    HideHandler() = nullptr;
}

} // namespace Sdk::Social
