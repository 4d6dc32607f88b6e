#pragma once

#include "framework/analytics/storevariants/StoreVariants.h"
#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Attribution::AppsFlyer::Configuration {

// The "appsFlyer" section: how the attribution SDK starts and which store the build is published in.
// The developer key is supplied at release and never written to a log.
class AppsFlyerConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "appsFlyer";
    static constexpr std::string_view DefaultNodeFileName = "AppsFlyer Config Node";

    std::string devKey;
    bool startAutomatically = true;
    bool startRequiresCustomUserId = false;
    bool usePurchaseConnector = true;
    bool userInviteAttribution = false;
    std::string oneLinkId;
    bool debugMode = false;
    bool purchaseConnectorSandbox = false;
    StoreVariants::Store storeVariant = StoreVariants::Store::ios;

    std::string Key() const override { return std::string(ConfigKey); }
    // With user invites on, the link id must have exactly 4 characters.
    bool IsValid() const override;
};

} // namespace Vantrel::Attribution::AppsFlyer::Configuration
