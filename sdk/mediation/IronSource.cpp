/*
 * Simulates an ad mediation SDK on the desktop: the agent's commands are logged, change one shared
 * State and are answered later through events. A load or show reads the settings of its ad kind,
 * picks the outcome at once and hands the callbacks to After, whose queue Pump drains on the main
 * thread. Paid impressions are different, since their event is raised on a worker thread. Loads
 * asked for before the start completes are held and run afterwards. A show uses up the loaded ad,
 * and Reset begins a new generation so that work still waiting in the dispatcher is dropped.
 */
#include "sdk/mediation/IronSource.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/ThreadPool.h"
#include "engine/core/Time.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Sdk::Mediation {

namespace {

using nlohmann::json;

constexpr int ShowFailedCode = 509;
constexpr int CappedCode = 524;
constexpr int NoFillCode = 1158;

// The load state of one kind of ad. "loading" is true from the start of a load until its result,
// and "ready" from a fill until a show, destroyBanner or an unfilled load clears it. "ad" keeps
// the last filled ad even after "ready" has turned false.
struct AdKind {
    std::string settingsKey; // the kind's entry in the settings section
    std::string adUnit;      // the kind as the SDK's records name it
    // Counts the loads started, filled or not; NextLoadFills uses it as the index into the "fill"
    // list.
    std::size_t loads = 0;
    bool loading = false;
    bool ready = false;
    IronSourceAdInfo ad;
};

struct State {
    // Raised by each Reset. A pump remembers the number it was posted with and stops when the two
    // differ.
    int generation = 0;
    bool initCalled = false;
    bool initialized = false;
    bool manualRewarded = false;
    std::map<std::string, std::string> metaData;
    std::optional<bool> consent;
    std::string userId;
    std::string segmentName;
    std::string appKey;
    AdKind interstitial{"interstitial", "interstitial"};
    // The two names differ here: settings are looked up under "rewarded", while ads and
    // impressions carry "rewarded_video".
    AdKind rewarded{"rewarded", "rewarded_video"};
    AdKind banner{"banner", "banner"};
    // The settings key of the kind now on screen, or empty when there is none. Interstitial and
    // rewarded shows share it, so either one blocks the other.
    std::string fullscreen;
    bool bannerLoaded = false;
    bool bannerVisible = false;
    std::string bannerPlacement;
    long long auctions = 0;
    std::vector<std::function<void()>> loadsBeforeStart; // run once the start completes
};

// Kept until the process ends: pending work may still be drained while statics are torn down.
State& Current() {
    static State* state = new State();
    return *state;
}

void Record(std::string_view call, json args = json::array()) {
    CallLog::Record(IronSource::CallLogName, call, std::move(args));
}

// The SDK's dispatcher: work due at a frame time, run in order on the main thread by a pump that the
// main-thread queue runs once a frame while anything is pending.
struct Pending {
    double due = 0;
    std::function<void()> run;
};

struct Dispatcher {
    std::mutex mutex;
    std::vector<Pending> items;
    // True from the moment a pump is posted until one finds the queue empty, which keeps a single
    // pump going per generation however many items are added.
    bool pumping = false;
};

Dispatcher& Queue() {
    static Dispatcher* dispatcher = new Dispatcher();
    return *dispatcher;
}

void Pump(int generation);

void PostPump(int generation) {
    Engine::MainThreadQueue::Instance().Post([generation] { Pump(generation); });
}

// Takes out the items that are due, runs them, then posts itself again if anything is left. Items
// added by a running callback are not in this batch, so they wait for the next pump even with a
// delay of zero.
void Pump(int generation) {
    // A pump posted before a Reset can still arrive afterwards; it must leave the new generation's
    // queue and "pumping" flag alone.
    if (generation != Current().generation) return;
    std::vector<Pending> due;
    {
        std::lock_guard lock(Queue().mutex);
        const double now = Engine::Time::unscaledTime();
        auto& items = Queue().items;
        // The stable partition keeps items in the order they were added, not the order they fall
        // due. ShowFullscreen depends on this: with "showSeconds" at 0, opened and closed are due
        // in the same pump and opened has to run first.
        const auto split = std::stable_partition(items.begin(), items.end(),
                                                 [now](const Pending& item) { return item.due <= now; });
        due.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(split));
        items.erase(items.begin(), split);
    }
    // The callbacks run without the lock because they may call After or Reset, which take the same
    // non-recursive mutex.
    for (Pending& item : due) {
        // A callback may have called Reset, in which case the rest of the batch belongs to the old
        // state and is dropped.
        if (generation != Current().generation) return;
        item.run();
    }
    // Checking for an empty queue and clearing "pumping" happen under one lock. Otherwise After
    // could add an item in between, see "pumping" still true, post nothing and leave the item
    // stranded.
    std::lock_guard lock(Queue().mutex);
    if (generation != Current().generation) return;
    if (Queue().items.empty())
        Queue().pumping = false;
    else
        PostPump(generation);
}

