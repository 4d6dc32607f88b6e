/*
 * Registers the types of the test plugin configuration for reflection, from enumerations and small
 * structs up to the node that contains them, and reads that node from the game's configuration.
 * The mocks call Read in their Initialize and then work on the result. Two types need code of
 * their own: ParametersDictionary builds its property tree by hand, and GameServicesConfig
 * generates player ids on construction.
 */
#include "framework/testplugins/TestPluginsConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/plugins/HttpMethod.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/Guid.h"

namespace Vantrel::Plugins {
// These lists repeat the enumerators declared elsewhere, so an enumerator that is added or renamed
// has to be changed here as well.
ENGINE_REFLECT_ENUM(GameState, "Vantrel.Plugins.GameState", VALUE(Gameplay), VALUE(MainMenu), VALUE(Store));
ENGINE_REFLECT_ENUM(VibrationLevel, "Vantrel.Plugins.VibrationLevel", VALUE(Lowest), VALUE(Low), VALUE(Medium),
                    VALUE(High), VALUE(Highest));
ENGINE_REFLECT_ENUM(BannerPlacement, "Vantrel.Plugins.BannerPlacement", VALUE(BottomLeft), VALUE(BottomCenter),
                    VALUE(BottomRight), VALUE(TopLeft), VALUE(TopCenter), VALUE(TopRight));
// The values of this enumeration and the next start at 1, so a zero-initialized variable matches
// none of their enumerators.
ENGINE_REFLECT_ENUM(GameAnalyticsProgressionStatus, "Vantrel.Plugins.GameAnalyticsProgressionStatus",
                    VALUE(Start), VALUE(Complete), VALUE(Fail));
ENGINE_REFLECT_ENUM(GameAnalyticsResourceFlowType, "Vantrel.Plugins.GameAnalyticsResourceFlowType", VALUE(Source),
                    VALUE(Sink));
} // namespace Vantrel::Plugins

namespace Vantrel::Plugins::GameServices {
ENGINE_REFLECT_ENUM(TimeScope, "Vantrel.Plugins.GameServices.TimeScope", VALUE(All), VALUE(Today), VALUE(Week));
} // namespace Vantrel::Plugins::GameServices

namespace Vantrel::Plugins::Social {
ENGINE_REFLECT_ENUM(HttpMethod, "Vantrel.Plugins.Social.HttpMethod", VALUE(Get), VALUE(Post), VALUE(Delete));
// The token is nested in the login result below, which Facebook passes to its LoginSuccess
// handlers.
ENGINE_REFLECT(FacebookAccessToken, "Vantrel.Plugins.Social.FacebookAccessToken", FIELD(tokenString), FIELD(userId),
               FIELD(expirationTime), FIELD(permissions));
ENGINE_REFLECT(FacebookLoginResult, "Vantrel.Plugins.Social.FacebookLoginResult", FIELD(accessToken));
} // namespace Vantrel::Plugins::Social

namespace Vantrel::Plugins::PushNotifications {
// The element type of the list that PushNotification gives out for reading and changing.
ENGINE_REFLECT(Push, "Vantrel.Plugins.PushNotifications.Push", FIELD(text), FIELD(additionalData), FIELD(when),
               FIELD(type));
} // namespace Vantrel::Plugins::PushNotifications

