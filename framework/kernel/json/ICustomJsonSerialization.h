#pragma once

#include "framework/kernel/PropertyTree.h"

#include <memory>

namespace Vantrel::Serialization::Json {

// A type that converts itself to and from JSON. It is found through the type registry, so a class
// lists it among its bases when it registers.
class ICustomJsonSerialization {
public:
    virtual ~ICustomJsonSerialization() = default;
    // The tree written in place of the object's fields.
    virtual std::shared_ptr<PropertyTree> Serialize() const = 0;
    // Fills the object from the tree read for it.
    virtual void Deserialize(const std::shared_ptr<PropertyTree>& tree) = 0;
};

} // namespace Vantrel::Serialization::Json
