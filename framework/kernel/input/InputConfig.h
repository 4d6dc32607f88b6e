#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Input {

// The "inputConfig" section.
class InputConfig final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "inputConfig";
    static constexpr std::string_view DefaultNodeFileName = "Input Config Node";

    // Create the UI event dispatcher object at initialization.
    bool createEventSystem = true;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Vantrel::Input
