#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::BusinessLogic::Configuration {

// One list of lifetime-revenue thresholds and whether passing one raises an event. The first entry is
// a floor that never raises one.
struct ThresholdCalculatorConfiguration {
    std::vector<float> thresholds;
    bool eventsEnabled = true;

    // Sorts the thresholds ascending and puts the floor 0 first when the list lacks it; true when that
    // changed the list.
    bool Validate();
};

// The "businessLogic" section: the switches of revenue and click tracking and the five threshold lists.
// The trackers keep references to the threshold records, so a change made through one of them (a remote
// switch) is seen by the node in memory.
class BusinessLogicConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "businessLogic";
    static constexpr std::string_view DefaultNodeFileName = "Business Logic Config Node";

    bool importFirebaseConfig = true;
    bool facebookMediationClickedEvents = false;
    bool mmpMediationClickedEvents = false;
    bool facebookCrossPromotionClickedEvents = false;
    bool mmpCrossPromotionClickedEvents = false;
    ThresholdCalculatorConfiguration firebaseAdRevenueThresholds{{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.0f, 2.0f}, true};
    ThresholdCalculatorConfiguration mmpAdRevenueThresholds{{0.0f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f, 2.0f}, false};
    ThresholdCalculatorConfiguration facebookAdRevenueThresholds{
        {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f,
         10.0f, 20.0f, 50.0f},
        true};
    ThresholdCalculatorConfiguration mmpIapRevenueThresholds{{0.0f}, false};
    ThresholdCalculatorConfiguration facebookIapRevenueThresholds{{0.0f}, false};
    // Accepted in the document; nothing reads it.
    bool debugMode = false;

    std::string Key() const override { return std::string(ConfigKey); }
    // Repairs the five threshold lists; the repair is not reported through the result.
    bool Validate() override;
    // The lists are repaired as soon as the document has filled them.
    void OnDeserialization(const void*) override { Validate(); }
};

} // namespace Vantrel::BusinessLogic::Configuration
