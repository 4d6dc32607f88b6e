#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/ads/configuration/AdvertisementsAdUnitConfiguration.h"
#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Advertisements::Configuration {

// The "AdvertisementsConfigNode" section: one entry per ad unit and the ads-wide settings. A new node
// runs its type pass at once, so it holds one default entry per ad-unit kind until a list from the
// document takes the place of `adUnitConfigs`.
class AdvertisementsConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "AdvertisementsConfigNode";
    static constexpr std::string_view DefaultAssetName = "Advertisements Config Node";
    static constexpr std::string_view DefaultSelector = "Vantrel.Advertisements.Selectors.PlexoSelector`1";
    static constexpr std::string_view DefaultFallbackSelector = "Vantrel.Advertisements.Selectors.FirstReadySelector`1";

    std::vector<AdvertisementsAdUnitConfiguration> adUnitConfigs;
    int bannerRefreshTimeMs = 25000;   // period of the banner's show cycle
    int timeoutPrepareAfterMs = 10000; // time-out of one provider preparation
    bool useDummyProvidersOnDevice = false;
    bool destroyBannersOnFocusLost = false;
    bool debugProviderStateChanges = false;

    // Not configured: the type pass has run on this node.
    bool initializeTypesRun = false;
    // The ad-unit kinds found by the latest type pass.
    static inline std::vector<const Engine::TypeInfo*> adUnitTypes;

    AdvertisementsConfigNode();

    std::string Key() const override { return std::string(ConfigKey); }

    // The creation and validation callbacks: the type pass, once per node.
    void OnEnable();
    void OnValidate();

    // The entry of kind T, or (logged) a new default entry that is not added.
    template <class T> AdvertisementsAdUnitConfiguration GetConfigForAdUnit() const {
        return GetConfigForAdUnit(*Engine::TypeOf<T>());
    }
    AdvertisementsAdUnitConfiguration GetConfigForAdUnit(const Engine::TypeInfo& kind) const;
    // The selector class configured for the kind (an open generic definition); the first-ready class
    // (logged) when the configured name finds none. Throws when the kind has no entry, or its entry
    // names no selector.
    template <class T> const Engine::TypeInfo* GetSelectorTypeForAdUnit() const {
        return GetSelectorTypeForAdUnit(*Engine::TypeOf<T>());
    }
    const Engine::TypeInfo* GetSelectorTypeForAdUnit(const Engine::TypeInfo& kind) const;
    // The registered class of that full name; null when there is none.
    static const Engine::TypeInfo* FindType(std::string_view fullName);

    // Once per node: a default entry for every kind without one, legacy selector names rewritten.
    void InitializeTypes();

private:
    // The first entry whose kind name is the kind's simple name.
    AdvertisementsAdUnitConfiguration* FindEntry(const Engine::TypeInfo& kind);
    const AdvertisementsAdUnitConfiguration* FindEntry(const Engine::TypeInfo& kind) const;
};

} // namespace Vantrel::Advertisements::Configuration
