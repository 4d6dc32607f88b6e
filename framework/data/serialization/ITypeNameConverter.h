#pragma once

#include "engine/core/TypeInfo.h"

#include <string>
#include <string_view>

namespace Vantrel::Serialization {

// Turns types into the names written in stored data and names back into types.
class ITypeNameConverter {
public:
    virtual ~ITypeNameConverter() = default;
    // Empty for a null type.
    virtual std::string ConvertToTypeName(const Engine::TypeInfo* type) = 0;
    // Null when no type answers to the name.
    virtual const Engine::TypeInfo* ConvertToType(std::string_view name) = 0;
};

} // namespace Vantrel::Serialization
