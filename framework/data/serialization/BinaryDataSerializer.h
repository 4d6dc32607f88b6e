#pragma once

#include "framework/data/serialization/IDataSerializer.h"

namespace Vantrel::Data::Serialization {

// Records as Base64 text of the binary object format; can write on a worker thread.
class BinaryDataSerializer : public IDataSerializer, public IDataThreadedSerializer {
public:
    Data::SerializationFormat SerializationFormat() const override {
        return Data::SerializationFormat::Binary;
    }
    std::string Serialize(const void* object, const Engine::TypeInfo& type) override;
    std::shared_ptr<void> Deserialize(std::string_view serializedData, const Engine::TypeInfo& type) override;
    void SerializeOnThread(const void* object, const Engine::TypeInfo& type,
                           ::Vantrel::Serialization::SerializedTextCallback callback) override;
    using IDataSerializer::Deserialize;
    using IDataSerializer::Serialize;
};

} // namespace Vantrel::Data::Serialization