// Runs `run` on the main thread `seconds` from now, at the earliest on the next frame.
void After(double seconds, std::function<void()> run) {
    std::lock_guard lock(Queue().mutex);
    // Negative delays count as zero. An item added at time 10 with a delay of 2 runs in the first
    // pump whose frame time is 12 or more.
    Queue().items.push_back({Engine::Time::unscaledTime() + std::max(0.0, seconds), std::move(run)});
    if (!Queue().pumping) {
        Queue().pumping = true;
        PostPump(Current().generation);
    }
}

json Settings() {
    return StandInSettings::Section(IronSource::SettingsSection);
}

// Returns an empty object when the entry is missing or is not an object, so callers can look up
// keys without checking first and get their defaults.
json KindSettings(const AdKind& kind) {
    const json section = Settings();
    const auto at = section.find(kind.settingsKey);
    return at != section.end() && at->is_object() ? *at : json::object();
}

// Like Text and Flag below, falls back when the key is missing or holds another type, so a
// mistyped setting acts as if it were absent and does not throw.
double Number(const json& settings, const char* key, double fallback) {
    const auto at = settings.find(key);
    return at != settings.end() && at->is_number() ? at->get<double>() : fallback;
}

std::string Text(const json& settings, const char* key, const std::string& fallback) {
    const auto at = settings.find(key);
    return at != settings.end() && at->is_string() ? at->get<std::string>() : fallback;
}

bool Flag(const json& settings, const char* key, bool fallback) {
    const auto at = settings.find(key);
    return at != settings.end() && at->is_boolean() ? at->get<bool>() : fallback;
}

// Whether the next load of the kind fills: one entry of "fill" per load, the last one standing for
// every later load.
bool NextLoadFills(AdKind& kind, const json& settings) {
    const auto fill = settings.find("fill");
    // Counted before the early return, so loads made without a "fill" list also move the position
    // on.
    const std::size_t load = kind.loads++;
    if (fill == settings.end() || !fill->is_array() || fill->empty()) return true;
    // With ["nofill", "ok"], load 0 reads entry 0 and does not fill; load 1 reads entry 1 and
    // fills, and load 5 reads entry min(5, 1) = 1 and fills too. Only the text "nofill" stops a
    // fill.
    const json& entry = (*fill)[std::min(load, fill->size() - 1)];
    return !(entry.is_string() && entry.get<std::string>() == "nofill");
}

// Runs when a load starts, so the ad carries the segment name set at that moment, and a later
// setSegment does not alter it. The auction number is shared by all kinds and is used up by
// unfilled loads too: the first load of any kind gets "desktop-1", the next "desktop-2".
IronSourceAdInfo MakeAd(const AdKind& kind, const json& settings) {
    State& state = Current();
    IronSourceAdInfo ad;
    ad.auctionId = "desktop-" + std::to_string(++state.auctions);
    ad.adUnit = kind.adUnit;
    ad.country = "US";
    ad.segmentName = state.segmentName;
    ad.adNetwork = Text(settings, "network", "DesktopTestNetwork");
    ad.instanceName = Text(settings, "instanceName", "Desktop " + kind.settingsKey);
    ad.instanceId = "0";
    const auto revenue = settings.find("revenue");
    if (revenue != settings.end() && revenue->is_number()) ad.revenue = revenue->get<double>();
    ad.precision = "BID";
    return ad;
}

