/*
 * Sends each ad impression to Firebase and attribution and turns its revenue into threshold
 * events. TrackAdImpression moves the revenue part to the main thread, where
 * SendEventsWithAdRevenue raises the lifetime sum before running the three calculators built on it
 * and then the dynamic event. SetConfiguration fills the source lists and dynamic settings from
 * remote config. The lists gate the attribution and Facebook threshold events, but not those of
 * Firebase, and are matched against the ad source held in the preference store. A service may be
 * null, in which case its events are skipped.
 */
#include "framework/business/AdImpressionTracking.h"

#include "engine/io/PreferenceStore.h"
#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/business/RevenueText.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <cmath>
#include <utility>

namespace Vantrel::BusinessLogic {

namespace {

using Attribution::AdRevenueMediation;
using Configuration::ThresholdCalculatorConfiguration;

constexpr const char* ClassName = "AdImpressionTracking";

// A record of the node, kept alive by the node.
std::shared_ptr<ThresholdCalculatorConfiguration> Record(const std::shared_ptr<Configuration::BusinessLogicConfigNode>& node,
                                                         ThresholdCalculatorConfiguration Configuration::BusinessLogicConfigNode::*field) {
    // The aliasing constructor points at the record but shares ownership of the whole node, so a
    // calculator holding it keeps the node alive. The node is dereferenced here and must not be
    // null.
    return std::shared_ptr<ThresholdCalculatorConfiguration>(node, &((*node).*field));
}

const char* MediationName(AdRevenueMediation mediation) {
    switch (mediation) {
    case AdRevenueMediation::LevelPlay: return "LevelPlay";
    case AdRevenueMediation::AppLovinMax: return "AppLovinMax";
    case AdRevenueMediation::Custom: return "Custom";
    case AdRevenueMediation::Direct: return "Direct";
    case AdRevenueMediation::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, such as one cast from the integer 9.
    return "Custom";
}

void FillSet(std::set<std::string>& set, const Firebase::RemoteConfigValues* remote, std::string_view key) {
    // Clearing comes before the early returns, so a null remote or a missing key leaves an empty
    // set instead of the previous list. An empty whitelist lets through each source that is not
    // blacklisted.
    set.clear();
    if (!remote) return;
    const auto found = remote->find(key);
    if (found == remote->end()) return;
    for (std::string& piece : RevenueText::SplitList(found->second)) set.insert(std::move(piece));
}

bool FlagIsTrue(const Firebase::RemoteConfigValues& remote, std::string_view key) {
    const auto found = remote.find(key);
    // A missing key counts as false.
    return found != remote.end() && RevenueText::IsTrue(found->second);
}

// "0.1" → "0_1": the float's shortest text with its decimal point made a name character.
std::string NameText(float threshold) {
    // Firebase event names allow only letters, digits and underscores, so the point can't stay.
    std::string text = RevenueText::Shortest(threshold);
    for (char& c : text)
        if (c == '.') c = '_';
    return text;
}

// "ad_revenue_0_10_usd".
std::string SocialName(float threshold) {
    // Two decimals are fixed, so thresholds that differ only beyond them share a name: 0.101 and
    // 0.104 both give "ad_revenue_0_10_usd".
    std::string text = RevenueText::Fixed(static_cast<double>(threshold), 2);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text[point] = '_';
    return "ad_revenue_" + text + "_usd";
}

} // namespace

// A null node is replaced by a default one because Record dereferences it. Members are built in
// their declared order, so _node and _lifetimeRevenue must stay declared before the calculators
// that take them.
AdImpressionTracking::AdImpressionTracking(std::shared_ptr<Configuration::BusinessLogicConfigNode> node)
    : _node(node ? std::move(node) : std::make_shared<Configuration::BusinessLogicConfigNode>()),
      _eventHistory(std::make_shared<EventHistory>(ClassName)), _lifetimeRevenue(std::string(PrefsKey)),
      _firebaseThresholdCalculator(_lifetimeRevenue, Record(_node, &Configuration::BusinessLogicConfigNode::firebaseAdRevenueThresholds)),
      _mmpThresholdCalculator(_lifetimeRevenue, Record(_node, &Configuration::BusinessLogicConfigNode::mmpAdRevenueThresholds)),
      _facebookThresholdCalculator(_lifetimeRevenue,
                                   Record(_node, &Configuration::BusinessLogicConfigNode::facebookAdRevenueThresholds)) {
    _dynamicAdRevenueThreshold = DefaultDynamicThreshold;
    // An install already at or over the threshold starts as reached and sends no dynamic event for
    // it: with a sum of 0.08, 0.05 <= 0.08 holds.
    _dynamicAdRevenueReached = DefaultDynamicThreshold <= _lifetimeRevenue.Revenue();
    _attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
    _firebaseService = CoreSeam::GetService<Firebase::IFirebaseService>();
    _facebookService = CoreSeam::GetService<Facebook::IFacebookService>();
}

void AdImpressionTracking::TrackAdImpression(const Advertisements::IAdImpressionInfo& info) {
    // Copied out first, because the queued task may run after the caller's info is gone.
    const double revenue = info.Revenue();
    if (Utility::ThreadUtility::IsMainThread()) {
        SendEventsWithAdRevenue(revenue);
    } else {
        // The weak pointer lets this object be destroyed before the task runs; that revenue is
        // then not summed. It locks only when the object is owned by a shared_ptr.
        Utility::ThreadUtility::ExecuteOnMainThread([weak = weak_from_this(), revenue] {
            if (auto self = weak.lock()) self->SendEventsWithAdRevenue(revenue);
        });
    }
    const bool levelPlay = info.Mediation() == "LevelPlay";
    Firebase::FirebaseEventParameters parameters;
    parameters.Set("ad_platform", levelPlay ? "ironSource" : "appLovinMAX")
        .Set("ad_source", info.AdNetwork())
        .Set("ad_format", info.AdFormat())
        .Set("ad_unit_name", info.Placement())
        .Set("currency", "USD")
        .Set("value", revenue);
    if (_firebaseService) _firebaseService->LogEvent("ad_impression", parameters);
    // Mediation text other than "LevelPlay" and "AlMAX" stays Custom for attribution.
    AdRevenueMediation mediation = AdRevenueMediation::Custom;
    if (levelPlay)
        mediation = AdRevenueMediation::LevelPlay;
    else if (info.Mediation() == "AlMAX")
        mediation = AdRevenueMediation::AppLovinMax;
    if (_attributionService)
        _attributionService->LogAdRevenue(info.AdNetwork(), mediation, revenue, "USD", {{"ad_unit", info.AdFormat()}});
    if (_firebaseService || _attributionService)
        _eventHistory->AddToHistory("ad impression :" + info.AdFormat() + " revenue " + RevenueText::Shortest(revenue) +
                                    " (" + MediationName(mediation) + "/" + info.AdNetwork() + ") ");
}

void AdImpressionTracking::SendEventsWithAdRevenue(double revenue) {
    // One revenue that is no finite positive amount would stop every later threshold of the install.
    if (!std::isfinite(revenue) || revenue < 0.0) {
        Log::WarningFormat("{0} :: {1} :: Ignoring ad revenue {2}", ClassName, "SendEventsWithAdRevenue",
                           RevenueText::Shortest(revenue));
        return;
    }
    // Zero passes the check above. The sum is raised before the threshold steps so that this
    // impression counts towards them.
    _lifetimeRevenue.Increase(revenue);
    _firebaseThresholdCalculator.CalculateThreshold([this](float threshold) {
        if (!_firebaseService) return;
        _eventHistory->AddToHistory("firebase: ad_revenue_over_" + RevenueText::Shortest(threshold));
        _firebaseService->LogEventOnce("ad_revenue_over_" + NameText(threshold));
    });
    _mmpThresholdCalculator.CalculateThreshold([this](float threshold) {
        // The lists are tested inside the callback, for each threshold as it is reported, so the
        // source stored at that moment decides.
        if (!IsMmpWhitelisted() || !_attributionService) return;
        _attributionService->SendEvent("ad_revenue_over_" + NameText(threshold));
        _eventHistory->AddToHistory("ad_revenue_over_" + RevenueText::Shortest(threshold));
    });
    _facebookThresholdCalculator.CalculateThreshold([this](float threshold) {
        if (!IsFbWhitelisted() || !_facebookService) return;
        const std::string name = SocialName(threshold);
        _facebookService->LogEvent(name);
        _eventHistory->AddToHistory(name);
    });
    SendDynamicAdRevenueEvent();
}

// The blacklist wins over the whitelist, and names must match exactly. With whitelist {a, b} and
// blacklist {b}, a is allowed while b and c are refused; with both empty, each source is allowed.
// Until a source is stored it counts as "unknown", which a list can name too.
bool AdImpressionTracking::IsWhitelisted(const char* operation, const std::set<std::string>& whitelist,
                                         const std::set<std::string>& blacklist) {
    const std::string source = Engine::PreferenceStore::Default().HasKey(AdSourceKey)
                                   ? Engine::PreferenceStore::Default().GetString(AdSourceKey)
                                   : std::string("unknown");
    bool allowed = true;
    if (blacklist.contains(source))
        allowed = false;
    else if (!whitelist.empty())
        allowed = whitelist.contains(source);
    Log::InfoFormat("{0} :: {1} :: source=>{2} :: isWhitelisted=>{3}", ClassName, operation, source, allowed);
    return allowed;
}

bool AdImpressionTracking::IsFbWhitelisted() const {
    return IsWhitelisted("IsFbWhitelisted", _facebookWhitelist, _facebookBlacklist);
}

bool AdImpressionTracking::IsMmpWhitelisted() const {
    return IsWhitelisted("IsMmpWhitelisted", _mmpWhitelist, _mmpBlacklist);
}

void AdImpressionTracking::SetConfiguration(const Configuration::BusinessLogicConfigNode& node,
                                            const Firebase::RemoteConfigValues* remote) {
    // With the import off, the lists and dynamic settings keep their current values. With it on
    // and a null remote, the lists are emptied but the dynamic settings stay.
    if (!node.importFirebaseConfig) return;
    FillSet(_facebookWhitelist, remote, "FB_REVENUE_WHITELIST");
    FillSet(_facebookBlacklist, remote, "FB_REVENUE_BLACKLIST");
    FillSet(_mmpWhitelist, remote, "AF_REVENUE_WHITELIST");
    FillSet(_mmpBlacklist, remote, "AF_REVENUE_BLACKLIST");
    PrepareDynamicAdRevenue(remote);
    // This only switches the events on; a later configuration without the flag doesn't switch them
    // off here.
    if (remote && FlagIsTrue(*remote, "AF_TRACKING_IMPRESSION")) _mmpThresholdCalculator.SetEventsEnabled(true);
}

void AdImpressionTracking::PrepareDynamicAdRevenue(const Firebase::RemoteConfigValues* remote) {
    if (!remote) return;
    // Both flags can only be raised here, so a later remote value that reads as false leaves them
    // set.
    if (FlagIsTrue(*remote, "AD_REVENUE_DYNAMIC_FB")) _dynamicAdRevenueFacebook = true;
    if (FlagIsTrue(*remote, "AD_REVENUE_DYNAMIC_MMP")) _dynamicAdRevenueMmp = true;
    if (!_dynamicAdRevenueFacebook && !_dynamicAdRevenueMmp) return;
    // Text that is no number falls back to 0.05, while an absent key keeps the current threshold.
    if (const auto found = remote->find("AD_REVENUE_DYNAMIC_THRESHOLD"); found != remote->end())
        _dynamicAdRevenueThreshold = RevenueText::ParseDouble(found->second).value_or(DefaultDynamicThreshold);
    // Judged afresh against the new threshold. With a sum of 0.30, a threshold of 0.20 counts as
    // reached and sends nothing, while 0.50 leaves the event due once the sum gets there.
    _dynamicAdRevenueReached = _dynamicAdRevenueThreshold <= _lifetimeRevenue.Revenue();
}

void AdImpressionTracking::SendDynamicAdRevenueEvent() {
    if (_dynamicAdRevenueReached || (!_dynamicAdRevenueFacebook && !_dynamicAdRevenueMmp)) return;
    if (_lifetimeRevenue.Revenue() < _dynamicAdRevenueThreshold) return;
    // Set before sending, and also when no service is present, so later impressions stop at the
    // first check. With a threshold of 0.5, a sum going from 0.4 to 0.6 sends the event, and one
    // of 0.7 doesn't repeat it.
    _dynamicAdRevenueReached = true;
    if (_dynamicAdRevenueFacebook && _facebookService) {
        _facebookService->LogEvent("ad_revenue_dynamic_fb");
        _eventHistory->AddToHistory("ad_revenue_dynamic_fb");
    }
    if (_dynamicAdRevenueMmp && _attributionService) {
        _attributionService->SendEvent("ad_revenue_dynamic_mmp");
        _eventHistory->AddToHistory("ad_revenue_dynamic_mmp");
    }
}

} // namespace Vantrel::BusinessLogic
