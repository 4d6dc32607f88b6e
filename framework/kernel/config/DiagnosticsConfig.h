#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Config {

// The "diagnostics" section: how the exceptions policy treats programming errors.
class DiagnosticsConfig final : public ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "diagnostics";
    static constexpr std::string_view DefaultFileName = "Diagnostics Config Node";

    // Throw the exceptions handed to the policy instead of only logging them.
    bool throwExceptions = true;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Vantrel::Config
