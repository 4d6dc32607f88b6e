#pragma once

#include "framework/business/configuration/BusinessLogicConfigNode.h"

#include <functional>
#include <memory>

namespace Vantrel::BusinessLogic {

class LifetimeRevenue;

// Walks one list of thresholds over a revenue sum: which have been passed, and which an increase of
// the sum has just passed. A threshold counts as reached when the sum is at least the threshold widened
// to double, so a sum of exactly 0.1 has not reached the float 0.1.
class ThresholdCalculator {
public:
    using Callback = std::function<void(float threshold)>;

    // The configuration is shared: a change of its events switch is seen by its owner.
    ThresholdCalculator(const LifetimeRevenue& revenue,
                        std::shared_ptr<Configuration::ThresholdCalculatorConfiguration> configuration);

    // Advances the index over every threshold already reached, so none of them raises an event.
    void CalculateActualThreshold();
    // Advances over each newly reached threshold and, while events are on, calls back with it.
    void CalculateThreshold(const Callback& callback);

    float ActualThreshold() const;
    int ActualThresholdIndex() const { return _actualThresholdIndex; }
    bool EventsEnabled() const { return _configuration->eventsEnabled; }
    void SetEventsEnabled(bool enabled) { _configuration->eventsEnabled = enabled; }
    const Configuration::ThresholdCalculatorConfiguration& ConfigurationRecord() const { return *_configuration; }
    // Replaces the configuration, then recomputes the index.
    void UpdateConfiguration(std::shared_ptr<Configuration::ThresholdCalculatorConfiguration> configuration);

private:
    bool Reached(std::size_t index) const;

    const LifetimeRevenue& _lifetimeRevenue;
    std::shared_ptr<Configuration::ThresholdCalculatorConfiguration> _configuration;
    int _actualThresholdIndex = 0;
};

} // namespace Vantrel::BusinessLogic
