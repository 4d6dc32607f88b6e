#pragma once

#include "framework/data/SerializationFormat.h"

#include <string>

namespace Vantrel::Data::Configuration {

// How one container is stored: the provider, formatter and serializer by type name.
struct DataContainerDefinition {
    static constexpr const char* BinarySerializerTypeName = "Vantrel.Data.Serialization.BinaryDataSerializer";
    static constexpr const char* JsonSerializerTypeName = "Vantrel.Data.Serialization.JsonDataSerializer";
    static constexpr const char* PrefsProviderTypeName = "Vantrel.Data.PrefsDataProvider";
    static constexpr const char* StringFormatterTypeName =
        "Vantrel.Data.StringContainerToDictionaryProviderFormatter";
    static constexpr const char* DictionaryFormatterTypeName = "Vantrel.Data.DictionaryContainerFormatter";

    std::string providerTypeName;
    std::string formatterTypeName;
    // Older selector of the serializer; only the version upgrade reads it.
    SerializationFormat serializationFormat = SerializationFormat::Binary;
    std::string dataSerializerTypeName = BinarySerializerTypeName;
    bool enableProfileSupport = true;
    bool ignoreEmptyPropertiesWhenLoading = false;
};

} // namespace Vantrel::Data::Configuration
