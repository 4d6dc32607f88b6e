#pragma once

namespace Engine {
class TypeInfo;
}

namespace Vantrel::Serialization::JsonSchema {

// A schema attribute that knows which field types it suits.
class IJsonAttributeValidation {
public:
    virtual ~IJsonAttributeValidation() = default;
    virtual bool Validate(const Engine::TypeInfo* type) const = 0;
};

} // namespace Vantrel::Serialization::JsonSchema
