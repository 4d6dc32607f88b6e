#pragma once
// The desktop stand-in for the social network's SDK. Every call goes to the call log (sdk "facebook");
// app events and purchases are delivered there, since no server of the network is reached. The
// settings section "facebook": "startDelaySeconds" (0: the start completes on the next frame),
// "loginResult" ("cancelled", the default, or "loggedIn" with a fixed test user), and optional
// "graphResult", "shareResult", "inviteResult" (JSON objects answered instead of "not available on the
// desktop"). The client token never reaches the call log. Main thread only.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Social {

// Event parameters: a JSON object of texts and numbers.
using Parameters = nlohmann::json;

struct StartOptions {
    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool xfbml = false;
    bool frictionlessRequests = true;
    std::optional<std::string> authResponse;
    std::string javascriptSdkLocale = "en_US";
};

struct AccessToken {
    std::string tokenString;
    std::string userId;
    std::vector<std::string> permissions;
};

// What the SDK answers a request with.
struct Answer {
    bool cancelled = false;
    std::string error;
    std::string rawResult;
    nlohmann::json resultDictionary = nlohmann::json::object();
    std::optional<AccessToken> accessToken; // log-in
    std::string requestId;                  // app request
    std::vector<std::string> recipients;    // app request
    std::string postId;                     // link share
};

class DesktopFacebook {
public:
    static constexpr std::string_view SettingsSection = "facebook";
    static constexpr std::string_view CallLogName = "facebook";
    static constexpr std::string_view NotAvailable = "not available on the desktop";
    static constexpr std::string_view TestUserId = "1000000000000001";

    using HideCallback = std::function<void(bool isGameShown)>;
    using AnswerCallback = std::function<void(const Answer&)>;

    // Records the options; completes on the next frame (or after "startDelaySeconds") by calling
    // `onInitComplete` on the main thread.
    static void Init(const StartOptions& options, HideCallback onHideUnity, std::function<void()> onInitComplete);
    static bool IsInitialized();
    static bool IsLoggedIn();
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Parameters& parameters);
    static void LogPurchase(float amount, const std::string& currency, const Parameters& parameters);
    static void LogInWithReadPermissions(const std::vector<std::string>& permissions, AnswerCallback callback);
    static void LogInWithPublishPermissions(const std::vector<std::string>& permissions, AnswerCallback callback);
    static void LogOut();
    // `method`: 0 get, 1 post, 2 delete.
    static void GraphRequest(const std::string& query, int method, const std::vector<std::pair<std::string, std::string>>& form,
                             AnswerCallback callback);
    static void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                          const std::string& photoUrl, AnswerCallback callback);
    static void AppRequest(const std::string& message, AnswerCallback callback);
    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetAutoLogAppEventsEnabled(bool enabled);
    static void SetAdvertiserTrackingEnabled(bool enabled);

    // The switches as last set (none before the first call).
    static std::optional<std::vector<std::string>> DataProcessingOptions();
    static std::optional<bool> AutoLogAppEventsEnabled();
    static std::optional<bool> AdvertiserTrackingEnabled();

    // Forgets the started and logged-in states and the switches (tests).
    static void Reset();
};

} // namespace Sdk::Social
