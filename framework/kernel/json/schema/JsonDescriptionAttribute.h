#pragma once

#include "engine/core/Attribute.h"

#include <string>
#include <utility>

namespace Vantrel::Serialization::JsonSchema {

// A description of the field for its editors; no schema keyword.
class JsonDescriptionAttribute final : public Engine::Attribute {
public:
    explicit JsonDescriptionAttribute(std::string description) : _description(std::move(description)) {}

    const std::string& Description() const { return _description; }

private:
    std::string _description;
};

} // namespace Vantrel::Serialization::JsonSchema
