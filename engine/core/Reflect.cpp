/*
 * Compares a repeated registration with the one that was kept and only prints a warning, changing
 * nothing in either.
 */
#include "engine/core/Reflect.h"

#include <iostream>
#include <string_view>

namespace Engine::Detail {

void CheckRegistration(const TypeInfo& kept, const char* fullName, const char* moduleName,
                       bool explicitModule) {
    // The string_view compares text, not pointers. A differing name is reported alone; modules are
    // compared only once the names agree.
    if (kept.FullName() != std::string_view(fullName)) {
        std::cerr << "TypeRegistry: the C++ type of '" << kept.FullName() << "' is registered again as '"
                  << fullName << "'; the first registration stays\n";
    } else if (!explicitModule && kept.ModuleName() != std::string_view(moduleName)) {
        std::cerr << "TypeRegistry: '" << kept.FullName() << "' is registered from the modules '"
                  << kept.ModuleName() << "' and '" << moduleName << "'; name its module with MODULE(...)\n";
    }
}

} // namespace Engine::Detail
