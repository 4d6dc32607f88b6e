#pragma once

#include "engine/core/StoredTypeNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace Vantrel::Utility {

// The modules whose types the framework's type registry never lists: the platform's built-in types,
// the engine and the stand-ins of the phone SDKs. Their types still resolve by name; they are only
// left out of the lists that discovery walks (services, configuration nodes, derived types).
class ReflectionUtilityIgnoredAssemblies {
public:
    // Compared exactly (ordinal, case-sensitive). Constant, so it is usable during start-up.
    static constexpr std::array<std::string_view, 3> ignoredAssemblies = {
        Engine::StoredTypeNames::BuiltinModule,
        "engine",
        "sdk",
    };

    static bool Contains(std::string_view moduleName) {
        return std::find(ignoredAssemblies.begin(), ignoredAssemblies.end(), moduleName) !=
               ignoredAssemblies.end();
    }
};

} // namespace Vantrel::Utility