json AdArgs(const IronSourceAdInfo& ad) {
    // An ad without revenue is logged with null, which keeps it apart from an ad with revenue 0.
    return json::array({ad.adNetwork, ad.revenue ? json(*ad.revenue) : json()});
}

// Compares the placement exactly with the "cappedPlacements" entries and skips those that are not
// strings. No shows are counted; a placement is capped only by being listed.
bool IsCapped(const AdKind& kind, const std::string& placement) {
    const json settings = KindSettings(kind);
    const auto capped = settings.find("cappedPlacements");
    if (capped == settings.end() || !capped->is_array()) return false;
    return std::any_of(capped->begin(), capped->end(),
                       [&](const json& entry) { return entry.is_string() && entry.get<std::string>() == placement; });
}

// Loads one ad of the kind; `report` runs on the main thread with whether it filled.
void StartLoad(AdKind& kind, std::function<void(bool filled)> report) {
    State& state = Current();
    // One load per kind runs at a time. A request made meanwhile is dropped together with its
    // report, so its caller gets no event of its own.
    if (kind.loading) return;
    if (!state.initialized) {
        // Loads asked for before the start wait for it.
        state.loadsBeforeStart.push_back([&kind, report = std::move(report)]() mutable { StartLoad(kind, std::move(report)); });
        return;
    }
    const json settings = KindSettings(kind);
    kind.loading = true;
    const bool fills = NextLoadFills(kind, settings);
    IronSourceAdInfo ad = MakeAd(kind, settings);
    // Fill and ad are already decided; only the result waits. Holding "kind" by reference works
    // because it lives inside the State object, which is never freed and which Reset overwrites in
    // place.
    After(Number(settings, "loadDelaySeconds", 0), [&kind, fills, ad = std::move(ad), report = std::move(report)] {
        kind.loading = false;
        // Set before the report runs, so that event handlers asking whether an ad is ready, or
        // showing it straight away, see the new state.
        kind.ready = fills;
        if (fills) kind.ad = ad;
        report(fills);
    });
}

IronSourceError LoadError() {
    return {NoFillCode, "No fill"};
}

// A paid impression of the ad, raised on a worker thread.
void RaiseImpression(const IronSourceAdInfo& ad, const std::string& placement) {
    IronSourceImpressionData data;
    data.auctionId = ad.auctionId;
    data.adUnit = ad.adUnit;
    data.country = ad.country;
    data.segmentName = ad.segmentName;
    data.placement = placement;
    data.adNetwork = ad.adNetwork;
    data.instanceName = ad.instanceName;
    data.instanceId = ad.instanceId;
    data.revenue = ad.revenue;
    data.precision = ad.precision;
    // Logged on the calling thread, so its place among the other log entries does not depend on
    // when the worker runs.
    Record("onImpressionDataReadyEvent", json::array({ad.adUnit, placement, ad.adNetwork,
                                                      ad.revenue ? json(*ad.revenue) : json()}));
    // The data is captured by value, as the ad may be replaced before the worker gets to it.
    // Handlers run off the main thread, and State has no lock of its own.
    Engine::ThreadPool::Shared().Enqueue([data] { IronSourceEvents::onImpressionDataReadyEvent.Invoke(data); });
}

// Loads a rewarded ad without a request from the game and reports it with the available and
// unavailable events, not with the ready and load-failed events of loadRewardedVideo. An unfilled
// load is not retried here; a later show that fails for want of an ad starts the next one.
void LoadRewardedAutomatically() {
    StartLoad(Current().rewarded, [](bool filled) {
        if (filled) {
            Record("rewardedVideo.onAdAvailableEvent", AdArgs(Current().rewarded.ad));
            IronSourceRewardedVideoEvents::onAdAvailableEvent.Invoke(Current().rewarded.ad);
        } else {
            Record("rewardedVideo.onAdUnavailableEvent");
            IronSourceRewardedVideoEvents::onAdUnavailableEvent.Invoke();
        }
    });
}

