#pragma once

#include "framework/kernel/PropertyTree.h"

#include <memory>
#include <string_view>

namespace Vantrel::Serialization::Json {

// An object (a configuration node) that keeps the values of its abstract, interface-typed and
// generic-object fields in a property tree beside its ordinary fields: each value under the path of
// its field ("field", "outer/inner", "list/0"). Found through the type registry, so a class lists it
// among its bases when it registers.
class IGenericDataProvider {
public:
    virtual ~IGenericDataProvider() = default;
    // The root of the generic data.
    virtual std::shared_ptr<PropertyTree> GenericData() const = 0;
    virtual void MarkDirty() = 0;
    virtual void UpdateIfDirty() = 0;
    // The sub-tree at a "/"-separated path, or null.
    virtual std::shared_ptr<PropertyTree> GetGenericData(std::string_view path) const = 0;
    virtual std::shared_ptr<PropertyTree> GetOrCreateGenericData(std::string_view path) = 0;
};

} // namespace Vantrel::Serialization::Json
