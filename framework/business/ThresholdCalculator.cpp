/*
 * Keeps the index of the last threshold reached and moves it forward as the watched sum grows.
 * Construction and a new configuration move it silently, while CalculateThreshold reports each
 * step. Walking ends at the first threshold not reached, so lists must be in rising order.
 */
#include "framework/business/ThresholdCalculator.h"

#include "framework/business/LifetimeRevenue.h"

#include <utility>

namespace Vantrel::BusinessLogic {

ThresholdCalculator::ThresholdCalculator(const LifetimeRevenue& revenue,
                                         std::shared_ptr<Configuration::ThresholdCalculatorConfiguration> configuration)
    : _lifetimeRevenue(revenue), _configuration(std::move(configuration)) {
    // With a default record in place of null, the other methods can use _configuration unchecked.
    if (!_configuration) _configuration = std::make_shared<Configuration::ThresholdCalculatorConfiguration>();
    CalculateActualThreshold();
}

bool ThresholdCalculator::Reached(std::size_t index) const {
    // The index is not checked, so callers keep it within the list.
    return _lifetimeRevenue.Revenue() >= static_cast<double>(_configuration->thresholds[index]);
}

void ThresholdCalculator::CalculateActualThreshold() {
    const auto& thresholds = _configuration->thresholds;
    for (std::size_t index = 0; index < thresholds.size(); ++index) {
        if (!Reached(index)) break;
        _actualThresholdIndex = static_cast<int>(index);
    }
}

void ThresholdCalculator::CalculateThreshold(const Callback& callback) {
    const auto& thresholds = _configuration->thresholds;
    // With {0, 5, 10, 20}, index 0 and a sum of 12, this reports 5 and 10 and stops at index 2.
    for (std::size_t index = static_cast<std::size_t>(_actualThresholdIndex) + 1; index < thresholds.size(); ++index) {
        if (!Reached(index)) break;
        // Moves on even while events are off, so turning them on later does not report old
        // thresholds.
        _actualThresholdIndex = static_cast<int>(index);
        if (callback && _configuration->eventsEnabled) callback(thresholds[index]);
    }
}

float ThresholdCalculator::ActualThreshold() const {
    const auto& thresholds = _configuration->thresholds;
    if (thresholds.empty() || static_cast<std::size_t>(_actualThresholdIndex) >= thresholds.size()) return 0.0f;
    return thresholds[static_cast<std::size_t>(_actualThresholdIndex)];
}

void ThresholdCalculator::UpdateConfiguration(std::shared_ptr<Configuration::ThresholdCalculatorConfiguration> configuration) {
    if (configuration) _configuration = std::move(configuration);
    CalculateActualThreshold();
}

} // namespace Vantrel::BusinessLogic