// Shared life of a full-screen show: `failed`, or opened, the kind's success steps, the impression,
// an optional click, then after "showSeconds" `closed` with whether the outcome was "complete".
struct FullscreenSteps {
    std::function<void(const IronSourceError&, const IronSourceAdInfo&)> failed;
    std::function<void(const IronSourceAdInfo&)> opened;
    std::function<void(const IronSourceAdInfo&)> clicked;
    std::function<void(const IronSourceAdInfo&, bool complete)> closed;
};

// Decides the whole course of the show up front and reports it through After, so no step runs
// before this call has returned. The checks go in order: capped placement, no ad or screen taken,
// then the configured outcome.
void ShowFullscreen(AdKind& kind, const std::string& placement, FullscreenSteps steps) {
    State& state = Current();
    const json settings = KindSettings(kind);
    const std::string outcome = Text(settings, "showOutcome", "complete");
    // Comes before the ad is taken, so a capped show leaves a ready ad ready for another
    // placement.
    if (IsCapped(kind, placement)) {
        After(0, [failed = steps.failed, ad = kind.ad, placement] {
            failed({CappedCode, "Placement " + placement + " is capped"}, ad);
        });
        return;
    }
    // Also refuses while the other full-screen kind is showing; the loaded ad then stays ready,
    // and the event carries an empty ad.
    if (!kind.ready || !state.fullscreen.empty()) {
        After(0, [failed = steps.failed] { failed({ShowFailedCode, "Show Fail - No ads to show"}, {}); });
        return;
    }
    // The ad is used up from here on, even if the configured outcome is "fail"; the kind needs a
    // new load before its next show.
    kind.ready = false;
    const IronSourceAdInfo ad = kind.ad;
    if (outcome == "fail") {
        After(0, [failed = steps.failed, ad] { failed({ShowFailedCode, "Show Fail - the desktop ad could not be shown"}, ad); });
        return;
    }
    // Set at once and not when the ad opens, so a second show asked for in the same frame is
    // refused.
    state.fullscreen = kind.settingsKey;
    const bool click = Flag(settings, "click", false);
    After(0, [steps, ad, placement, click] {
        steps.opened(ad);
        RaiseImpression(ad, placement);
        if (click) steps.clicked(ad);
    });
    // Counted from the show call, not from the opened event. Any outcome other than "fail" gets
    // this far, but only "complete" passes true.
    After(Number(settings, "showSeconds", 0), [steps, ad, complete = outcome == "complete"] {
        // Cleared before the closed step, so a handler of the closed event can show the next ad
        // right away.
        Current().fullscreen.clear();
        steps.closed(ad, complete);
    });
}

} // namespace

std::string IronSourceAdInfo::ToString() const {
    // Missing revenue prints as nothing, giving "revenue=, precision=...", while 0.5 prints as
    // "revenue=0.5".
    std::string text = revenue ? json(*revenue).dump() : std::string();
    return "IronSourceAdInfo{auctionId='" + auctionId + "', adUnit='" + adUnit + "', country='" + country +
           "', ab='" + ab + "', segmentName='" + segmentName + "', adNetwork='" + adNetwork +
           "', instanceName='" + instanceName + "', instanceId='" + instanceId + "', revenue=" + text +
           ", precision='" + precision + "', encryptedCPM='" + encryptedCPM + "'}";
}

IronSourceAgent& IronSource::Agent() {
    static IronSourceAgent agent;
    return agent;
}

// Returns settings, loads and the queue to their starting values. The lock keeps After and Pump
// from seeing a half-reset dispatcher.
void IronSource::Reset() {
    std::lock_guard lock(Queue().mutex);
    // Worked out before the assignment, because a fresh State has generation 0 and old pumps would
    // otherwise match it again.
    const int generation = Current().generation + 1;
    Current() = State();
    Current().generation = generation;
    Queue().items.clear();
    Queue().pumping = false;
}

