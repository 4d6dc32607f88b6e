#pragma once
// The desktop stand-ins of the Java classes the mediation start-up reaches through the Java bridge:
// the ad-quality SDK "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality" (static "getInstance";
// "initialize(activity, appKey, config)", "changeUserId(id)") with its configuration builder
// "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig$Builder" ("setUserId", "build"), and the audience
// network's "com.facebook.ads.AdSettings" (static "setDataProcessingOptions(options, country, state)").
// Each call goes to the call log (sdks "adQuality" and "audienceNetwork"); "initialize" records the
// activity's class, the app key and the configuration's user id. With "adQualityFault": "throw" in the
// settings section "levelPlay", "initialize" and "changeUserId" throw as a failing Java call would.
#include <string_view>

namespace Sdk::Mediation {

class DesktopAdQuality {
public:
    static constexpr std::string_view AdQualityClass = "com.ironsource.adqualitysdk.sdk.IronSourceAdQuality";
    static constexpr std::string_view BuilderClass = "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig$Builder";
    static constexpr std::string_view ConfigClass = "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig";
    static constexpr std::string_view AdSettingsClass = "com.facebook.ads.AdSettings";
    static constexpr std::string_view AdQualityLogName = "adQuality";
    static constexpr std::string_view AdSettingsLogName = "audienceNetwork";

    // Registers the classes with the Java bridge (again after JavaBridge::Reset).
    static void Register();
};

} // namespace Sdk::Mediation
