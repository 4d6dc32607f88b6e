#include "framework/data/serialization/FormerlyKnownAsSupportingTypeNameConverter.h"

#include "framework/kernel/utility/ReflectionUtility.h"

namespace Vantrel::Serialization {

std::string FormerlyKnownAsSupportingTypeNameConverter::ConvertToTypeName(const Engine::TypeInfo* type) {
    if (!type) return {};
    std::lock_guard lock(_mutex);
    auto found = _cache.find(type);
    if (found == _cache.end())
        found = _cache
                    .emplace(type, Utility::ReflectionUtility::StripAssemblyFullyQualifiedTypeName(
                                       type->QualifiedName()))
                    .first;
    return found->second;
}

const Engine::TypeInfo* FormerlyKnownAsSupportingTypeNameConverter::ConvertToType(std::string_view name) {
    return Utility::ReflectionUtility::GetTypeIncludingFormerNames(name);
}

} // namespace Vantrel::Serialization
