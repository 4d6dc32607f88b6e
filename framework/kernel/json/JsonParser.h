#pragma once

#include "framework/kernel/PropertyTree.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Data {
class Container;
}

namespace Vantrel::Serialization::Json {

// The framework's JSON text codec over property trees. Objects become trees keyed by member name,
// arrays trees keyed "0", "1", ... with HasSequentialLayout; scalars keep the text they had. The reader
// is lenient (trailing commas, text after the document) and fails with InvalidJsonFormatException.
class JsonParser {
public:
    // Documents nested deeper than this are refused, so hostile input cannot exhaust the stack.
    static constexpr std::size_t MaximumDepth = 512;

    // Parses the level that starts at byte offset start; end receives the offset of the bracket that
    // closed it, or start when the text ended first.
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view json, std::size_t start,
                                                                 std::size_t& end);
    // Compact text, leaves of each level before its sub-trees.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree);

    // The retired container form: throws NotSupportedException.
    static std::shared_ptr<Data::Container> ParseJsonToContainer(std::string_view json, std::size_t start,
                                                                 std::size_t& end);
};

} // namespace Vantrel::Serialization::Json
