#pragma once

#include "framework/kernel/json/GenericObjectNode.h"

#include <vector>

namespace Vantrel::Serialization::Json {

// An object that still holds its generic data in the old list form.
class ILegacyGenericDataProvider {
public:
    virtual ~ILegacyGenericDataProvider() = default;
    // The nodes that stand at the root, each under its path.
    virtual const std::vector<GenericObjectNode>& RootGenericObjects() const = 0;
    // Every node, roots and children, found by identifier.
    virtual const std::vector<GenericObjectNode>& GenericObjects() const = 0;
};

} // namespace Vantrel::Serialization::Json
