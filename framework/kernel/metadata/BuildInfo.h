#pragma once

#include "engine/core/DateTime.h"
#include "framework/kernel/metadata/BuildInfoConfigNode.h"

#include <memory>
#include <string>

namespace Vantrel::Metadata {

// What this build is: read once from the "BuildInfo" section of the framework configuration.
class BuildInfo {
public:
    static const std::shared_ptr<BuildInfoConfigNode>& ConfigNode();
    static std::string BuildVersion() { return ConfigNode()->version; }
    static int BuildNumber() { return ConfigNode()->build; }
    static ::Engine::DateTime BuildDateTime() { return ConfigNode()->DateTime(); }
    static std::string InfoString() { return ConfigNode()->infoString; }

    // Forgets the node, so that the next read takes it from the configuration again.
    static void ClearCache();
};

} // namespace Vantrel::Metadata
