/*
 * Holds the ads settings and fills them with an entry for each ad-unit kind. The constructor runs
 * the type pass, which asks AdvertisementsService for the kinds, renames old selector names in
 * entries that exist and adds a default entry where one is missing. The lookups match entries by
 * the kind's simple name: GetConfigForAdUnit answers a missing entry with defaults, whereas
 * GetSelectorTypeForAdUnit throws.
 */
#include "framework/ads/configuration/AdvertisementsConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/ads/AdUnitNameAttribute.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/logger/Log.h"

#include <array>
#include <utility>

namespace Vantrel::Advertisements::Configuration {

ENGINE_REFLECT(AdvertisementsAdUnitConfiguration, "Vantrel.Advertisements.Configuration.AdvertisementsAdUnitConfiguration",
               FIELD(adUnitName), FIELD(adUnitResultType), FIELD(selectorType), FIELD(autoPrepare));
// The field list leaves out `initializeTypesRun`, which is run-time state and not a setting.
ENGINE_REFLECT_BASES(AdvertisementsConfigNode, "Vantrel.Advertisements.Configuration.AdvertisementsConfigNode",
                     BASES(Config::ConfigNode), FIELD(adUnitConfigs), FIELD(bannerRefreshTimeMs),
                     FIELD(timeoutPrepareAfterMs), FIELD(useDummyProvidersOnDevice), FIELD(destroyBannersOnFocusLost),
                     FIELD(debugProviderStateChanges));

namespace {

// Selector names of older configurations and what they are called now.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> LegacySelectors{{
    {"Vantrel.Advertisements.FirstReadySelector`1", "Vantrel.Advertisements.Selectors.FirstReadySelector`1"},
    {"Vantrel.Advertisements.CrossPromoFirst`1", "Vantrel.Advertisements.Selectors.CrossPromoFirstSelector`1"},
    {"Vantrel.Advertisements.CrossPromoLast`1", "Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1"},
}};

// Kinds whose default entry selects the first ready provider whatever the default selector is.
bool SelectsFirstReadyByDefault(std::string_view simpleName) {
    return simpleName == "IMoreGamesAdResult" || simpleName == "IEmbeddedSquareAdResult";
}

} // namespace

AdvertisementsConfigNode::AdvertisementsConfigNode() {
    OnEnable();
}

void AdvertisementsConfigNode::OnEnable() {
    InitializeTypes();
}

void AdvertisementsConfigNode::OnValidate() {
    InitializeTypes();
}

const Engine::TypeInfo* AdvertisementsConfigNode::FindType(std::string_view fullName) {
    if (fullName.empty()) return nullptr;
    return Engine::TypeRegistry::Instance().FindCurrent(fullName);
}

void AdvertisementsConfigNode::InitializeTypes() {
    // The constructor's pass sets the flag, so later OnEnable and OnValidate calls return at once
    // while it stays set. The flag belongs to the node, but `adUnitTypes` is static: the pass of a
    // new node replaces the list for all nodes.
    if (initializeTypesRun) return;
    initializeTypesRun = true;
    // The preferred selector is used only if its class is registered; otherwise new entries name
    // the first-ready one.
    const std::string defaultSelector(FindType(DefaultSelector) ? DefaultSelector : DefaultFallbackSelector);
    adUnitTypes = AdvertisementsService::GetAdResultTypes();
    for (const Engine::TypeInfo* kind : adUnitTypes) {
        const std::string name = SimpleName(kind);
        AdvertisementsAdUnitConfiguration* entry = FindEntry(*kind);
        if (entry) {
            for (const auto& [legacy, current] : LegacySelectors) {
                // Only a whole-name match is rewritten: the old CrossPromoLast name becomes the
                // CrossPromoLastSelector one. Other names and the entry's other settings stay as
                // they are.
                if (entry->selectorType == legacy) {
                    entry->selectorType = current;
                    break;
                }
            }
            continue;
        }
        AdvertisementsAdUnitConfiguration added;
        added.adUnitResultType = name;
        const auto* unitName = kind->GetAttribute<AdUnitNameAttribute>();
        added.adUnitName = unitName ? unitName->adUnitName : name;
        added.autoPrepare = true;
        // With the Plexo selector registered, a kind named IRewardedAdResult gets it, but
        // IMoreGamesAdResult still gets the first-ready selector.
        added.selectorType = SelectsFirstReadyByDefault(name) ? std::string(DefaultFallbackSelector) : defaultSelector;
        // Growing the vector may move its entries, so a pointer from FindEntry must not be kept
        // across this pass.
        adUnitConfigs.push_back(std::move(added));
    }
}

AdvertisementsAdUnitConfiguration* AdvertisementsConfigNode::FindEntry(const Engine::TypeInfo& kind) {
    const std::string name = SimpleName(&kind);
    for (auto& entry : adUnitConfigs) {
        // Namespaces play no part: two kinds with the same simple name share the first matching
        // entry.
        if (entry.adUnitResultType == name) return &entry;
    }
    return nullptr;
}

const AdvertisementsAdUnitConfiguration* AdvertisementsConfigNode::FindEntry(const Engine::TypeInfo& kind) const {
    return const_cast<AdvertisementsConfigNode*>(this)->FindEntry(kind);
}

AdvertisementsAdUnitConfiguration AdvertisementsConfigNode::GetConfigForAdUnit(const Engine::TypeInfo& kind) const {
    if (const auto* entry = FindEntry(kind)) return *entry;
    Log::Info("[AdvertisementsConfigNode] No config found for " + SimpleName(&kind) + ", default will be used.");
    // These defaults have empty names, `autoPrepare` set and the Plexo selector's name, whether or
    // not that class is registered.
    return {};
}

const Engine::TypeInfo* AdvertisementsConfigNode::GetSelectorTypeForAdUnit(const Engine::TypeInfo& kind) const {
    const auto* entry = FindEntry(kind);
    if (!entry) throw Exception("No config found for type " + kind.FullName() + " in " + Key());
    if (entry->selectorType.empty())
        throw Exception("No selector type set for type " + kind.FullName() + " in " + Key());
    if (const Engine::TypeInfo* found = FindType(entry->selectorType)) return found;
    Log::ErrorFormat("[Advertisements:{0}] Could not find selector type {1}, returning default {2}",
                     "GetSelectorTypeForAdUnit", entry->selectorType, DefaultFallbackSelector);
    // Null when the first-ready class is not registered either, so a caller must be ready for
    // that.
    return FindType(DefaultFallbackSelector);
}

} // namespace Vantrel::Advertisements::Configuration
