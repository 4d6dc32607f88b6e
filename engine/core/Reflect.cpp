#include "engine/core/Reflect.h"

#include <iostream>

namespace Engine::Detail {

void ReportModuleMismatch(const TypeInfo& type, const char* otherModule) {
    std::cerr << "TypeRegistry: '" << type.FullName() << "' is registered from the modules '"
              << type.ModuleName() << "' and '" << otherModule << "'; name its module with MODULE(...)\n";
}

} // namespace Engine::Detail
