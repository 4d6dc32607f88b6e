/*
 * Keeps one fixed table of number types and answers whether a given type is in it.
 */
#include "framework/kernel/json/schema/JsonNumericTypes.h"

#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cstdint>

namespace Vantrel::Serialization::JsonSchema {

std::span<const Engine::TypeInfo* const> JsonNumericTypes::NumericType() {
    using Engine::TypeOf;
    // Static, so the returned span stays valid after the call; it is filled once, on first use.
    static const Engine::TypeInfo* const types[] = {
        TypeOf<std::uint8_t>(),  TypeOf<std::int8_t>(),  TypeOf<std::uint16_t>(), TypeOf<std::uint32_t>(),
        TypeOf<std::uint64_t>(), TypeOf<std::int16_t>(), TypeOf<std::int32_t>(),  TypeOf<std::int64_t>(),
        TypeOf<double>(),        TypeOf<float>(),
    };
    return types;
}

bool JsonNumericTypes::Contains(const Engine::TypeInfo* type) {
    const auto types = NumericType();
    // Compares descriptors by address; null is never numeric.
    return type && std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace Vantrel::Serialization::JsonSchema
