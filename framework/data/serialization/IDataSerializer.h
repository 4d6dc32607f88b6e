#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/data/SerializationFormat.h"
#include "framework/data/serialization/BinarySerializer.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Data::Serialization {

// Turns a container's records into stored text and back.
class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;
    virtual Data::SerializationFormat SerializationFormat() const = 0;
    // Throws when the object cannot be written.
    virtual std::string Serialize(const void* object, const Engine::TypeInfo& type) = 0;
    // Throws when the text does not read as a `type`; null for text that holds no object.
    virtual std::shared_ptr<void> Deserialize(std::string_view serializedData,
                                              const Engine::TypeInfo& type) = 0;

    template <class T> std::string Serialize(const T& object) {
        return Serialize(&object, *Engine::TypeOf<T>());
    }
    template <class M> std::shared_ptr<M> Deserialize(std::string_view serializedData) {
        return std::static_pointer_cast<M>(Deserialize(serializedData, *Engine::TypeOf<M>()));
    }
};

// A serializer that can write on a worker thread; it calls back on the main thread, exactly once.
class IDataThreadedSerializer {
public:
    virtual ~IDataThreadedSerializer() = default;
    virtual void SerializeOnThread(const void* object, const Engine::TypeInfo& type,
                                   ::Vantrel::Serialization::SerializedTextCallback callback) = 0;
};

} // namespace Vantrel::Data::Serialization
