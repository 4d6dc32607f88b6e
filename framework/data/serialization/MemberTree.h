#pragma once

#include "engine/core/TypeInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Serialization {

// A self-contained description of one object graph, with every written value copied in: built on the
// calling thread, it can be written into bytes on any thread.
struct MemberNode {
    enum class Kind : std::uint8_t {
        Null,
        Simple,
        Complex,
        Collection,
        Dictionary,
        SingleArray,
        MultiArray,
        Reference
    };

    Kind kind = Kind::Null;
    std::optional<std::string> name;        // none for items, keys and values
    const Engine::TypeInfo* type = nullptr; // the value's run-time type
    const Engine::TypeInfo* expected =
        nullptr;                           // the type its place expects; the type is written when they differ
    std::vector<std::uint8_t> simpleBytes; // Simple: the encoded value, null flag included
    std::vector<MemberNode> members; // Complex: the fields; Collection, Dictionary: the object's own fields
    const Engine::TypeInfo* elementType = nullptr; // Collection, arrays; the key type of a Dictionary
    const Engine::TypeInfo* valueType = nullptr;   // Dictionary
    std::vector<MemberNode> items; // Collection, arrays (row-major); keys and values in turn for a Dictionary
    std::vector<std::int32_t> lengths; // MultiArray: the length of each dimension
    std::int32_t referenceId = 0;  // objects that are not simple, and references to them
    std::shared_ptr<std::int32_t> referenceCount; // shared by an object and the references to it
};

using MemberTree = std::shared_ptr<const MemberNode>;

} // namespace Vantrel::Serialization
