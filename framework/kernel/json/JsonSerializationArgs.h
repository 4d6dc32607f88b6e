#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {
class FieldInfo;
class TypeInfo;
} // namespace Engine

namespace Vantrel::Serialization::Json {

class IGenericDataProvider;

// The state of one write, handed down the recursion. Deeper copies share the output and the provider.
class JsonSerializationArgs {
public:
    // Fields that carry an attribute of exactly one of these classes are left out.
    std::vector<std::type_index> dontSerializeFieldAttributesTypes;
    // The output; made by the writer when it is null.
    std::shared_ptr<std::string> builder;
    // The object being written when it provides generic data; null otherwise.
    const IGenericDataProvider* dataProvider = nullptr;
    // "/"-separated path of the value being written, for looking up generic data.
    std::string currentPath;

    // A copy whose path goes one level deeper: by the field's name or the index in decimal.
    JsonSerializationArgs GoDeeper(const Engine::FieldInfo& field) const;
    JsonSerializationArgs GoDeeper(std::size_t index) const;

private:
    JsonSerializationArgs Deeper(const std::string& name) const;
};

} // namespace Vantrel::Serialization::Json
