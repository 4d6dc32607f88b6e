/*
 * Answers social requests from the configuration node or merely logs them. A delayed request
 * schedules a guarded callback through Utils; when it fires, it usually looks up the configured
 * result and hands it to a TestEvent, whose actions raise the public events. Initialize has to run
 * first, because it reads the node and, for Facebook, also fills in those actions. SMS answers on
 * the spot, while mail, WhatsApp, sharing and likes end in the log.
 */
#include "framework/testplugins/SocialPlugins.h"

#include "framework/kernel/logger/Log.h"

namespace Vantrel::TestPlugins::Social {

using TestConfig::ActionResult;
using Utilities::Utils;

// Facebook --------------------------------------------------------------------------------------------

Configuration::FacebookConfig* Facebook::Settings() const {
    // Points into the node held by _configNode, so the result must not be kept beyond that node's
    // life. It is null as long as there is no node, and callers test for that. The pointer is not
    // const because RunLogin and Logout write isLoggedIn through it.
    return _configNode ? &_configNode->social.facebook : nullptr;
}

// A missing node reads as false here and in the next two queries, and as an empty user id.
bool Facebook::IsInitialized() const { return Settings() && Settings()->isInitialized; }
bool Facebook::IsAvailable() const { return Settings() && Settings()->isAvailable; }
bool Facebook::IsLoggedIn() { return Settings() && Settings()->isLoggedIn; }
std::string Facebook::GetUserId() { return Settings() ? Settings()->userId : std::string(); }

void Facebook::Initialize() {
    _configNode = Configuration::TestPluginsConfigNode::Read();
    std::optional<FacebookLoginResult> loginResult = FacebookLoginResult{};
    // The result is copied into the success action below, so a later change of loginResultData is
    // not seen until the next Initialize. The outcome itself, loginResult, is read only when a
    // login finishes.
    if (Settings()) loginResult = Settings()->loginResultData;
    // Each outcome reaches the handlers present when it occurs.
    _loginEvent.SuccessAction = [this, loginResult] { _loginSuccess.Invoke(loginResult); };
    _loginEvent.FailAction = [this] { _loginFail.Invoke(); };
    _inviteEvent.SuccessAction = [this] { _inviteSuccess.Invoke(); };
    _inviteEvent.FailAction = [this] { _inviteFail.Invoke(); };
    _appRequestEvent.SuccessAction = [this] { _appRequestSuccess.Invoke(); };
    _appRequestEvent.FailAction = [this] { _appRequestFail.Invoke(); };
    // Raised last, so a handler that reacts by starting a login finds the actions in place.
    // Handlers have to be added before Initialize to hear it.
    if (IsInitialized()) _initialized.Invoke();
}

void Facebook::GetUserName() {
    // Without a node nothing is scheduled and no event follows, unlike Login, which then reports a
    // failure.
    if (!Settings()) return;
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this] {
                                         // Looked up again after the delay, so a name changed in
                                         // the meantime is the one delivered.
                                         _userNameDownloaded.Invoke(Settings() ? Settings()->userName
                                                                               : std::string());
                                     }),
                                     0.1f, 0.2f, "Facebook.GetUserName");
}

// The second half of Login, run once the delay is over.
void Facebook::RunLogin() {
    Configuration::FacebookConfig* settings = Settings();
    if (!settings) {
        // Login tested for a node before the delay; this covers the case that there is none by the
        // time the callback fires.
        _loginEvent.PerformAction(ActionResult::Fail);
        return;
    }
    const ActionResult result = settings->loginResult;
    // Only a successful login signs the player in.
    if (result == ActionResult::Success) settings->isLoggedIn = true;
    // Comes after the flag is set, so a LoginSuccess handler that asks IsLoggedIn gets true. A
    // failed login leaves the flag alone: a player who was already signed in stays signed in.
    _loginEvent.PerformAction(result);
}

void Facebook::Login() {
    if (!Settings()) {
        // Raises _loginFail directly and not through _loginEvent, whose actions are empty before
        // Initialize; PerformAction would then only log a warning and the caller would never get
        // an answer.
        Utils::InvokeAfterRealtimeRandom(_life.Guard([this] { _loginFail.Invoke(); }), 0.2f, 0.5f, "Facebook.Login");
        return;
    }
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this] { RunLogin(); }), 0.2f, 0.5f, "Facebook.Login");
}

// The permissions affect the log only. For "email" and "friends" the text has three lines: the
// heading, then one permission on each.
void Facebook::Login(const std::vector<std::string>& permissions) {
    Log::Info([&permissions] {
        std::string text = "Facebook login with permissions:";
        for (const std::string& permission : permissions) text += "\n" + permission;
        return text;
    });
    Login();
}

void Facebook::Logout() {
    // Cleared before LogoutSuccess is raised, so its handlers already see the player signed out.
    // The event comes at once, without a delay, even if nobody was signed in.
    if (Settings()) Settings()->isLoggedIn = false;
    Log::Info("Facebook logout");
    _logoutSuccess.Invoke();
}

// The outcome arrives through AppRequestSuccess or AppRequestFail and does not depend on the
// arguments. The configured result is read when the callback fires; with no node it counts as
// Fail.
void Facebook::AppRequest(const std::string&, const std::vector<std::string>&, const std::string&,
                          const std::string&, const std::vector<std::string>&, int, CompletionHandler) {
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this] {
                                         _appRequestEvent.PerformAction(
                                             Settings() ? Settings()->appRequestResult : ActionResult::Fail);
                                     }),
                                     0.2f, 0.5f, "Facebook.AppRequest");
}

