/*
 * Copies the write state with a path one step longer, so the caller's own path stays right for the
 * next sibling.
 */
#include "framework/kernel/json/JsonSerializationArgs.h"

#include "engine/core/FieldInfo.h"

namespace Vantrel::Serialization::Json {

JsonSerializationArgs JsonSerializationArgs::GoDeeper(const Engine::FieldInfo& field) const {
    return Deeper(field.Name());
}

JsonSerializationArgs JsonSerializationArgs::GoDeeper(std::size_t index) const {
    return Deeper(std::to_string(index));
}

JsonSerializationArgs JsonSerializationArgs::Deeper(const std::string& name) const {
    JsonSerializationArgs deeper = *this;
    // "items" and "0" give "items/0"; from the empty root path, "items" gets no leading slash.
    deeper.currentPath = currentPath.empty() ? name : currentPath + "/" + name;
    return deeper;
}

} // namespace Vantrel::Serialization::Json
