#pragma once

#include "framework/kernel/metadata/CoreModuleInfo.h"

#include <map>
#include <string>

namespace Orvik::HyperCasual {

// The framework's modules and their versions, by module id.
class HCCoreModules {
public:
    static const std::map<std::string, std::string>& Modules() { return Vantrel::ModuleInfo::CoreModuleInfo::Versions(); }
};

} // namespace Orvik::HyperCasual
