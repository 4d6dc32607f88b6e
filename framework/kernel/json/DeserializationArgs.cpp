/*
 * Lists each type's fields on first use and keeps the list for the read, and checks a named type
 * against the allowed ones.
 */
#include "framework/kernel/json/DeserializationArgs.h"

#include "engine/core/TypeInfo.h"
#include "framework/kernel/json/JsonUtility.h"

#include <algorithm>

namespace Vantrel::Serialization::Json {

const std::vector<const Engine::FieldInfo*>& DeserializationArgs::FieldsOf(const Engine::TypeInfo& type) {
    // References into an unordered_map survive later insertions, so a returned list stays valid
    // while nested types are added.
    auto found = fieldCache.find(&type);
    if (found == fieldCache.end())
        found = fieldCache.emplace(&type, JsonUtility::GetSerializableFields(&type)).first;
    return found->second;
}

bool DeserializationArgs::AllowsInUntypedPlace(const Engine::TypeInfo& type) const {
    return std::any_of(
        allowedUntypedTypes.begin(), allowedUntypedTypes.end(),
        [&](const Engine::TypeInfo* allowed) { return allowed && allowed->IsAssignableFrom(type); });
}

} // namespace Vantrel::Serialization::Json
