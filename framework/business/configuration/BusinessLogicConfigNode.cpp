/*
 * Registers the threshold record and the config node with the engine's reflection by name and
 * field, and repairs the threshold lists. The node's Validate runs from its OnDeserialization and
 * passes each of the five lists to the record's own Validate.
 */
#include "framework/business/configuration/BusinessLogicConfigNode.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Vantrel::BusinessLogic::Configuration {

ENGINE_REFLECT(ThresholdCalculatorConfiguration, "Vantrel.BusinessLogic.Configuration.ThresholdCalculatorConfiguration",
               FIELD(thresholds), FIELD(eventsEnabled));
ENGINE_REFLECT_BASES(BusinessLogicConfigNode, "Vantrel.BusinessLogic.Configuration.BusinessLogicConfigNode",
                     BASES(Config::ConfigNode), FIELD(importFirebaseConfig), FIELD(facebookMediationClickedEvents),
                     FIELD(mmpMediationClickedEvents), FIELD(facebookCrossPromotionClickedEvents),
                     FIELD(mmpCrossPromotionClickedEvents), FIELD(firebaseAdRevenueThresholds),
                     FIELD(mmpAdRevenueThresholds), FIELD(facebookAdRevenueThresholds), FIELD(mmpIapRevenueThresholds),
                     FIELD(facebookIapRevenueThresholds), FIELD(debugMode));

bool ThresholdCalculatorConfiguration::Validate() {
    // The copy is what the result is judged by: {0.5, 0.1} becomes {0, 0.1, 0.5} and gives true,
    // {0, 1} stays as it is and gives false, and an empty list becomes {0}.
    const std::vector<float> before = thresholds;
    std::stable_sort(thresholds.begin(), thresholds.end());
    if (thresholds.empty() || thresholds.front() != 0.0f) thresholds.insert(thresholds.begin(), 0.0f);
    return thresholds != before;
}

bool BusinessLogicConfigNode::Validate() {
    firebaseAdRevenueThresholds.Validate();
    mmpAdRevenueThresholds.Validate();
    facebookAdRevenueThresholds.Validate();
    mmpIapRevenueThresholds.Validate();
    facebookIapRevenueThresholds.Validate();
    return ConfigNode::Validate();
}

} // namespace Vantrel::BusinessLogic::Configuration
