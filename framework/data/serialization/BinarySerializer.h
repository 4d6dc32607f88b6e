#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/data/serialization/BinaryObjectSerializer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Serialization {

using SerializedBytesCallback =
    std::function<void(std::optional<std::vector<std::uint8_t>> bytes, const std::string& error)>;
using SerializedTextCallback = std::function<void(std::optional<std::string> text, const std::string& error)>;

// The process's one binary object serializer, stored values as Base64 text.
class BinarySerializer {
public:
    static BinaryObjectSerializer& Serializer();
    static BinarySerializerSettings DefaultBinarySettings();
    static BinarySerializerSettings LegacyBinarySettings();
    static bool LegacyDataCompatible();
    static void SetLegacyDataCompatibleMode(bool value);
    static void Reinitialize(BinarySerializerSettings settings) {
        Serializer().Initialize(std::move(settings));
    }

    // A null object is an argument error through the exceptions policy (then no bytes).
    static std::optional<std::vector<std::uint8_t>> Serialize(const void* object,
                                                              const Engine::TypeInfo& type);
    static std::optional<std::string> SerializeToString(const void* object, const Engine::TypeInfo& type);
    template <class T> static std::optional<std::string> SerializeToString(const T& object) {
        return SerializeToString(&object, *Engine::TypeOf<T>());
    }

    // Reads the object on the calling thread, writes the bytes on a thread of its own and calls back on
    // the main thread, once: with the bytes, or with none and the error when writing failed.
    static void SerializeAsync(const void* object, const Engine::TypeInfo& type,
                               SerializedBytesCallback callback);
    static void SerializeToStringAsync(const void* object, const Engine::TypeInfo& type,
                                       SerializedTextCallback callback);

    // Throws on data that does not read; null or empty input is an argument error through the
    // exceptions policy and gives null.
    static std::shared_ptr<void> Deserialize(std::span<const std::uint8_t> bytes,
                                             const Engine::TypeInfo& expected);
    static std::shared_ptr<void> Deserialize(std::string_view text, const Engine::TypeInfo& expected);
    template <class M> static std::shared_ptr<M> Deserialize(std::string_view text) {
        return std::static_pointer_cast<M>(Deserialize(text, *Engine::TypeOf<M>()));
    }

    // The trees being written on worker threads now.
    static std::size_t SerializedMembersCount();
};

} // namespace Vantrel::Serialization
