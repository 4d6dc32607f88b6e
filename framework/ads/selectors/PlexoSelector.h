/*
 * Chooses which ad provider serves a request for one kind of ad unit and keeps the counts that
 * steer the next choice. Construction ties the settings record to the importer, so remote values
 * land in the very record a running selection reads. SelectProvider fixes a preferred and a
 * fallback provider, then tries them through PrepareOrTimeout until one is ready, the cycles run
 * out or the request is cancelled; an interval of -1 goes to RetryMediationLoop instead.
 * OnFinished has to be told of finished ads, because the counts change nowhere else.
 */
#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/ISelector.h"
#include "framework/ads/selectors/PlexoFirebaseConfigurationImporter.h"
#include "framework/ads/selectors/PlexoSelectorConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Vantrel::Advertisements::Selectors {

namespace PlexoDetail {
// "Time since startup 12.345s": the real time since the application started.
std::string TimeSinceStartup();
// How a pending operation is named in the time-out line.
const char* TaskStatusName(Engine::TaskStatus status);
std::string ExceptionMessage(const std::exception_ptr& error);

template <class T> std::string LogPreambleOf() {
    if constexpr (std::is_same_v<T, IInterstitialAdResult>)
        return "[PlexoSelector:Interstitial]";
    else if constexpr (std::is_same_v<T, IRewardedAdResult>)
        return "[PlexoSelector:Rewarded]";
    else if constexpr (std::is_same_v<T, IBannerAdResult>)
        return "[PlexoSelector:Banner]";
    else
        return "[PlexoSelector";
}
} // namespace PlexoDetail

