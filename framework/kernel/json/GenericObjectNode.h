#pragma once

#include <string>
#include <vector>

namespace Vantrel::Serialization::Json {

// A child entry of a node of the old list form of generic data.
struct GenericObjectNodeChild {
    std::string name;
    std::string propertyGuid;
};

// One node of the old list form of generic data: a value, or an object whose children are other
// nodes found by their identifiers.
struct GenericObjectNode {
    std::string propertyGuid;
    std::string path;
    std::string value;
    std::string type;
    std::vector<GenericObjectNodeChild> children;
};

} // namespace Vantrel::Serialization::Json
