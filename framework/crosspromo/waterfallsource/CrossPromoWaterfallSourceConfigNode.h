#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource {

// The store a debug Android build pretends to be installed from.
enum class EmulatedStore : std::int32_t { GooglePlay = 0, AmazonApps = 1, SamsungGalaxy = 2 };

// The "CrossPromoWaterfallSourceConfigNode" section: which campaign server to ask, and for which formats.
class CrossPromoWaterfallSourceConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CrossPromoWaterfallSourceConfigNode";
    // The production campaign server; a deployment setting.
    static constexpr const char* ProductionServerUrl = "https://crosspromo.vantrel.example";
    static constexpr const char* DefaultBannerHtmlContainer =
        "https://crosspromo.vantrel.example/templates/banner-container.html";
    static constexpr const char* QueueApiRoute = "/api/runtime/queue";
    static constexpr const char* MoreGamesApiRoute = "/api/runtime/MoreGamesQueue";
    // Named by the server; the client calls neither.
    static constexpr const char* SkAdNSignatureApiRoute = "api/get-skad-signature";
    static constexpr const char* WhitelistsApiRoute = "api/Whitelists/{productId}";

    bool useProductionServer = true;
    std::string customServerUrl;
    bool queryForBanners = true;
    bool queryForEmbeddedSquare = true;
    bool queryForInterstitials = true;
    bool queryForRewarded = true;
    bool queryForMoreGames = false;
    bool queryForInteractiveIcons = true;
    bool useDifferentAppIdInEditor = false; // not read on this build
    std::string applicationIdentifier;      // not read on this build
    // Obsolete: the advertising-id module's configuration holds this value.
    std::string editorIdfa;
    // The page banner and interactive-icon creatives are loaded into.
    std::string bannerHtmlContainer = DefaultBannerHtmlContainer;
    bool emulateTargetStore = false;
    EmulatedStore emulatedTargetStore = EmulatedStore::GooglePlay;

    static std::string ConfigNodeKey() { return std::string(ConfigKey); }
    std::string Key() const override { return ConfigNodeKey(); }

    // The production address, or the custom one when it is chosen and set.
    std::string ServiceUrl() const;
    std::string MoreGamesServiceUrl() const { return ServiceUrl(); }
    // The formats to ask for, in the order the server expects; more games is asked for on its own.
    std::vector<std::string> GetSupportedAdUnits() const;
};

} // namespace Vantrel::CrossPromo::WaterfallSource
