#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/JsonDeserializer.h"
#include "framework/kernel/json/JsonSerializer.h"
#include "framework/kernel/json/StringNullTreatment.h"

#include <any>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace Vantrel::Data {
class Container;
}

namespace Vantrel::Serialization::Json {

// The framework's JSON entry point for text and property trees.
class Json {
public:
    // No limit on the size of a document (for the packaged ones, which the build made).
    static constexpr std::size_t NoSizeLimit = std::numeric_limits<std::size_t>::max();
    // The largest document from outside (a download, a remote patch, stored data) that is read: its
    // tree takes many times its size in memory.
    static constexpr std::size_t MaxOutsideDocumentBytes = std::size_t{32} << 20;

    // An empty text gives an empty tree. Throws InvalidJsonFormatException for text it cannot read, and
    // for a text longer than maxBytes.
    static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view input,
                                                                 std::size_t maxBytes = NoSizeLimit);
    // Compact text of the tree, or indented with tabs when prettyPrint is set.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);
    // The retired container form: throws NotSupportedException.
    static std::shared_ptr<Data::Container> GetContainerFromJson(std::string_view input);

    // The value between double quotes, unchanged inside.
    static std::string Enquote(std::string_view value);
    // The value escaped for use inside a JSON string.
    static std::string Escape(std::string_view value);

    // Compact JSON of an object through its field tables (JsonSerializer), pretty-printed on request.
    template <class T> static std::string SerializeToString(const T& value, bool prettyPrint = false) {
        return Formatted(JsonSerializer::Serialize(value), prettyPrint);
    }
    // That text parsed again into a tree.
    template <class T> static std::shared_ptr<PropertyTree> SerializeToPropertyTree(const T& value) {
        return GetPropertyTreeFromJson(JsonSerializer::Serialize(value));
    }
    template <class T> static std::shared_ptr<PropertyTree> SerializeToContainer(const T& value) {
        return SerializeToPropertyTree(value);
    }

    // Parses the text, then builds an object of the type (or of the type it names) with the object
    // reader (JsonDeserializer). Throws InvalidJsonFormatException for text that is not JSON.
    // Throws InvalidJsonFormatException for text that is not JSON or is longer than maxBytes.
    static DeserializedObject
    DeserializeFromString(const Engine::TypeInfo* type, std::string_view input,
                          StringNullTreatment treatment = StringNullTreatment::Default,
                          std::size_t maxBytes = NoSizeLimit);
    template <class T>
    static std::shared_ptr<T>
    DeserializeFromString(std::string_view input,
                          StringNullTreatment treatment = StringNullTreatment::Default,
                          std::size_t maxBytes = NoSizeLimit) {
        return Typed<T>(DeserializeFromString(Engine::TypeOf<T>(), input, treatment, maxBytes));
    }
    static DeserializedObject DeserializeFromPropertyTree(const Engine::TypeInfo* type,
                                                          const std::shared_ptr<PropertyTree>& tree);
    template <class T>
    static std::shared_ptr<T> DeserializeFromPropertyTree(const std::shared_ptr<PropertyTree>& tree) {
        return Typed<T>(DeserializeFromPropertyTree(Engine::TypeOf<T>(), tree));
    }

private:
    static std::string Formatted(std::string json, bool prettyPrint);

    // A value of any type holds what an untyped read made (a list or a map of texts).
    template <class T> static std::shared_ptr<T> Typed(const DeserializedObject& object) {
        if constexpr (std::is_same_v<T, std::any>) {
            if (!object || !object.type->Operations() || !object.type->Operations()->moveIntoAny)
                return nullptr;
            auto any = std::make_shared<std::any>();
            object.type->Operations()->moveIntoAny(object.object.get(), *any);
            return any;
        } else {
            return object.template As<T>();
        }
    }
};

} // namespace Vantrel::Serialization::Json
