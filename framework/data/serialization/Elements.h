#pragma once

#include <cstdint>

namespace Vantrel::Serialization {

// The element codes of the binary object format.
struct Elements {
    static constexpr std::uint8_t Collection = 1;
    static constexpr std::uint8_t ComplexObject = 2;
    static constexpr std::uint8_t Dictionary = 3;
    static constexpr std::uint8_t MultiArray = 4;
    static constexpr std::uint8_t Null = 5;
    static constexpr std::uint8_t SimpleObject = 6;
    static constexpr std::uint8_t SingleArray = 7;
    static constexpr std::uint8_t ComplexObjectWithId = 8;
    static constexpr std::uint8_t Reference = 9;
    static constexpr std::uint8_t CollectionWithId = 10;
    static constexpr std::uint8_t DictionaryWithId = 11;
    static constexpr std::uint8_t SingleArrayWithId = 12;
    static constexpr std::uint8_t MultiArrayWithId = 13;
};

} // namespace Vantrel::Serialization
