#pragma once
// Test support for the ads module: a scripted provider, a cross-promotion provider that records its
// tracking parameters, test controllers for the build's ad-unit kinds, and the ads section of a test
// configuration.
#include "framework/ads/AdResultBase.h"
#include "framework/ads/AdUnitController.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdUnitProvider.h"
#include "framework/ads/StateEventBase.h"
#include "framework/ads/events/AdEvents.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {

// The result class of each kind.
template <class T> struct ResultOf;
template <> struct ResultOf<IInterstitialAdResult> { using Type = InterstitialAdResult; };
template <> struct ResultOf<IRewardedAdResult> { using Type = RewardedAdResult; };
template <> struct ResultOf<IBannerAdResult> { using Type = BannerAdResult; };

// A provider whose answers the test sets: the states it reports on Prepare and on Show, its
// readiness, expected revenue and capped placements, and a throwing Prepare or Show.
template <class T> class ScriptedProvider : public StateEventBase, public IAdUnitProvider<T>, public IPlacementCap {
public:
    std::vector<AdState> onPrepare{AdState::Preparing, AdState::Ready}; // empty: silent
    std::vector<AdState> onShow{AdState::WillShow, AdState::Showing, AdState::Finished};
    bool ready = false; // Report(Ready) sets it, Report(PrepareFailed) clears it
    double expectedRevenue = 0.0;
    std::set<std::string> cappedPlacements;
    bool throwOnPrepare = false;
    bool throwOnShow = false;

    int initializeCalls = 0;
    int deinitializeCalls = 0;
    int prepareCalls = 0;
    int showCalls = 0;
    std::string lastPlacement;

    // Reports a state as the provider's SDK would make it.
    void Report(AdState state) {
        if (state == AdState::Ready) ready = true;
        if (state == AdState::PrepareFailed) ready = false;
        SetState(state);
    }

    std::shared_ptr<T> CurrentResult() const override { return _result; }
    void Initialize() override { ++initializeCalls; }
    void Deinitialize() override { ++deinitializeCalls; }
    void Prepare(const std::string& placement) override {
        ++prepareCalls;
        lastPlacement = placement;
        if (throwOnPrepare) throw std::runtime_error("prepare exploded");
        for (AdState state : onPrepare)
            Report(state);
    }
    void Show(const std::string& placement) override {
        ++showCalls;
        lastPlacement = placement;
        if (throwOnShow) throw std::runtime_error("show exploded");
        _result = std::make_shared<typename ResultOf<T>::Type>(placement);
        OnShow();
        for (AdState state : onShow) {
            if (state == AdState::Showing) _result->SetWasSuccess(true);
            if (state == AdState::Finished || state == AdState::ShowFailed) ready = false;
            Report(state);
        }
    }
    bool IsReady() const override { return ready; }
    double ExpectedRevenue() const override { return expectedRevenue; }
    bool IsCapped(const std::string& placement) const override { return cappedPlacements.contains(placement); }

protected:
    virtual void OnShow() {}

private:
    std::shared_ptr<T> _result;
};

// A cross-promotion provider: records its tracking parameters (a later value for a key replaces the
// earlier) and attaches them to its next show, which clears the record. Its expected revenue is 0.
template <class T> class CrossPromoTestProvider : public ScriptedProvider<T>, public ICrossPromoProvider {
public:
    std::map<std::string, std::string> trackingParameters;
    // What the latest show carried.
    std::map<std::string, std::string> attachedToLastShow;

    void AddTrackingParameter(const std::string& key, const std::string& value) override {
        trackingParameters[key] = value;
    }

protected:
    void OnShow() override {
        attachedToLastShow = trackingParameters;
        trackingParameters.clear();
    }
};

// What the test controllers did, in order: "Initialize IBannerAdResult#1", "Shown IBannerAdResult#1".
std::vector<std::string>& ControllerJournal();
// The event objects the test controllers were given, in order.
std::vector<const Events::IAdEvent*>& ReceivedEvents();

// A controller of kind T that records its life and the service-wide events it receives.
template <class T>
class TestController final : public AdUnitController<T>,
                             public Events::IAdEventHandler<Events::FullscreenAdShownEvent>,
                             public Events::IAdEventHandler<Events::FullscreenAdHiddenEvent> {
public:
    using AdUnitController<T>::Prepare;
    using AdUnitController<T>::Show;

    TestController() : _name(KindName() + "#" + std::to_string(++Created())) {}

    static int& Created() {
        static int created = 0;
        return created;
    }

    void Initialize() override {
        ControllerJournal().push_back("Initialize " + _name);
        AdUnitController<T>::Initialize();
    }
    void Deinitialize() override {
        ControllerJournal().push_back("Deinitialize " + _name);
        AdUnitController<T>::Deinitialize();
    }
    void OnAdEvent(const Events::FullscreenAdShownEvent& adEvent) override {
        ControllerJournal().push_back("Shown " + _name);
        ReceivedEvents().push_back(&adEvent);
    }
    void OnAdEvent(const Events::FullscreenAdHiddenEvent& adEvent) override {
        ControllerJournal().push_back("Hidden " + _name);
        ReceivedEvents().push_back(&adEvent);
    }

    void Prepare(typename IAdUnitController<T>::PrepareCallback prepareCallback, const std::string&) override {
        prepareCallback(false);
    }
    void Show(typename IAdUnitController<T>::ResultCallback resultCallback, const std::string&) override {
        resultCallback(GetDefaultResult());
    }
    bool IsReady() const override { return false; }

protected:
    std::shared_ptr<T> GetDefaultResult() override {
        return std::make_shared<typename ResultOf<T>::Type>(this->currentPlacement);
    }

private:
    static std::string KindName() { return SimpleName(Engine::TypeOf<T>()); }

    std::string _name;
};

// Makes the test's framework configuration hold this "AdvertisementsConfigNode" section (JSON text),
// and the mediation's section with its defaults, while it lives; the packaged configuration comes back
// afterwards.
class AdsConfig {
public:
    explicit AdsConfig(const std::string& section = "{}") {
        auto tree =
            Serialization::Json::Json::GetPropertyTreeFromJson("{\"AdvertisementsConfigNode\": " + section +
                                                               ", \"LevelPlayConfigNode\": {}}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
    ~AdsConfig() { CoreSeam::SetConfig(nullptr); }
    AdsConfig(const AdsConfig&) = delete;
    AdsConfig& operator=(const AdsConfig&) = delete;
};

// One entry of "adUnitConfigs".
inline std::string UnitEntry(const std::string& kind, const std::string& selector, bool autoPrepare = true) {
    return "{\"adUnitName\": \"" + kind + "\", \"adUnitResultType\": \"" + kind + "\", \"selectorType\": \"" +
           selector + "\", \"autoPrepare\": " + (autoPrepare ? "true" : "false") + "}";
}

inline std::string UnitList(const std::vector<std::string>& entries) {
    std::string list = "{\"adUnitConfigs\": [";
    for (std::size_t i = 0; i < entries.size(); ++i)
        list += (i ? ", " : "") + entries[i];
    return list + "]}";
}

} // namespace Vantrel::Advertisements::Testing
