/*
 * Splits a module's version text at its slashes into a number and a release stream: "1.4.2/beta/7"
 * gives the number 1.4.2 and the stream "beta".
 */
#include "framework/kernel/metadata/CoreModuleData.h"

#include "engine/core/Reflect.h"

namespace Vantrel::ModuleInfo::Data {

ENGINE_REFLECT(CoreModuleData, "Vantrel.ModuleInfo.Data.CoreModuleData", FIELD(id), FIELD(version),
               FIELD(displayName));

Vantrel::Version CoreModuleData::Version() const {
    const std::string_view text = std::string_view(version).substr(0, version.find('/'));
    return Vantrel::Version::Parse(text).value_or(Vantrel::Version{0, 0, 0, -1});
}

std::optional<std::string> CoreModuleData::Stream() const {
    const std::size_t slash = version.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::size_t next = version.find('/', slash + 1);
    // With slashes at 5 and 10 the length is 10 - 5 - 1 = 4. A text such as "1.4.2/" yields an
    // empty string, not nullopt.
    return version.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
}

} // namespace Vantrel::ModuleInfo::Data