void IronSourceAgent::validateIntegration() {
    Record("validateIntegration");
}

void IronSourceAgent::launchTestSuite() {
    Record("launchTestSuite");
}

void IronSourceAgent::setManualLoadRewardedVideo(bool manual) {
    Record("setManualLoadRewardedVideo", json::array({manual}));
    Current().manualRewarded = manual;
}

void IronSourceAgent::setAdaptersDebug(bool enabled) {
    Record("setAdaptersDebug", json::array({enabled}));
}

void IronSourceAgent::setMetaData(const std::string& key, const std::string& value) {
    Record("setMetaData", json::array({key, value}));
    Current().metaData[key] = value;
}

void IronSourceAgent::setSegment(const IronSourceSegment& segment) {
    Record("setSegment", json::array({segment.segmentName}));
    Current().segmentName = segment.segmentName;
}

void IronSourceAgent::shouldTrackNetworkState(bool track) {
    Record("shouldTrackNetworkState", json::array({track}));
}

void IronSourceAgent::setUserId(const std::string& userId) {
    Record("setUserId", json::array({userId}));
    Current().userId = userId;
}

void IronSourceAgent::setConsent(bool consent) {
    Record("setConsent", json::array({consent}));
    Current().consent = consent;
}

void IronSourceAgent::init(const std::string& appKey) {
    Record("init", json::array({appKey}));
    State& state = Current();
    state.appKey = appKey;
    // A repeated init replaces the app key but starts nothing, so the completion event is raised
    // once until Reset.
    if (state.initCalled) return;
    state.initCalled = true;
    After(Number(Settings(), "initDelaySeconds", 0), [] {
        Current().initialized = true;
        Record("onSdkInitializationCompletedEvent");
        IronSourceEvents::onSdkInitializationCompletedEvent.Invoke();
        // The manual flag is read when the start completes, so setManualLoadRewardedVideo still
        // counts if called after init but before this point, even from the completion event's
        // handler.
        if (!Current().manualRewarded) LoadRewardedAutomatically();
        // The list is emptied before its entries run. If the same kind was asked for several
        // times, the first entry starts the load and the others find it under way and are dropped.
        for (auto& load : std::exchange(Current().loadsBeforeStart, {})) load();
    });
}

void IronSourceAgent::loadInterstitial() {
    Record("loadInterstitial");
    AdKind& kind = Current().interstitial;
    // An ad that is already loaded is reported again without a new load, so no "fill" entry is
    // used up; the event still comes later, as it does for a real load.
    if (kind.ready) {
        After(0, [] {
            Record("interstitial.onAdReadyEvent", AdArgs(Current().interstitial.ad));
            IronSourceInterstitialEvents::onAdReadyEvent.Invoke(Current().interstitial.ad);
        });
        return;
    }
    StartLoad(kind, [](bool filled) {
        if (filled) {
            Record("interstitial.onAdReadyEvent", AdArgs(Current().interstitial.ad));
            IronSourceInterstitialEvents::onAdReadyEvent.Invoke(Current().interstitial.ad);
        } else {
            const IronSourceError error = LoadError();
            Record("interstitial.onAdLoadFailedEvent", json::array({error.code, error.description}));
            IronSourceInterstitialEvents::onAdLoadFailedEvent.Invoke(error);
        }
    });
}

void IronSourceAgent::showInterstitial(const std::string& placement) {
    Record("showInterstitial", json::array({placement}));
    FullscreenSteps steps;
    steps.failed = [](const IronSourceError& error, const IronSourceAdInfo& ad) {
        Record("interstitial.onAdShowFailedEvent", json::array({error.code, error.description}));
        IronSourceInterstitialEvents::onAdShowFailedEvent.Invoke(error, ad);
    };
    // Handlers see opened, then show-succeeded; ShowFullscreen raises the impression and any click
    // after both.
    steps.opened = [](const IronSourceAdInfo& ad) {
        Record("interstitial.onAdOpenedEvent", AdArgs(ad));
        IronSourceInterstitialEvents::onAdOpenedEvent.Invoke(ad);
        IronSourceInterstitialEvents::onAdShowSucceededEvent.Invoke(ad);
    };
    steps.clicked = [](const IronSourceAdInfo& ad) {
        Record("interstitial.onAdClickedEvent", AdArgs(ad));
        IronSourceInterstitialEvents::onAdClickedEvent.Invoke(ad);
    };
    steps.closed = [](const IronSourceAdInfo& ad, bool) {
        Record("interstitial.onAdClosedEvent", AdArgs(ad));
        IronSourceInterstitialEvents::onAdClosedEvent.Invoke(ad);
    };
    ShowFullscreen(Current().interstitial, placement, std::move(steps));
}

