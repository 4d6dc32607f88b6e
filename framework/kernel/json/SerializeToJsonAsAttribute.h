#pragma once

#include "engine/core/Attribute.h"

#include <string>
#include <utility>

namespace Vantrel::Serialization::Json {

// On a field: the member name written instead of the field's name; readers accept it as a second name.
class SerializeToJsonAsAttribute final : public Engine::Attribute {
public:
    explicit SerializeToJsonAsAttribute(std::string alias) : _alias(std::move(alias)) {}

    const std::string& Alias() const { return _alias; }

private:
    std::string _alias;
};

} // namespace Vantrel::Serialization::Json
