#pragma once

#include "engine/core/TypeRegistry.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Tamsol::Storage {

// A value that the serializer has no form for; the save that met it writes nothing.
class StorageSerializationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace Detail {
template <class T> struct PointerTarget { static constexpr bool isPointer = false; };
template <class T> struct PointerTarget<std::shared_ptr<T>> {
    static constexpr bool isPointer = true;
    using Target = T;
};
template <class T> struct PointerTarget<std::unique_ptr<T>> {
    static constexpr bool isPointer = true;
    using Target = T;
};
} // namespace Detail

// Turns values into the texts kept in a container and back. Values go through the engine's type
// registry: numbers, bool, text, dates, enumerations, the standard containers and reflected records;
// a record held through a std::shared_ptr or std::unique_ptr is written as null when empty.
class IStorageSerializer {
public:
    virtual ~IStorageSerializer() = default;

    // `value` points to a value of `type`. Throws StorageSerializationError for a value it cannot write.
    virtual std::string SerializeValue(const void* value, const Engine::TypeInfo* type) = 0;
    // Reads the text into `value` (a value of `type`); false, with `value` in an unspecified state, when
    // the text is malformed or does not fit the type.
    virtual bool DeserializeValue(std::string_view text, void* value, const Engine::TypeInfo* type) = 0;
    // The text of a null reference.
    virtual bool IsNull(std::string_view text) = 0;
    virtual std::string NullText() = 0;

    template <class T> std::string Serialize(const T& value) {
        if constexpr (Detail::PointerTarget<T>::isPointer) {
            if (!value) return NullText();
            return Serialize(*value);
        } else {
            return SerializeValue(&value, Engine::TypeOf<T>());
        }
    }

    // `defaultValue` when there is no text or it cannot be read as a T; an empty pointer for null.
    // `unreadable`, when given, is set to whether there was a text that could not be read.
    template <class T>
    T Deserialize(const std::optional<std::string>& text, T defaultValue, bool* unreadable = nullptr) {
        if (unreadable) *unreadable = false;
        if (!text || text->empty()) return defaultValue;
        if constexpr (Detail::PointerTarget<T>::isPointer) {
            using Target = typename Detail::PointerTarget<T>::Target;
            if (IsNull(*text)) return T();
            auto value = std::make_unique<Target>();
            if (DeserializeValue(*text, value.get(), Engine::TypeOf<Target>())) return T(std::move(value));
        } else {
            T value{};
            if (DeserializeValue(*text, &value, Engine::TypeOf<T>())) return value;
        }
        if (unreadable) *unreadable = true;
        return defaultValue;
    }
};

} // namespace Tamsol::Storage
