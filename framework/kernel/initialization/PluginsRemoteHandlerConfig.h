#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Initialization {

// The "PluginsRemoteHandlerConfig" section: which remote parameter of the native plugins carries the
// configuration patch.
class PluginsRemoteHandlerConfig final : public Config::ConfigNode {
public:
    static constexpr std::string_view DefaultConfigKey = "PluginsRemoteHandlerConfig";
    static constexpr std::string_view DefaultNodeFileName = "Plugins Remote Handler Config Node";

    // Empty switches the handler off.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    std::string Key() const override { return std::string(DefaultConfigKey); }
};

} // namespace Vantrel::Initialization
