#pragma once

#include "framework/kernel/json/JsonObjectType.h"
#include "framework/kernel/observable/SmartProperty.h"

#include <string>

namespace Vantrel::Serialization::Json {

// A leaf read from JSON: the scalar's text as it stood in the document (strings unescaped) and what
// kind of scalar it was, which decides whether the writer quotes it again.
class JsonProperty : public SmartProperty<std::string> {
public:
    JsonObjectType ObjectType = JsonObjectType::String;
    bool EnquoteValue = false;

    // An empty leaf that is written unquoted.
    JsonProperty() = default;
    // A string leaf.
    explicit JsonProperty(std::string value)
        : SmartProperty<std::string>(std::move(value)), ObjectType(JsonObjectType::String),
          EnquoteValue(true) {}
    // Quoted exactly when the type is String.
    JsonProperty(std::string value, JsonObjectType objectType)
        : SmartProperty<std::string>(std::move(value)), ObjectType(objectType),
          EnquoteValue(objectType == JsonObjectType::String) {}
};

} // namespace Vantrel::Serialization::Json