namespace Vantrel::TestPlugins::Configuration {

// A field added to one of these structs also needs a FIELD entry here to take part in reflection.
ENGINE_REFLECT(BannerConfig, "Vantrel.TestPlugins.Configuration.BannerConfig", FIELD(showBannerResult));
ENGINE_REFLECT(InterstitialConfig, "Vantrel.TestPlugins.Configuration.InterstitialConfig",
               FIELD(showInterstitialResult), FIELD(isMoreGamesAvailable));
ENGINE_REFLECT(InteractiveIconsConfig, "Vantrel.TestPlugins.Configuration.InteractiveIconsConfig",
               FIELD(isAvailable));
ENGINE_REFLECT(VideoConfig, "Vantrel.TestPlugins.Configuration.VideoConfig", FIELD(isAvailable),
               FIELD(showVideoResult));
ENGINE_REFLECT(AdsConfig, "Vantrel.TestPlugins.Configuration.AdsConfig", FIELD(banner), FIELD(interstitial),
               FIELD(interactiveIcons), FIELD(video));
ENGINE_REFLECT(ConfigParameter, "Vantrel.TestPlugins.Configuration.ConfigParameter", FIELD(key), FIELD(value));
// Registered with its base because it supplies its own Serialize and Deserialize, defined further
// down.
ENGINE_REFLECT_BASES(ParametersDictionary, "Vantrel.TestPlugins.Configuration.ParametersDictionary",
                     BASES(Serialization::Json::ICustomJsonSerialization), FIELD(parameterList));
ENGINE_REFLECT(ConfigurationConfig, "Vantrel.TestPlugins.Configuration.ConfigurationConfig", FIELD(isInReview),
               FIELD(parameters));
ENGINE_REFLECT(SystemConfig, "Vantrel.TestPlugins.Configuration.SystemConfig", FIELD(deviceLocalization),
               FIELD(deviceLanguage), FIELD(deviceTypeString));
// isLoggedIn is both a setting and live state, since the Facebook mock writes to it. loginResult
// selects the outcome of a login, and loginResultData is what a successful one delivers.
ENGINE_REFLECT(FacebookConfig, "Vantrel.TestPlugins.Configuration.FacebookConfig", FIELD(isAvailable),
               FIELD(isInitialized), FIELD(isLoggedIn), FIELD(userId), FIELD(userName), FIELD(loginResult),
               FIELD(loginResultData), FIELD(inviteResult), FIELD(appRequestResult));
ENGINE_REFLECT(TwitterConfig, "Vantrel.TestPlugins.Configuration.TwitterConfig", FIELD(canTweet), FIELD(isFollowed),
               FIELD(followResult), FIELD(followCheckResult));
ENGINE_REFLECT(WhatsappConfig, "Vantrel.TestPlugins.Configuration.WhatsappConfig", FIELD(isAvailable));
ENGINE_REFLECT(SmsConfig, "Vantrel.TestPlugins.Configuration.SmsConfig", FIELD(isAvailable),
               FIELD(showComposerResult));
// Has no fields to list, but is registered because SocialConfig has a mail member of its own.
ENGINE_REFLECT(MailConfig, "Vantrel.TestPlugins.Configuration.MailConfig");
ENGINE_REFLECT(RatingConfig, "Vantrel.TestPlugins.Configuration.RatingConfig", FIELD(isAvailable),
               FIELD(ratingResult));
ENGINE_REFLECT(SocialConfig, "Vantrel.TestPlugins.Configuration.SocialConfig", FIELD(facebook), FIELD(twitter),
               FIELD(whatsapp), FIELD(sms), FIELD(mail), FIELD(rating));
ENGINE_REFLECT(PushNotificationsConfig, "Vantrel.TestPlugins.Configuration.PushNotificationsConfig",
               FIELD(notifications), FIELD(pushToken));
ENGINE_REFLECT(AchievementState, "Vantrel.TestPlugins.Configuration.AchievementState", FIELD(achievementId),
               FIELD(achievementProgress));
ENGINE_REFLECT(GameCenterUserVerificationParameters,
               "Vantrel.TestPlugins.Configuration.GameCenterUserVerificationParameters", FIELD(publicKeyURL),
               FIELD(signature), FIELD(salt), FIELD(timestamp));
// The three player ids already hold generated values when an object is constructed, so they are
// not empty by default.
ENGINE_REFLECT(GameServicesConfig, "Vantrel.TestPlugins.Configuration.GameServicesConfig", FIELD(isAvailable),
               FIELD(playerName), FIELD(playerUniqueId), FIELD(appleGamePlayerId), FIELD(appleTeamPlayerId),
               FIELD(isLoggedIn), FIELD(autoLoginOnInitialization), FIELD(googlePlayGamesServerAuthCode),
               FIELD(loginResult), FIELD(achievementStates), FIELD(gameCenterUserVerificationParameters));
// The root type, which Read asks for: the sections registered above are reached through its
// fields.
ENGINE_REFLECT_BASES(TestPluginsConfigNode, "Vantrel.TestPlugins.Configuration.TestPluginsConfigNode",
                     BASES(Config::ConfigNode), FIELD(gameState), FIELD(ads), FIELD(config), FIELD(system),
                     FIELD(social), FIELD(pushNotification), FIELD(gameServices));

// Flattens the list into one property per entry: the pairs a=1, an empty key with 5, and b=2 give
// a tree with a=1 and b=2. Entries are added in list order, and an empty list gives an empty tree,
// not null.
std::shared_ptr<PropertyTree> ParametersDictionary::Serialize() const {
    auto tree = std::make_shared<PropertyTree>();
    for (const ConfigParameter& entry : parameterList) {
        // An entry without a key has no name to be stored under.
        if (entry.key.empty()) continue;
        tree->AddProperty(entry.key, entry.value);
    }
    return tree;
}

// The tree is ignored, and parameterList keeps its contents.
void ParametersDictionary::Deserialize(const std::shared_ptr<PropertyTree>&) {}

// Three separate calls, so the ids differ from one another and from those of any other instance.
// Code that needs the same player across instances has to set them itself.
GameServicesConfig::GameServicesConfig()
    : playerUniqueId(Utility::Guid::NewGuid()), appleGamePlayerId(Utility::Guid::NewGuid()),
      appleTeamPlayerId(Utility::Guid::NewGuid()) {}

// ConfigKey selects the section. The mocks test the returned pointer before using it, and new
// callers should do the same. Whether repeated calls share one node is decided by the
// configuration and not here, so do not build on either.
std::shared_ptr<TestPluginsConfigNode> TestPluginsConfigNode::Read() {
    return CoreSeam::GetConfig().GetDeserializedPropertyTree<TestPluginsConfigNode>(ConfigKey);
}

} // namespace Vantrel::TestPlugins::Configuration
