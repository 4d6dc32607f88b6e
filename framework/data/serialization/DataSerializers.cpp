#include "engine/core/Reflect.h"
#include "framework/data/serialization/BinaryDataSerializer.h"
#include "framework/data/serialization/JsonDataSerializer.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/json/JsonSerializer.h"

namespace Vantrel::Data::Serialization {

using ::Vantrel::Serialization::BinarySerializer;

std::string BinaryDataSerializer::Serialize(const void* object, const Engine::TypeInfo& type) {
    return BinarySerializer::SerializeToString(object, type).value_or(std::string());
}

std::shared_ptr<void> BinaryDataSerializer::Deserialize(std::string_view serializedData,
                                                        const Engine::TypeInfo& type) {
    return BinarySerializer::Deserialize(serializedData, type);
}

void BinaryDataSerializer::SerializeOnThread(const void* object, const Engine::TypeInfo& type,
                                             ::Vantrel::Serialization::SerializedTextCallback callback) {
    BinarySerializer::SerializeToStringAsync(object, type, std::move(callback));
}

std::string JsonDataSerializer::Serialize(const void* object, const Engine::TypeInfo& type) {
    return ::Vantrel::Serialization::Json::JsonSerializer::Serialize(object, &type);
}

std::shared_ptr<void> JsonDataSerializer::Deserialize(std::string_view serializedData,
                                                      const Engine::TypeInfo& type) {
    const auto read = ::Vantrel::Serialization::Json::Json::DeserializeFromString(
        &type, serializedData, ::Vantrel::Serialization::Json::StringNullTreatment::Default,
        ::Vantrel::Serialization::Json::Json::MaxOutsideDocumentBytes);
    if (!read) return nullptr;
    void* cast = read.type->Upcast(read.object.get(), type);
    if (!cast)
        throw InvalidOperationException("Invalid cast from '" + read.type->FullName() + "' to '" +
                                        type.FullName() + "'.");
    return std::shared_ptr<void>(read.object, cast);
}

ENGINE_REFLECT_INTERFACE(IDataSerializer, "Vantrel.Data.Serialization.IDataSerializer");
ENGINE_REFLECT_INTERFACE(IDataThreadedSerializer, "Vantrel.Data.Serialization.IDataThreadedSerializer");
ENGINE_REFLECT_BASES(BinaryDataSerializer, "Vantrel.Data.Serialization.BinaryDataSerializer",
                     BASES(IDataSerializer, IDataThreadedSerializer));
ENGINE_REFLECT_BASES(JsonDataSerializer, "Vantrel.Data.Serialization.JsonDataSerializer",
                     BASES(IDataSerializer));

} // namespace Vantrel::Data::Serialization
