#include "framework/kernel/json/DeserializationArgs.h"

#include "framework/kernel/json/JsonUtility.h"

namespace Vantrel::Serialization::Json {

const std::vector<const Engine::FieldInfo*>& DeserializationArgs::FieldsOf(const Engine::TypeInfo& type) {
    auto found = fieldCache.find(&type);
    if (found == fieldCache.end())
        found = fieldCache.emplace(&type, JsonUtility::GetSerializableFields(&type)).first;
    return found->second;
}

} // namespace Vantrel::Serialization::Json