// The default selector of every ad unit: for each request it picks between the unit's mediation
// provider (the first that is not a cross-promotion provider) and its cross-promotion provider (the
// first that is), from the impression counts it keeps, the cross-promotion interval and maximum, the
// rule before the first mediation impression and the revenue floor; then it prepares the chosen one
// with a time limit, cycle after cycle, with the other as fallback. Every cross-promotion provider that
// takes part is told why through the tracking parameter "af_sub3". The caller keeps the selector alive
// while a selection runs (the controllers do).
template <class T> class PlexoSelector : public ISelector<T> {
public:
    PlexoSelector() {
        configNode = CoreSeam::GetConfig().GetConfigNode<PlexoSelectorConfigNode>(PlexoSelectorConfigNode::ConfigKey);
        // Created even when nothing is to be imported, because SelectProvider reads its waiting
        // flag without a null check.
        importer = std::make_unique<PlexoFirebaseConfigurationImporter<T>>();
        if (configNode && configNode->importFirebaseConfig) importer->ImportConfig(*configNode);
        logPreamble = PlexoDetail::LogPreambleOf<T>();
        // This is the same shared record the importer took from the node, not a copy; a copy would
        // never see the remote values.
        if (configNode) adUnitConfig = PlexoDetail::UnitRecord<T>(*configNode);
        // Also the case of a missing node. The importer has no record to write then and never
        // starts waiting, so the defaults stay in force.
        if (!adUnitConfig) {
            Log::Info("[PlexoSelector] No configuration found for " + KindName() + ", creating default");
            adUnitConfig = std::make_shared<PlexoSelectorAdUnitConfig>();
        }
    }

    // Null means no usable provider, cycles used up or a cancellation seen between steps. A
    // provider that comes back is normally ready, but a capped mediation choice and the -1
    // interval have their own rules, described where they are handled.
    Engine::Awaitable<ProviderPtr<T>> SelectProvider(std::vector<ProviderPtr<T>> providers, std::string placement,
                                                    bool immediate, Engine::CancellationToken cancellationToken) override;
    void OnFinished(std::shared_ptr<T> result) override;

    // Prepares the provider, waiting at most `ms` milliseconds: true when it finished preparing in time
    // and is ready. A preparation that takes longer goes on by itself.
    Engine::Awaitable<bool> PrepareOrTimeout(ProviderPtr<T> provider, std::string placement, int ms,
                                             Engine::CancellationToken token);

    static std::string TimeSinceStartup() { return PlexoDetail::TimeSinceStartup(); }

    const std::string& LogPreamble() const { return logPreamble; }
    // The unit's settings: the node's record (shared with the importer) or a default one.
    const std::shared_ptr<PlexoSelectorAdUnitConfig>& AdUnitConfig() const { return adUnitConfig; }
    const PlexoFirebaseConfigurationImporter<T>& Importer() const { return *importer; }

private:
    static std::string KindName() { return SimpleName(Engine::TypeOf<T>()); }
    static bool IsCrossPromo(const ProviderPtr<T>& provider) {
        return dynamic_cast<ICrossPromoProvider*>(provider.get()) != nullptr;
    }
    // Does nothing for a provider that is not cross-promotion, so callers may pass either kind.
    static void Tag(const ProviderPtr<T>& provider, const char* reason) {
        if (auto* crossPromo = dynamic_cast<ICrossPromoProvider*>(provider.get()))
            crossPromo->AddTrackingParameter("af_sub3", reason);
    }

    Engine::Awaitable<ProviderPtr<T>> RetryMediationLoop(ProviderPtr<T> selectedProvider, std::string placement,
                                                         bool immediate, Engine::CancellationToken token);
    void AddCpTrackingParameters(const ProviderPtr<T>& selectedProvider, const ProviderPtr<T>& fallbackProvider,
                                 bool crossPromoNoFillOnly) const;

    std::string logPreamble = "[PlexoSelector";
    // Compared with cpAdInterval to decide when cross-promotion is due.
    int nonCrossPromoAdCounter = 0; // successful mediation impressions since the last cross-promotion one
    // Never reset, so crossPromoMaxNumber limits the whole life of this selector.
    int crossPromoAdCounter = 0;    // successful cross-promotion impressions
    std::shared_ptr<PlexoSelectorAdUnitConfig> adUnitConfig;
    // Opens cross-promotion when crossPromoPossibleFirst is off; once set it stays set.
    bool firstNonCpFired = false; // a mediation impression has succeeded
    // May be null; the selection then uses 10000 ms for the import wait and 100 ms between cycles.
    std::shared_ptr<PlexoSelectorConfigNode> configNode;
    std::unique_ptr<PlexoFirebaseConfigurationImporter<T>> importer;
};

