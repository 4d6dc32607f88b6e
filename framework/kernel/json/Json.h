#pragma once

#include "framework/kernel/PropertyTree.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Data {
class Container;
}

namespace Vantrel::Serialization::Json {

// The framework's JSON entry point for text and property trees.
class Json {
public:
    // An empty text gives an empty tree. Throws InvalidJsonFormatException for text it cannot read.
    static std::shared_ptr<PropertyTree> GetPropertyTreeFromJson(std::string_view input);
    // Compact text of the tree, or indented with tabs when prettyPrint is set.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint = false);
    // The retired container form: throws NotSupportedException.
    static std::shared_ptr<Data::Container> GetContainerFromJson(std::string_view input);

    // The value between double quotes, unchanged inside.
    static std::string Enquote(std::string_view value);
    // The value escaped for use inside a JSON string.
    static std::string Escape(std::string_view value);
};

} // namespace Vantrel::Serialization::Json
