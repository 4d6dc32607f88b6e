#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel {

// The "activityConfig" section: which application state is the activity state.
class ActivityConfig final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "activityConfig";
    static constexpr std::string_view DefaultNodeFileName = "Activity Config Node";

    std::string activityStateKey = "activity";

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Vantrel