template <class T>
Engine::Awaitable<ProviderPtr<T>> PlexoSelector<T>::SelectProvider(std::vector<ProviderPtr<T>> providers,
                                                                  std::string placement, bool immediate,
                                                                  Engine::CancellationToken cancellationToken) {
    // A reference into the selector, used after every suspension; this is one reason why the
    // selector has to outlive the coroutine.
    const std::string& preamble = logPreamble;
    if (providers.empty()) {
        Log::Info(preamble + " No providers found, returning null.");
        co_return nullptr;
    }
    Log::InfoFormat("{0} Selecting from {1} providers, {2}", preamble, providers.size(), TimeSinceStartup());
    if (!adUnitConfig) {
        adUnitConfig = std::make_shared<PlexoSelectorAdUnitConfig>();
        Log::Error(preamble + " No configuration, creating a new one");
    }
    // The record may be written meanwhile (an import); it is read where it is needed.
    const std::shared_ptr<PlexoSelectorAdUnitConfig> config = adUnitConfig;

    ProviderPtr<T> nonCrossPromo;
    ProviderPtr<T> crossPromo;
    // Only the first provider of each kind counts; later ones of the same kind are ignored, so the
    // list order matters.
    for (const auto& provider : providers) {
        if (!provider) continue;
        if (IsCrossPromo(provider)) {
            if (!crossPromo) crossPromo = provider;
        } else if (!nonCrossPromo) {
            nonCrossPromo = provider;
        }
    }
    // With only one kind present there is nothing to choose: that provider is prepared once,
    // without the time limit, the cycles or the revenue floor used below.
    if (!nonCrossPromo) {
        Log::Warning(preamble + " No mediation provider found for result " + KindName());
        if (crossPromo)
            co_return co_await AdvertisementsExtensions::PrepareAsync<T>(crossPromo, placement, cancellationToken);
    }
    if (!crossPromo) {
        Log::Warning(preamble + " No cross promo provider found for result " + KindName());
        if (nonCrossPromo)
            co_return co_await AdvertisementsExtensions::PrepareAsync<T>(nonCrossPromo, placement, cancellationToken);
    }
    // Reached with a null only when the list held nothing but null pointers, since a single kind
    // has already returned above.
    if (!nonCrossPromo || !crossPromo) co_return nullptr;

    // An interval of -1 switches cross-promotion off, so mediation alone gets retryCount attempts,
    // without a pause between them. If they fail and the interval is still -1 after the import
    // wait, RetryMediationLoop adds as many again: with a retryCount of 3, three here and three
    // there.
    if (config->cpAdInterval == -1) {
        for (int attempt = 0; attempt < config->retryCount; ++attempt) {
            if (co_await PrepareOrTimeout(nonCrossPromo, placement, config->mediationTimeout, cancellationToken))
                co_return nonCrossPromo;
        }
        Log::InfoFormat("{0} Cross-Promo interval is set to -1, but we failed to prepare non-crosspromo after {1} "
                        "retries. ",
                        preamble, config->retryCount);
    }

    // The decision; the providers stay fixed for the rest of the selection.
    const bool crossPromoMaxImpressionsNotReached =
        config->crossPromoMaxNumber < 1 || crossPromoAdCounter < config->crossPromoMaxNumber;
    // Until a mediation impression has succeeded, cross-promotion may be preferred only when
    // crossPromoPossibleFirst allows it.
    const bool allowedNow = config->crossPromoPossibleFirst || firstNonCpFired;
    // An interval of 0 makes cross-promotion a fallback only. It needs its own flag because the
    // counter is always at least 0 and would pass the interval test.
    const bool crossPromoNoFillOnly = config->cpAdInterval == 0;
    // Example with an interval of 2 and a mediation ad already shown: at a count of 1 mediation is
    // preferred, at 2 cross-promotion is (2 >= 2), and its success sets the count back to 0,
    // giving two mediation ads for each cross-promotion one. The test for -1 is needed because any
    // count is at least -1. A maximum below 1 means no limit.
    const bool crossPromoPreferred = allowedNow && nonCrossPromoAdCounter >= config->cpAdInterval &&
                                     crossPromoMaxImpressionsNotReached && config->cpAdInterval != -1 &&
                                     !crossPromoNoFillOnly;
    const ProviderPtr<T> selectedProvider = crossPromoPreferred ? crossPromo : nonCrossPromo;
    const ProviderPtr<T> fallbackProvider = crossPromoPreferred ? nonCrossPromo : crossPromo;
    // Asked to prepare before the wait below, so that its preparation does not have to start after
    // the import.
    selectedProvider->Prepare(placement);

    // A pending remote import may still change the settings read from here on.
    const double waitStartTime = CoreSeam::RealtimeSinceStartup();
    // The setting is in milliseconds and the clock in seconds: 10000 becomes 10.0.
    const double waitLimit = (configNode ? configNode->firebaseConfigWaitTimeoutMs : 10000) / 1000.0;
    // Checks once per frame. The importer clears its flag on success and on failure alike, so a
    // failed fetch ends the wait early; at the limit the selection goes on with the record as it
    // stands. Immediate requests wait here too.
    while (!cancellationToken.IsCancellationRequested() && importer->isWaitingForFirebaseConfig &&
           CoreSeam::RealtimeSinceStartup() - waitStartTime < waitLimit)
        co_await Engine::NextFrame();

    if (config->cpAdInterval == -1)
        co_return co_await RetryMediationLoop(selectedProvider, placement, immediate, cancellationToken);

    // Scales the revenue of one impression to a thousand, the unit of the threshold: 0.002 becomes
    // 2.0, which is below a threshold of 5.
    const double expected = selectedProvider->ExpectedRevenue() * 1000.0;
    if (config->revenueThreshold > 0)
        Log::InfoFormat("{0} Ad expected revenue (cpm) is {1}, compared to set revenue threshold {2}.", preamble,
                        expected, config->revenueThreshold);
    // Only mediation is held to the floor; cross-promotion as the preferred provider skips this
    // test.
    if (selectedProvider == nonCrossPromo && expected < config->revenueThreshold) {
        Log::Info(preamble + " Ad expected revenue (cpm) is below revenue threshold for " +
                  ClassNameOf(*selectedProvider) + ", it will now fallback to another provider.");
        // If the fallback does not get ready either, the selection goes on below with mediation
        // still preferred, so a low revenue alone never leaves the request without an ad.
        if (co_await PrepareOrTimeout(fallbackProvider, placement, config->mediationTimeout, cancellationToken)) {
            if (IsCrossPromo(fallbackProvider)) Tag(fallbackProvider, "ecpm-fill");
            co_return fallbackProvider;
        }
    }

    // Tagged before the returns below, since several of them can hand out the cross-promotion
    // provider.
    AddCpTrackingParameters(selectedProvider, fallbackProvider, crossPromoNoFillOnly);

    // Takes whichever provider is ready now, the preferred one first. When neither is, the normal
    // cycles run, so an immediate request can still take as long as any other.
    if (immediate) {
        if (selectedProvider->IsReady()) co_return selectedProvider;
        if (fallbackProvider->IsReady()) {
            Log::Info(preamble + " Immediate call is true, and fallback provider is ready, returning fallback provider: " +
                      TimeSinceStartup());
            co_return fallbackProvider;
        }
        Log::Info(preamble + " Immediate call is true, but fallback provider is not ready, proceeding with normal "
                             "procedure: " +
                  TimeSinceStartup());
    }

    // A cycle tries the preferred provider, then the fallback, then pauses. With a time limit of
    // 3000 ms, a pause of 100 ms and 2 cycles, a request that finds nothing takes up to about 2 x
    // (3000 + 3000 + 100) = 12200 ms.
    for (int cycle = 0;; ++cycle) {
        // Tested before any attempt, so a retryCount of 0 gives null at once. The setting is read
        // anew in each cycle, and an import may change the number meanwhile.
        if (cycle >= config->retryCount) {
            Log::InfoFormat("{0} Selector failed to find a provider after {1} retries, {2}", preamble,
                            config->retryCount, TimeSinceStartup());
            co_return nullptr;
        }
        if (cancellationToken.IsCancellationRequested()) {
            Log::Info(preamble + " Cancellation requested, returning null " + TimeSinceStartup());
            co_return nullptr;
        }
        Log::InfoFormat("{0} starting cycle {1} of {2} preferred provider is {3} {4} immediate={5}", preamble, cycle + 1,
                        config->retryCount, ClassNameOf(*selectedProvider), TimeSinceStartup(), immediate);
        if (co_await PrepareOrTimeout(selectedProvider, placement, config->mediationTimeout, cancellationToken)) {
            auto* cap = dynamic_cast<IPlacementCap*>(selectedProvider.get());
            // A ready provider that is capped for this placement gives way to the fallback.
            // Providers without IPlacementCap count as uncapped.
            if (cap && cap->IsCapped(placement)) {
                Log::Info(preamble + " Mediation cap reached for " + ClassNameOf(*selectedProvider) +
                          ", trying callback");
                const bool fallbackReady =
                    co_await PrepareOrTimeout(fallbackProvider, placement, config->mediationTimeout, cancellationToken);
                // The capped provider is still returned when the fallback is not ready, so the
                // caller gets a provider rather than null.
                co_return fallbackReady ? fallbackProvider : selectedProvider;
            }
            co_return selectedProvider;
        }
        Log::Info(preamble + " Selected provider was not ready, " + TimeSinceStartup() + ", trying fallback provider");
        // Read again because OnFinished may have recorded the first mediation impression while
        // this coroutine was suspended.
        const bool possibleNow = config->crossPromoPossibleFirst || firstNonCpFired;
        const bool fallbackIsMediation = fallbackProvider == nonCrossPromo;
        // Mediation may always step in. Cross-promotion as fallback must be within its maximum and
        // allowed at this point: with a maximum of 2 and 2 already shown when the decision was
        // made, it is passed over and the cycle goes straight to its pause.
        if ((crossPromoMaxImpressionsNotReached && possibleNow) || fallbackIsMediation) {
            Log::InfoFormat("{0} conditions crossPromoMaxImpressionsNotReached={1} crossPromoPossibleFirst={2} "
                            "firstNonCpFired={3} fallbackProvider == nonCrossPromo {4}",
                            preamble, crossPromoMaxImpressionsNotReached, config->crossPromoPossibleFirst,
                            firstNonCpFired, fallbackIsMediation);
            if (co_await PrepareOrTimeout(fallbackProvider, placement, config->mediationTimeout, cancellationToken)) {
                Log::InfoFormat("{0} Selector returns fallback provider {1}, fallback provider ready: {2}.", preamble,
                                TimeSinceStartup(), fallbackProvider->IsReady());
                co_return fallbackProvider;
            }
        }
        // A cancellation during the pause ends the selection as cancelled.
        co_await Engine::Delay(configNode ? configNode->waitBeforeRetry : 100, cancellationToken);
    }
}

