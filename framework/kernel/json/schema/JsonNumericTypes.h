#pragma once

#include "engine/core/TypeInfo.h"

#include <span>

namespace Vantrel::Serialization::JsonSchema {

// The number types a bound suits: byte, sbyte, ushort, uint, ulong, short, int, long, double, float.
class JsonNumericTypes {
public:
    static std::span<const Engine::TypeInfo* const> NumericType();
    static bool Contains(const Engine::TypeInfo* type);
};

} // namespace Vantrel::Serialization::JsonSchema
