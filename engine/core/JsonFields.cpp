/*
 * Walks a type's field table in order and moves each serialized, unhidden field between an object
 * and a JSON object. Writing and reading apply the same filter, so a member name belongs to the
 * same field both ways.
 */
#include "engine/core/JsonFields.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldInfo.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/WriteContext.h"

namespace Engine {

namespace {

// True when a field earlier in the list has the same name: that (more derived) field owns the member.
bool IsHidden(std::span<const FieldInfo* const> fields, std::size_t index) {
    for (std::size_t i = 0; i < index; ++i) {
        // An earlier field that is not serialized hides nothing, since it would leave the name
        // without an owner.
        if (fields[i]->IsSerialized() && fields[i]->Name() == fields[index]->Name()) return true;
    }
    return false;
}

} // namespace

nlohmann::json WriteFields(const TypeInfo& type, const void* object, WriteContext& context) {
    nlohmann::json json = nlohmann::json::object();
    const auto fields = type.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& field = *fields[i];
        if (!field.IsSerialized() || IsHidden(fields, i)) continue;
        json[field.Name()] = field.WriteJson(object, context);
    }
    return json;
}

bool ReadFields(const TypeInfo& type, void* object, const nlohmann::json& json, ReadContext& context) {
    if (!json.is_object()) return false;
    const auto fields = type.Fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInfo& field = *fields[i];
        if (!field.IsSerialized() || IsHidden(fields, i)) continue;
        const auto member = json.find(field.Name());
        if (member == json.end()) continue;
        // The result of a single field does not stop the loop: one bad member still lets the later
        // fields be read.
        field.ReadJson(object, *member, context);
    }
    return true;
}

} // namespace Engine