// Tries one provider up to retryCount times with no fallback and no pause between attempts.
template <class T>
Engine::Awaitable<ProviderPtr<T>> PlexoSelector<T>::RetryMediationLoop(ProviderPtr<T> selectedProvider,
                                                                      std::string placement, bool immediate,
                                                                      Engine::CancellationToken token) {
    const std::string& preamble = logPreamble;
    const std::shared_ptr<PlexoSelectorAdUnitConfig> config = adUnitConfig;
    Log::Info(preamble + " CrossPromo is disabled " + TimeSinceStartup());
    for (int attempt = 0; attempt < config->retryCount; ++attempt) {
        if (token.IsCancellationRequested()) {
            Log::Info(preamble + " Cancellation requested, returning null " + TimeSinceStartup());
            co_return nullptr;
        }
        Log::InfoFormat("{0} (CrossPromo is disabled)  starting cycle {1} of {2} preferred provider is {3} {4} "
                        "immediate={5}",
                        preamble, attempt + 1, config->retryCount, ClassNameOf(*selectedProvider), TimeSinceStartup(),
                        immediate);
        if (co_await PrepareOrTimeout(selectedProvider, placement, config->mediationTimeout, token))
            co_return selectedProvider;
    }
    Log::Info(preamble +
              " (CrossPromo is disabled) Prepare has failed, but we still return mediation, as Cross-Promo is disbled " +
              TimeSinceStartup());
    // Returned although it is not ready, so a caller must not take a non-null result as proof of
    // readiness.
    co_return selectedProvider;
}