void Facebook::Invite(const std::string& subject, const std::string& inviteMessage, const std::string& inviteLink) {
    // The empty recipient list selects the four-argument overload, which does the work.
    Invite(subject, inviteMessage, inviteLink, {});
}

void Facebook::Invite(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) {
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this] {
                                         _inviteEvent.PerformAction(Settings() ? Settings()->inviteResult
                                                                               : ActionResult::Fail);
                                     }),
                                     0.2f, 0.5f, "Facebook.Invite");
}

void Facebook::GraphRequest(const std::string&, Plugins::Social::HttpMethod, const std::map<std::string, std::string>&,
                            CompletionHandler completionHandler) {
    // The answer is an empty string and an empty std::any whatever the configuration says. The
    // handler is moved into the lambda because it has to outlive this call, and an empty one is
    // skipped. The lambda does not use this object but still goes through its guard.
    Utils::InvokeAfterRealtimeRandom(_life.Guard([completionHandler = std::move(completionHandler)] {
                                         if (completionHandler) completionHandler(std::string(), std::any());
                                     }),
                                     0.2f, 0.5f, "Facebook.GraphRequest");
}

void Facebook::GraphRequest(const std::string& path, Plugins::Social::HttpMethod httpMethod,
                            CompletionHandler completionHandler) {
    GraphRequest(path, httpMethod, {}, std::move(completionHandler));
}

void Facebook::GraphRequest(const std::string& path, CompletionHandler completionHandler) {
    GraphRequest(path, Plugins::Social::HttpMethod::Get, {}, std::move(completionHandler));
}

void Facebook::Share(const std::string&, const std::string&, const std::string&, const std::string&) {
    Log::Info("Facebook share");
}

void Facebook::ShareWithTexture(const std::string&, const std::string&, const ::Engine::Texture2D*,
                                const std::string&) {
    Log::Info("Facebook share with texture");
}

void Facebook::Like() { Log::Info("Facebook like"); }

// Mail, SMS, messenger --------------------------------------------------------------------------------

void Mail::ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                        bool isHtml) {
    Log::Info("Show Mail composer. Address: " + toAddress + ", Subject: " + subject + ", Text: " + text +
              ", HTML: " + (isHtml ? "True" : "False"));
}

void Mail::ShowComposer(const std::string& toAddress, const std::string& subject, const std::string& text,
                        const std::string& imageUrl) {
    Log::Info("Show Mail composer. Address: " + toAddress + ", Subject: " + subject + ", Text: " + text +
              ", imageUrl: " + imageUrl);
}

// Returns the configured answer immediately, whatever the body; without a node it is false.
bool Sms::ShowComposer(const std::string&) { return _configNode && _configNode->social.sms.showComposerResult; }

bool Sms::ShowComposer(const std::vector<std::string>&, const std::string& body) { return ShowComposer(body); }

void Whatsapp::SendMessage(const std::string& message) { Log::Info("Send WhatsApp message: " + message); }

// Rating ----------------------------------------------------------------------------------------------

void Rating::OpenRatePage(std::function<void(bool)> callback) {
    _ratingCallback = callback;
    // Raised before this call returns, so RatingPageOpened comes ahead of the delayed outcome.
    _pageOpened.Invoke();
    // With no node the request succeeds, where Facebook would fail. This branch leaves _showEvent
    // as it was.
    if (!_configNode) {
        Utils::InvokeAfterRealtimeRandom(_life.Guard([this, callback] {
                                             if (callback) callback(true);
                                             _success.Invoke();
                                         }),
                                         0.3f, 0.5f, "Rating.OpenRatePage");
        return;
    }
    // This request's outcome goes to this request's callback, whatever came after it.
    auto event = std::make_shared<TestConfig::TestEvent>();
    // The callback hears the outcome before the general RatingSuccess handlers. It is captured by
    // value: if a second request starts while the first is waiting, each lambda still holds its
    // own.
    event->SuccessAction = [this, callback] {
        if (callback) callback(true);
        _success.Invoke();
    };
    event->FailAction = [this, callback] {
        if (callback) callback(false);
        _fail.Invoke();
    };
    // ShowEvent hands out this latest event. The scheduled lambda has its own share, so a newer
    // request may replace the pointer without disturbing one that is pending.
    _showEvent = event;
    Utils::InvokeAfterRealtimeRandom(_life.Guard([this, event] {
                                         // Read after the delay, so a changed ratingResult still
                                         // counts. A node missing by then gives Success, in line
                                         // with the branch above.
                                         event->PerformAction(_configNode ? _configNode->social.rating.ratingResult
                                                                          : ActionResult::Success);
                                     }),
                                     0.2f, 0.5f, "Rating.OpenRatePage");
}

// The group -------------------------------------------------------------------------------------------

void SocialPlugins::Initialize() {
    // Facebook may raise Initialized from inside this call. On the first run the parts below have
    // no node yet, so a handler that asks for SMS, WhatsApp or rating availability at that moment
    // gets false.
    _facebook.Initialize();
    _sms.Initialize();
    _mail.Initialize();
    _whatsapp.Initialize();
    _rating.Initialize();
}

// The parts do nothing here: their nodes stay in place and delayed answers are not cancelled.
void SocialPlugins::Deinitialize() {
    _facebook.Deinitialize();
    _sms.Deinitialize();
    _mail.Deinitialize();
    _whatsapp.Deinitialize();
    _rating.Deinitialize();
}

void SocialPlugins::OpenSharePanel(const std::vector<std::string>&, const std::string&, ::Engine::Vector2) {
    Log::Info("Open Share Panel");
}

void SocialPlugins::OpenSharePanel(const std::string&, const ::Engine::Texture2D*, const std::string&) {
    Log::Info("Open Share Panel With Texture");
}

} // namespace Vantrel::TestPlugins::Social
