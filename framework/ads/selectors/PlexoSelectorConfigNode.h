#pragma once

#include "framework/ads/selectors/PlexoSelectorAdUnitConfig.h"
#include "framework/kernel/config/ConfigNode.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Advertisements::Selectors {

// The "PlexoSelectorConfigNode" section: the settings of the mediation-or-cross-promotion selector of
// each ad unit. The unit records are shared: a unit's selector and its remote importer hold the same
// record, so values the importer writes are what the selector reads next.
class PlexoSelectorConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "PlexoSelectorConfigNode";
    static constexpr std::string_view DefaultAssetName = "PLEXO Selector Config Node";

    bool importFirebaseConfig = true;          // the unit settings are overwritten from remote values
    int firebaseConfigWaitTimeoutMs = 10000;   // longest wait of a selection for a pending import
    std::shared_ptr<PlexoSelectorAdUnitConfig> interstitialConfiguration;
    std::shared_ptr<PlexoSelectorAdUnitConfig> rewardedVideoConfiguration;
    std::shared_ptr<PlexoSelectorAdUnitConfig> bannerConfiguration;
    int waitBeforeRetry = 100; // milliseconds between two prepare cycles

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::Advertisements::Selectors