// Tells the cross-promotion provider why it takes part. "pre-fill" is for one preferred before any
// mediation impression, "no-fill" for one that only stands in at an interval of 0, and
// "internal-fill" for the rest. At an interval of 0 with no mediation impression yet, neither of
// the first two conditions holds, so the reason is "internal-fill".
template <class T>
void PlexoSelector<T>::AddCpTrackingParameters(const ProviderPtr<T>& selectedProvider,
                                               const ProviderPtr<T>& fallbackProvider, bool crossPromoNoFillOnly) const {
    if (adUnitConfig->crossPromoPossibleFirst && !firstNonCpFired && IsCrossPromo(selectedProvider)) {
        Tag(selectedProvider, "pre-fill");
    } else if (firstNonCpFired && crossPromoNoFillOnly && IsCrossPromo(fallbackProvider)) {
        Tag(fallbackProvider, "no-fill");
    } else {
        Tag(selectedProvider, "internal-fill");
        Tag(fallbackProvider, "internal-fill");
    }
}

template <class T>
Engine::Awaitable<bool> PlexoSelector<T>::PrepareOrTimeout(ProviderPtr<T> provider, std::string placement, int ms,
                                                           Engine::CancellationToken token) {
    const std::string& preamble = logPreamble;
    // Checked first so that no preparation is started for a request already cancelled.
    if (token.IsCancellationRequested()) {
        Log::Info(preamble + " Cancellation requested");
        co_return false;
    }
    std::string error;
    try {
        // The limit and the preparation run side by side under one token, and whichever ends first
        // decides.
        const Engine::Awaitable<void> delay = Engine::Delay(ms, token);
        const Engine::Awaitable<ProviderPtr<T>> prepare =
            AdvertisementsExtensions::PrepareAsync<T>(provider, placement, token);
        const Engine::AwaitableBase first = co_await Engine::WhenAny(prepare, delay);
        // Tested before the winner is looked at, so a failed preparation becomes a plain false
        // instead of an exception in the selection.
        if (prepare.IsFaulted()) {
            Log::Info(preamble + " Provider prepare task faulted: " + PlexoDetail::ExceptionMessage(prepare.Exception()) +
                      " stack: ");
            co_return false;
        }
        // The comparison asks which operation won the race. Finishing is not enough: a preparation
        // can end without an ad, so the provider itself is asked.
        if (first == prepare) co_return provider->IsReady();
        Log::InfoFormat("{0} PrepareOrTimeout: Timeout occured after {1} ms for {2} isReady={3}, provider task {4} ",
                        preamble, adUnitConfig->mediationTimeout, ClassNameOf(*provider), provider->IsReady(),
                        PlexoDetail::TaskStatusName(prepare.Status()));
        // As the preparation is not stopped by the time limit, a later cycle may find the provider
        // ready.
        co_return false;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "unknown error";
    }
    // Errors end here as a false result, so to the callers an exception looks the same as a
    // provider that is not ready.
    Log::Error(preamble + " Exception in PrepareOrTimeout: " + error + ". " + TimeSinceStartup() + ", StackTrace: ");
    co_return false;
}

