/*
 * Runs the common path of a LevelPlay ad: Initialize reads the configuration, Prepare binds the
 * events and starts the SDK if needed, and Show makes a fresh result and hands over to the derived
 * class. The derived class supplies the result, the SDK calls and the event handlers, and reports
 * progress with SetState. currentPlacement and currentResult link the steps, as handlers write
 * into the result that is current when the event arrives.
 */
#pragma once

#include "framework/ads/AdState.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/CombinedCallback.h"
#include "framework/ads/IAdUnitProvider.h"
#include "framework/ads/StateEventBase.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/kernel/logger/Log.h"
#include "sdk/mediation/IronSource.h"

#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace Vantrel::Advertisements::LevelPlay {

// The prepare and show flow that the LevelPlay providers share: the SDK's first start from the first
// Prepare, binding of the SDK's events, and the dynamic eCPM segmentation. T is the kind's result.
template <class T> class LevelPlayProviderBase : public StateEventBase, public IAdUnitProvider<T> {
public:
    std::shared_ptr<T> CurrentResult() const override {
        // Created on first use, so handlers and callers get a result even before a Show.
        if (!currentResult) currentResult = CreateResult(currentPlacement);
        return currentResult;
    }
    void Initialize() override { configNode = LevelPlayConfigNode::Read(); }
    // The SDK's events stay bound while the provider lives.
    void Deinitialize() override {}
    void Prepare(const std::string& placement) override;
    void Show(const std::string& placement) override;
    double ExpectedRevenue() const override { return expectedRevenue; }
    // Never invoked by the LevelPlay providers.
    CombinedCallback<bool> AvailabilityChanged() const { return _availabilityChanged; }
    void SetAvailabilityChanged(CombinedCallback<bool> value) { _availabilityChanged = std::move(value); }

protected:
    LevelPlayProviderBase() = default;

    virtual std::shared_ptr<T> CreateResult(const std::string& placement) const = 0;
    virtual void PrepareInternal(const std::string& placement) = 0;
    virtual void ShowInternal(const std::string& placement) = 0;
    virtual void BindEvents() = 0;
    virtual void UnbindEvents() = 0;

    std::string ClassName() const { return ClassNameOf(*this); }
    void LogIronSource(const std::string& description) const {
        Log::InfoFormat("[{0}:IS] {1}", ClassName(), description);
    }
    // Moves the user to the eCPM segment of the loaded ad, when the kind's switch is on.
    void SetDynamicSegment(const Sdk::Mediation::IronSourceAdInfo& adInfo, bool isInterstitial);

    // A revenue as its number, empty when there is none.
    static std::string RevenueText(const std::optional<double>& revenue) {
        if (!revenue) return {};
        char buffer[64];
        // to_chars writes the shortest text that reads back as the same double, whatever the
        // locale, and 64 bytes are ample: 0.0125 gives "0.0125". It adds no terminating zero,
        // hence the string is built from the range.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, *revenue).ptr;
        return std::string(buffer, end);
    }

    std::string currentPlacement;
    mutable std::shared_ptr<T> currentResult;
    double expectedRevenue = 0;
    // Starts as the defaults, so it can be read before Initialize.
    std::shared_ptr<LevelPlayConfigNode> configNode = std::make_shared<LevelPlayConfigNode>();
    bool eventBindingComplete = false;
    bool wereEventsAttached = false;

private:
    CombinedCallback<bool> _availabilityChanged;
    // Callbacks that wait for the SDK's start run only while the provider lives.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

template <class T> void LevelPlayProviderBase<T>::Prepare(const std::string& placement) {
    Log::InfoFormat("[{0}]: prepare starting (state {1})", ClassName(), ToString(State()));
    // Stored ahead of the early return below, so a Show with an empty placement in state Ready
    // uses it.
    currentPlacement = placement;
    if (!wereEventsAttached) {
        try {
            // Unbinding first keeps a handler from being bound twice.
            UnbindEvents();
        } catch (...) {
            // Nothing was bound yet.
        }
        BindEvents();
        wereEventsAttached = true;
    }
    // An ad at hand needs no load, but from PreInitialization the flow goes on, so a provider
    // whose IsReady is constantly true still starts the SDK.
    if (this->IsReady() && State() != AdState::PreInitialization) {
        Log::InfoFormat("[{0}]: Prepare not starting (already in state {1})", ClassName(), ToString(State()));
        return;
    }
    SetState(AdState::Preparing);
    if (LevelPlayUtils::ironSourceInitialized()) {
        PrepareInternal(placement);
        return;
    }
    Log::InfoFormat("[{0}]: prepare starting, Initializing IronSource (state {1})", ClassName(), ToString(State()));
    // The callback may run after this call returns, so it copies the placement and holds only a
    // weak reference to _life.
    LevelPlayUtils::EnsureIronSourceIsInitialized([this, life = std::weak_ptr<int>(_life), placement] {
        if (life.expired()) return;
        // The handlers are bound afresh once after the SDK's start; further waiting callbacks skip
        // this.
        if (!eventBindingComplete) {
            UnbindEvents();
            BindEvents();
            eventBindingComplete = true;
        }
        PrepareInternal(placement);
    });
}

template <class T> void LevelPlayProviderBase<T>::Show(const std::string& placement) {
    Log::InfoFormat("[{0}]: {1} starting (state {2})", ClassName(), "Show", ToString(State()));
    // Show does not wait for the outcome of this Prepare: ShowInternal follows in the same call.
    if (State() != AdState::Ready) Prepare(placement);
    const std::string used = placement.empty() ? currentPlacement : placement;
    // A new result for each Show, so flags of the previous ad don't carry over.
    currentResult = CreateResult(used);
    ShowInternal(used);
}

template <class T>
void LevelPlayProviderBase<T>::SetDynamicSegment(const Sdk::Mediation::IronSourceAdInfo& adInfo, bool isInterstitial) {
    if (!adInfo.revenue) return;
    if (!(isInterstitial ? configNode->interstitialDynamicSegmentation : configNode->rewardedDynamicSegmentation)) return;
    // Turns the revenue of one impression into that of a thousand: 0.1 becomes 100.
    const double eCPM = *adInfo.revenue * 1000.0;
    Log::InfoFormat("[{0}:IS] :: {1} :: eCPM => {2}", ClassName(), "SetDynamicSegment", eCPM);
    const DynamicSegment* candidate = nullptr;
    // The loop keeps the last segment whose threshold is not below the eCPM. With Apple's defaults
    // an eCPM of 100 passes 300 and 130, stops at 70 and leaves HigherValuable; 400 stops at the
    // first entry and leaves no candidate, so no segment is set.
    for (const DynamicSegment& segment : configNode->dynamicSegments) {
        if (eCPM > segment.Threshold()) break;
        candidate = &segment;
    }
    if (!candidate) return;
    Sdk::Mediation::IronSourceSegment segment;
    segment.segmentName = candidate->segmentName;
    Sdk::Mediation::IronSource::Agent().setSegment(segment);
    Log::InfoFormat("[{0}:IS] :: {1} :: set new segment => {2}", ClassName(), "SetDynamicSegment", candidate->segmentName);
}

} // namespace Vantrel::Advertisements::LevelPlay
