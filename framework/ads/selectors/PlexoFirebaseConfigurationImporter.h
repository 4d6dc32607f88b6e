#pragma once

#include "framework/ads/IAdResult.h"
#include "framework/ads/selectors/PlexoSelectorConfigNode.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantrel::Advertisements::Selectors {

namespace PlexoDetail {

// The remote keys of one ad unit; empty where the unit has none.
struct RemoteKeys {
    const char* cpInterval = "";
    const char* xpigInterval = "";
    const char* cpMaxNumber = "";
    const char* xpigMaxNumber = "";
    const char* possibleFirst = "";
    const char* revenueThreshold = "";
};

template <class T> constexpr RemoteKeys KeysOf() {
    if constexpr (std::is_same_v<T, IInterstitialAdResult>)
        return {"CPInterstitialInterval", "XpigInterstitialInterval", "CPInterstitialMaxNumber",
                "XpigInterstitialMaxNumber", "CpInterstitialPossibleFirst", "MediationInterstitialRevenueThreshold"};
    else if constexpr (std::is_same_v<T, IRewardedAdResult>)
        return {"CPRewardedInterval", "XpigRewardedInterval", "CPRewardedMaxNumber",
                "XpigRewardedMaxNumber", "CpRewardedPossibleFirst", "MediationRewardedRevenueThreshold"};
    else if constexpr (std::is_same_v<T, IBannerAdResult>)
        return {"CPBannerInterval", "XpigBannerInterval", "CPBannerMaxNumber", "XpigBannerMaxNumber", "",
                "MediationBannerRevenueThreshold"};
    else
        return {};
}

// The node's record of the unit of kind T; null for other kinds or when the node has none.
template <class T> std::shared_ptr<PlexoSelectorAdUnitConfig> UnitRecord(const PlexoSelectorConfigNode& node) {
    if constexpr (std::is_same_v<T, IInterstitialAdResult>)
        return node.interstitialConfiguration;
    else if constexpr (std::is_same_v<T, IRewardedAdResult>)
        return node.rewardedVideoConfiguration;
    else if constexpr (std::is_same_v<T, IBannerAdResult>)
        return node.bannerConfiguration;
    else
        return nullptr;
}

// Remote texts read with the invariant rules: surrounding white space and a sign allowed, nothing else.
std::optional<int> ParseInt32(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// The value under the first key when that key is given and present, else under the second; read as a
// 32-bit integer; none when absent, empty or not a number.
std::optional<int> GetFirebaseConfig(const Firebase::RemoteConfigValues& remoteConfig, std::string_view firstKey,
                                     std::string_view secondKey);
// The upper-cased text equals "TRUE".
bool IsTrueText(std::string_view text);

inline constexpr const char* ImporterName = "PlexoFirebaseConfigurationImporter`1";

} // namespace PlexoDetail

// Overwrites one unit's selector settings with remote values once the remote configuration can be
// fetched. The selector of the unit owns it.
template <class T> class PlexoFirebaseConfigurationImporter {
public:
    std::shared_ptr<PlexoSelectorAdUnitConfig> adUnitConfig; // the record it writes, shared with the selector
    Firebase::IFirebaseRemoteConfigService* firebaseService = nullptr;
    bool isWaitingForFirebaseConfig = false; // a fetch for this importer is pending

    PlexoFirebaseConfigurationImporter() = default;
    PlexoFirebaseConfigurationImporter(const PlexoFirebaseConfigurationImporter&) = delete;
    PlexoFirebaseConfigurationImporter& operator=(const PlexoFirebaseConfigurationImporter&) = delete;
    // Leaves the remote configuration's initialization event; a fetch still pending finds it gone.
    ~PlexoFirebaseConfigurationImporter() { Unsubscribe(); }

    // Fetches now when the remote configuration is initialized, else at each of its later
    // initializations; nothing without the remote-configuration service or the unit's record.
    void ImportConfig(const PlexoSelectorConfigNode& configNode) {
        adUnitConfig = PlexoDetail::UnitRecord<T>(configNode);
        if (!adUnitConfig) {
            Log::InfoFormat("[{0}] AdUnitConfig is null.", PlexoDetail::ImporterName);
            return;
        }
        firebaseService = CoreSeam::GetService<Firebase::IFirebaseRemoteConfigService>();
        if (!firebaseService) return;
        isWaitingForFirebaseConfig = true;
        if (firebaseService->IsRemoteConfigInitialized()) {
            Fetch();
            return;
        }
        std::weak_ptr<int> alive = _alive;
        _onInitialized = Engine::Event<>::Handler([this, alive] {
            if (alive.lock()) Fetch();
        });
        firebaseService->FirebaseRemoteConfigInitializedSuccessful().Add(_onInitialized);
        _subscribed = true;
    }

    // Applies the fetched values to the unit's record and ends the pending state.
    void GetConfiguration(const Firebase::RemoteConfigValues& remoteConfig) {
        Log::InfoFormat("[{0}] RemoteConfig fetched.", PlexoDetail::ImporterName);
        std::string cpKey, xpigKey, cpMaxKey, xpigMaxKey, possibleFirstKey, revenueThresholdKey;
        GetFirebaseKeysForAdUnit(cpMaxKey, xpigMaxKey, possibleFirstKey, revenueThresholdKey);
        GetFirebaseIntervalKeyForAdUnit(cpKey, xpigKey);
        if (adUnitConfig) {
            if (!possibleFirstKey.empty()) {
                if (const auto found = remoteConfig.find(possibleFirstKey); found != remoteConfig.end())
                    adUnitConfig->crossPromoPossibleFirst = PlexoDetail::IsTrueText(found->second);
            }
            if (const auto maximum = PlexoDetail::GetFirebaseConfig(remoteConfig, cpMaxKey, xpigMaxKey))
                adUnitConfig->crossPromoMaxNumber = *maximum;
            if (const auto interval = PlexoDetail::GetFirebaseConfig(remoteConfig, cpKey, xpigKey)) {
                adUnitConfig->cpAdInterval = *interval;
                Log::InfoFormat("[{0}] CrossPromoAdInterval set from firebase for {1} {2}.", PlexoDetail::ImporterName,
                                SimpleKindName(), *interval);
            }
            if (!revenueThresholdKey.empty()) {
                if (const auto found = remoteConfig.find(revenueThresholdKey);
                    found != remoteConfig.end() && !found->second.empty()) {
                    if (const auto threshold = PlexoDetail::ParseDouble(found->second))
                        adUnitConfig->revenueThreshold = *threshold;
                }
            }
        }
        isWaitingForFirebaseConfig = false;
    }

    static void GetFirebaseIntervalKeyForAdUnit(std::string& cpKey, std::string& xpigKey) {
        constexpr PlexoDetail::RemoteKeys keys = PlexoDetail::KeysOf<T>();
        cpKey = keys.cpInterval;
        xpigKey = keys.xpigInterval;
    }
    static void GetFirebaseKeysForAdUnit(std::string& cpMaxKey, std::string& xpigMaxKey,
                                         std::string& crossPromoPossibleFirstKey, std::string& revenueThresholdKey) {
        constexpr PlexoDetail::RemoteKeys keys = PlexoDetail::KeysOf<T>();
        cpMaxKey = keys.cpMaxNumber;
        xpigMaxKey = keys.xpigMaxNumber;
        crossPromoPossibleFirstKey = keys.possibleFirst;
        revenueThresholdKey = keys.revenueThreshold;
    }

private:
    static std::string SimpleKindName() {
        const Engine::TypeInfo* kind = Engine::TypeOf<T>();
        return kind ? std::string(kind->Name()) : std::string();
    }

    void Fetch() {
        // The callbacks may come after this importer is gone: they hold only the lifetime token.
        std::weak_ptr<int> alive = _alive;
        firebaseService->FetchRemoteConfig(
            [this, alive](const Firebase::RemoteConfigValues& values) {
                if (alive.lock()) GetConfiguration(values);
            },
            [this, alive] {
                if (alive.lock()) isWaitingForFirebaseConfig = false;
            });
    }

    void Unsubscribe() {
        if (!_subscribed) return;
        _subscribed = false;
        // Only a service still running is told: one already gone has dropped its handlers with it.
        if (firebaseService && CoreSeam::GetService<Firebase::IFirebaseRemoteConfigService>() == firebaseService)
            firebaseService->FirebaseRemoteConfigInitializedSuccessful().Remove(_onInitialized);
    }

    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    Engine::Event<>::Handler _onInitialized;
    bool _subscribed = false;
};

} // namespace Vantrel::Advertisements::Selectors
