/*
 * Turns purchases into a stored lifetime sum and into events for the thresholds that sum passes.
 * The two calculators watch the same LifetimeRevenue, each with its own list, one for the
 * attribution service and one for the Facebook service. SetConfiguration may swap the lists for
 * remote ones; TrackPurchase raises the sum first and then lets both calculators report. Threshold
 * events that are sent also go into the event history.
 */
#include "framework/business/IapRevenueTracking.h"

#include "framework/analytics/facebook/IFacebookService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/business/RevenueText.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>
#include <cmath>

namespace Vantrel::BusinessLogic {

namespace {

using Configuration::BusinessLogicConfigNode;
using Configuration::ThresholdCalculatorConfiguration;

// Shares ownership of the whole node while pointing at one field, so the field stays valid as long
// as a calculator holds it, and changes made through the node are seen. The node must not be null.
std::shared_ptr<ThresholdCalculatorConfiguration> Record(const std::shared_ptr<BusinessLogicConfigNode>& node,
                                                         ThresholdCalculatorConfiguration BusinessLogicConfigNode::*field) {
    return std::shared_ptr<ThresholdCalculatorConfiguration>(node, &((*node).*field));
}

std::shared_ptr<BusinessLogicConfigNode> OrDefault(const std::shared_ptr<BusinessLogicConfigNode>& node) {
    return node ? node : std::make_shared<BusinessLogicConfigNode>();
}

} // namespace

// The sum is declared before the calculators because they keep a reference to it and read it while
// being constructed. Thresholds passed in earlier runs are skipped there and raise no event again.
IapRevenueTracking::IapRevenueTracking(const std::shared_ptr<BusinessLogicConfigNode>& node)
    : _eventHistory(std::make_shared<EventHistory>("IapRevenueTracking")), _lifetimeRevenue(std::string(PrefsKey)),
      _mmpThresholdCalculator(_lifetimeRevenue, Record(OrDefault(node), &BusinessLogicConfigNode::mmpIapRevenueThresholds)),
      _facebookThresholdCalculator(_lifetimeRevenue,
                                   Record(OrDefault(node), &BusinessLogicConfigNode::facebookIapRevenueThresholds)) {
    _facebookService = CoreSeam::GetService<Facebook::IFacebookService>();
    _attributionService = CoreSeam::GetService<Attribution::IAttributionService>();
}

void IapRevenueTracking::SetConfiguration(const BusinessLogicConfigNode& node, const Firebase::RemoteConfigValues* remote) {
    if (!node.importFirebaseConfig) return;
    ReadThresholdList(remote, "IAP_REVENUE_FB_THRESHOLD_LIST", _facebookThresholdCalculator);
    ReadThresholdList(remote, "IAP_REVENUE_MMP_THRESHOLD_LIST", _mmpThresholdCalculator);
}

void IapRevenueTracking::ReadThresholdList(const Firebase::RemoteConfigValues* remote, std::string_view key,
                                           ThresholdCalculator& calculator) {
    if (!remote) return;
    const auto found = remote->find(key);
    // Without the key the calculator keeps its present list.
    if (found == remote->end()) return;
    auto configuration = std::make_shared<ThresholdCalculatorConfiguration>();
    // Walking reports from index 1 on, so the leading 0 takes the place that raises no event. The
    // text "10, x, 5" gives {0, 5, 10}.
    configuration->thresholds = {0.0f};
    for (const std::string& piece : RevenueText::SplitList(found->second)) {
        const std::optional<float> threshold = RevenueText::ParseFloat(piece);
        if (threshold && *threshold > 0.0f && std::isfinite(*threshold)) configuration->thresholds.push_back(*threshold);
    }
    // Walking stops at the first threshold not reached, so the list must rise.
    std::stable_sort(configuration->thresholds.begin(), configuration->thresholds.end());
    // A remote list turns events on, whatever the replaced configuration said.
    configuration->eventsEnabled = true;
    calculator.UpdateConfiguration(std::move(configuration));
}

void IapRevenueTracking::TrackPurchase(const InAppPurchases::PurchaseRecord& purchase) {
    const std::optional<double> cost = RevenueText::ParseDouble(purchase.baseCost);
    // An unreadable cost leaves the sum as it was, but the purchase event below is still sent. An
    // infinite or NaN cost would spoil the sum, which would then read back as 0 at the next load.
    if (cost && std::isfinite(*cost)) _lifetimeRevenue.Increase(*cost);
    if (_facebookService) _facebookService->LogEvent("custom_iap_fb_sdk");
    // Must follow the increase, as the calculators compare against the new sum.
    _mmpThresholdCalculator.CalculateThreshold([this](float threshold) {
        // The calculator has already moved past this threshold, so without the service it is
        // skipped for this run and not logged.
        if (!_attributionService) return;
        const std::string name = "iap_revenue_over_" + ThresholdToStringAcceptableAsEventName(threshold) + "_mmp";
        _attributionService->SendEvent(name);
        _eventHistory->AddToHistory(name);
    });
    _facebookThresholdCalculator.CalculateThreshold([this](float threshold) {
        if (!_facebookService) return;
        const std::string name = "iap_revenue_over_" + ThresholdToStringAcceptableAsEventName(threshold) + "_fb";
        _facebookService->LogEvent(name);
        _eventHistory->AddToHistory(name);
    });
}

void IapRevenueTracking::TrackCustomPurchase(double, const std::string&, const std::string&) {
    if (!_facebookService) return;
    _facebookService->LogEvent("custom_iap_fb_sdk");
    _eventHistory->AddToHistory("custom_iap_fb_sdk");
}

// 4.99f becomes "4.990" and then "4_990"; 5 becomes "5.000" and then "5". Thresholds that agree to
// three decimals share one name.
std::string IapRevenueTracking::ThresholdToStringAcceptableAsEventName(float threshold) {
    const std::string text = RevenueText::Fixed(static_cast<double>(threshold), 3);
    const std::size_t point = text.find('.');
    if (point == std::string::npos) return text;
    const std::string decimals = text.substr(point + 1);
    if (decimals == "000") return text.substr(0, point);
    return text.substr(0, point) + "_" + decimals;
}

} // namespace Vantrel::BusinessLogic
