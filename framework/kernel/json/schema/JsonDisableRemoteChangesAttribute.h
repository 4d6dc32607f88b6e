#pragma once

#include "engine/core/Attribute.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization::JsonSchema {

// Marks a field that remote configuration leaves alone: a remote patch never changes it.
class JsonDisableRemoteChangesAttribute final : public Engine::Attribute, public IJsonSchemaKeyword {
public:
    std::string_view SchemaPropertyName() const override { return "disableRemoteChanges"; }
    std::string SchemaPropertyValue() const override { return "true"; }
};

} // namespace Vantrel::Serialization::JsonSchema