bool IronSourceAgent::isInterstitialReady() const {
    // Turns false as soon as a show takes the ad, before the opened event, and stays false until
    // another load fills.
    return Current().interstitial.ready;
}

bool IronSourceAgent::isInterstitialPlacementCapped(const std::string& placement) const {
    return IsCapped(Current().interstitial, placement);
}

// Unlike loadInterstitial, this starts a new load even if an ad is ready, and the result then
// decides whether the kind remains ready.
void IronSourceAgent::loadRewardedVideo() {
    Record("loadRewardedVideo");
    StartLoad(Current().rewarded, [](bool filled) {
        if (filled) {
            Record("rewardedVideo.onAdReadyEvent", AdArgs(Current().rewarded.ad));
            IronSourceRewardedVideoEvents::onAdReadyEvent.Invoke(Current().rewarded.ad);
        } else {
            const IronSourceError error = LoadError();
            Record("rewardedVideo.onAdLoadFailedEvent", json::array({error.code, error.description}));
            IronSourceRewardedVideoEvents::onAdLoadFailedEvent.Invoke(error);
        }
    });
}

void IronSourceAgent::showRewardedVideo(const std::string& placement) {
    Record("showRewardedVideo", json::array({placement}));
    // The reward is fixed when the show is called and copied into the click and close steps, so
    // both report the same placement.
    const IronSourcePlacement reward{placement, "Virtual Item", 1};
    FullscreenSteps steps;
    steps.failed = [](const IronSourceError& error, const IronSourceAdInfo& ad) {
        Record("rewardedVideo.onAdShowFailedEvent", json::array({error.code, error.description}));
        IronSourceRewardedVideoEvents::onAdShowFailedEvent.Invoke(error, ad);
        // Reloads only if no ad is left. After a capped or blocked show the ad is still ready, and
        // loading again would replace it needlessly.
        if (!Current().manualRewarded && !Current().rewarded.ready) LoadRewardedAutomatically();
    };
    steps.opened = [](const IronSourceAdInfo& ad) {
        Record("rewardedVideo.onAdOpenedEvent", AdArgs(ad));
        IronSourceRewardedVideoEvents::onAdOpenedEvent.Invoke(ad);
    };
    steps.clicked = [reward](const IronSourceAdInfo& ad) {
        Record("rewardedVideo.onAdClickedEvent", AdArgs(ad));
        IronSourceRewardedVideoEvents::onAdClickedEvent.Invoke(reward, ad);
    };
    steps.closed = [reward](const IronSourceAdInfo& ad, bool complete) {
        // The reward comes before the closed event and only for a show that ran to completion.
        if (complete) {
            Record("rewardedVideo.onAdRewardedEvent", json::array({reward.placementName, reward.rewardName, reward.rewardAmount}));
            IronSourceRewardedVideoEvents::onAdRewardedEvent.Invoke(reward, ad);
        }
        Record("rewardedVideo.onAdClosedEvent", AdArgs(ad));
        IronSourceRewardedVideoEvents::onAdClosedEvent.Invoke(ad);
        // The show used up the ad, so automatic mode fetches the next one here; in manual mode the
        // game has to call loadRewardedVideo.
        if (!Current().manualRewarded) LoadRewardedAutomatically();
    };
    ShowFullscreen(Current().rewarded, placement, std::move(steps));
}