// Only a successful ad moves the counts; a null result is treated as a failure and leaves the
// interval and the maximum untouched.
template <class T> void PlexoSelector<T>::OnFinished(std::shared_ptr<T> result) {
    const bool success = result && result->WasSuccess();
    Log::InfoFormat("{0} Selector got Finished signal, result was success: {1}, {2}", logPreamble, success,
                    TimeSinceStartup());
    if (!success) return;
    // The result carries only the type of its provider, not the object, so the kind is tested
    // through reflection instead of the cast used elsewhere.
    if (Utility::ReflectionUtility::InheritsOrImplements(result->ProviderType(), Engine::TypeOf<ICrossPromoProvider>())) {
        ++crossPromoAdCounter;
        Log::InfoFormat("{0}  Selector discovered successful Cross-Promo impression (total of {1})", logPreamble,
                        crossPromoAdCounter);
        // Starts the next interval: with cpAdInterval at 3, three more mediation successes are
        // needed before cross-promotion is preferred again.
        nonCrossPromoAdCounter = 0;
        return;
    }
    ++nonCrossPromoAdCounter;
    if (!firstNonCpFired)
        Log::InfoFormat("{0} Selector discovered first successful non-Cross-Promo impression (nr {1})", logPreamble,
                        nonCrossPromoAdCounter);
    // Set after the test above, so that the first impression is logged just once.
    firstNonCpFired = true;
}

} // namespace Vantrel::Advertisements::Selectors
