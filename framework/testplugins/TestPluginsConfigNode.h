#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/json/ICustomJsonSerialization.h"
#include "framework/kernel/plugins/FacebookLoginResult.h"
#include "framework/kernel/plugins/Push.h"
#include "framework/testplugins/PluginsTypes.h"
#include "framework/testplugins/TestEvent.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::TestPlugins::Configuration {

using TestConfig::ActionResult;
using TestConfig::ActionResultExtended;

struct BannerConfig {
    ActionResult showBannerResult = ActionResult::Success;
};
struct InterstitialConfig {
    ActionResult showInterstitialResult = ActionResult::Success;
    bool isMoreGamesAvailable = true;
};
struct InteractiveIconsConfig {
    bool isAvailable = true;
};
struct VideoConfig {
    bool isAvailable = false;
    ActionResultExtended showVideoResult = ActionResultExtended::Success;
};
struct AdsConfig {
    BannerConfig banner;
    InterstitialConfig interstitial;
    InteractiveIconsConfig interactiveIcons;
    VideoConfig video;
};

struct ConfigParameter {
    std::string key;
    std::string value;
};

// The authored parameter list. The running mocks read the parameters from the configuration tree
// itself, so reading this back fills nothing.
class ParametersDictionary : public Serialization::Json::ICustomJsonSerialization {
public:
    std::vector<ConfigParameter> parameterList;

    // One leaf per entry with a key, in list order; a repeated key stops at the tree's duplicate error.
    std::shared_ptr<PropertyTree> Serialize() const override;
    void Deserialize(const std::shared_ptr<PropertyTree>& tree) override;
};

struct ConfigurationConfig {
    bool isInReview = false;
    ParametersDictionary parameters;
};

struct SystemConfig {
    std::string deviceLocalization = "US";
    std::string deviceLanguage = "en";
    std::string deviceTypeString = "iPhone8,2";
};

struct FacebookConfig {
    bool isAvailable = false;
    bool isInitialized = false;
    bool isLoggedIn = false;
    std::string userId = "FacebookUserId";
    std::string userName = "FacebookUser";
    ActionResult loginResult = ActionResult::Fail;
    std::optional<Plugins::Social::FacebookLoginResult> loginResultData;
    ActionResult inviteResult = ActionResult::Fail;
    ActionResult appRequestResult = ActionResult::Fail;
};
struct TwitterConfig {
    bool canTweet = false;
    bool isFollowed = false;
    ActionResult followResult = ActionResult::Fail;
    ActionResult followCheckResult = ActionResult::Fail;
};
struct WhatsappConfig {
    bool isAvailable = false;
};
struct SmsConfig {
    bool isAvailable = false;
    bool showComposerResult = false;
};
struct MailConfig {};
struct RatingConfig {
    bool isAvailable = true;
    ActionResult ratingResult = ActionResult::Success;
};
struct SocialConfig {
    FacebookConfig facebook;
    TwitterConfig twitter;
    WhatsappConfig whatsapp;
    SmsConfig sms;
    MailConfig mail;
    RatingConfig rating;
};

struct PushNotificationsConfig {
    std::vector<Plugins::PushNotifications::Push> notifications;
    std::string pushToken;
};

struct AchievementState {
    static constexpr float MaxAchievementProgress = 1.0f;
    std::string achievementId;
    float achievementProgress = 0.0f;
};
struct GameCenterUserVerificationParameters {
    std::string publicKeyURL;
    std::string signature;
    std::string salt;
    std::string timestamp;
};
struct GameServicesConfig {
    GameServicesConfig();

    bool isAvailable = false;
    std::string playerName = "Player1";
    // Drawn anew for each section made without them.
    std::string playerUniqueId;
    std::string appleGamePlayerId;
    std::string appleTeamPlayerId;
    bool isLoggedIn = false;
    bool autoLoginOnInitialization = false;
    std::string googlePlayGamesServerAuthCode;
    ActionResult loginResult = ActionResult::Success;
    std::vector<AchievementState> achievementStates;
    GameCenterUserVerificationParameters gameCenterUserVerificationParameters;
};

// The "testPlugins" section: every answer of the mock plugins. One cached object is shared by every
// mock, so what one mock writes (the logged-in flags) the others read.
class TestPluginsConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "testPlugins";
    static constexpr std::string_view DefaultNodeFileName = "Test Plugins Config";

    Plugins::GameState gameState = Plugins::GameState::MainMenu;
    AdsConfig ads;
    ConfigurationConfig config;
    SystemConfig system;
    SocialConfig social;
    PushNotificationsConfig pushNotification;
    GameServicesConfig gameServices;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }

    // The shared node of the running configuration; null only when the type is not registered.
    static std::shared_ptr<TestPluginsConfigNode> Read();
};

} // namespace Vantrel::TestPlugins::Configuration
