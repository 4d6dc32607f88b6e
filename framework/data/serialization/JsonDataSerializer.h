#pragma once

#include "framework/data/serialization/IDataSerializer.h"

namespace Vantrel::Data::Serialization {

// Records as compact JSON text of the framework's writer.
class JsonDataSerializer : public IDataSerializer {
public:
    Data::SerializationFormat SerializationFormat() const override { return Data::SerializationFormat::Json; }
    std::string Serialize(const void* object, const Engine::TypeInfo& type) override;
    std::shared_ptr<void> Deserialize(std::string_view serializedData, const Engine::TypeInfo& type) override;
    using IDataSerializer::Deserialize;
    using IDataSerializer::Serialize;
};

} // namespace Vantrel::Data::Serialization