bool IronSourceAgent::isRewardedVideoAvailable() const {
    return Current().rewarded.ready;
}

bool IronSourceAgent::isRewardedVideoPlacementCapped(const std::string& placement) const {
    return IsCapped(Current().rewarded, placement);
}

void IronSourceAgent::loadBanner(IronSourceBannerSize size, IronSourceBannerPosition position, const std::string& placement) {
    // Indexed by the numeric value of the size, so the order must match that of the enum.
    static constexpr const char* sizes[] = {"BANNER", "LARGE", "RECTANGLE", "SMART"};
    Record("loadBanner", json::array({sizes[static_cast<int>(size)],
                                      position == IronSourceBannerPosition::TOP ? "TOP" : "BOTTOM", placement}));
    // Kept for displayBanner, which passes it to the impression. It is replaced by each call, even
    // when a load is already under way.
    Current().bannerPlacement = placement;
    StartLoad(Current().banner, [](bool filled) {
        State& state = Current();
        if (filled) {
            // A filled banner is only loaded, not shown; displayBanner has to follow. An unfilled
            // load leaves this flag and the previous ad as they were.
            state.bannerLoaded = true;
            Record("banner.onAdLoadedEvent", AdArgs(state.banner.ad));
            IronSourceBannerEvents::onAdLoadedEvent.Invoke(state.banner.ad);
        } else {
            const IronSourceError error = LoadError();
            Record("banner.onAdLoadFailedEvent", json::array({error.code, error.description}));
            IronSourceBannerEvents::onAdLoadFailedEvent.Invoke(error);
        }
    });
}

void IronSourceAgent::displayBanner() {
    Record("displayBanner");
    State& state = Current();
    // Without a loaded banner nothing happens, and a banner already visible raises no second
    // impression. Hiding and displaying it again does raise another one.
    if (!state.bannerLoaded || state.bannerVisible) return;
    state.bannerVisible = true;
    RaiseImpression(state.banner.ad, state.bannerPlacement);
    if (Flag(KindSettings(state.banner), "click", false)) {
        After(0, [] {
            // The click comes a frame later, and the banner may have been hidden or destroyed by
            // then.
            if (!Current().bannerVisible) return;
            Record("banner.onAdClickedEvent", AdArgs(Current().banner.ad));
            IronSourceBannerEvents::onAdClickedEvent.Invoke(Current().banner.ad);
        });
    }
}

void IronSourceAgent::hideBanner() {
    Record("hideBanner");
    // The banner stays loaded, so displayBanner can bring it back without a new load.
    Current().bannerVisible = false;
}

void IronSourceAgent::destroyBanner() {
    Record("destroyBanner");
    State& state = Current();
    // Clearing the loaded flag is what sets this apart from hiding: displayBanner does nothing
    // until another loadBanner fills.
    state.bannerLoaded = false;
    state.bannerVisible = false;
    state.banner.ready = false;
}

std::optional<std::string> IronSourceAgent::MetaData(const std::string& key) const {
    const auto at = Current().metaData.find(key);
    if (at == Current().metaData.end()) return std::nullopt;
    return at->second;
}

// Empty until setConsent is called, so "never asked" can be told apart from a refusal.
std::optional<bool> IronSourceAgent::Consent() const {
    return Current().consent;
}

// Refers to the string inside the shared state, so a held reference shows later setUserId calls
// and Reset; copy it to keep a value.
const std::string& IronSourceAgent::UserId() const {
    return Current().userId;
}

const std::string& IronSourceAgent::SegmentName() const {
    return Current().segmentName;
}

bool IronSourceAgent::IsInitialized() const {
    return Current().initialized;
}

bool IronSourceAgent::IsManualRewardedLoading() const {
    return Current().manualRewarded;
}

std::string_view IronSourceAgent::FullscreenAdKind() const {
    // The view points into the shared state, so use it before the next show, close or Reset
    // changes the string. It is empty when nothing is on screen.
    return Current().fullscreen;
}

bool IronSourceAgent::IsBannerVisible() const {
    return Current().bannerVisible;
}

} // namespace Sdk::Mediation
