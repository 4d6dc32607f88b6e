#pragma once

#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/json/ILegacyGenericDataProvider.h"

#include <memory>

namespace Vantrel::Serialization::Json {

// Turns the old list form of generic data into a generic-data tree (for authoring tools).
class LegacyGenericDataConverter {
public:
    // Each root node goes under its "/"-separated path: a value as "core_InstanceValue" (with
    // "core_InstanceType" when it names one), a value holding a JSON object or array as that tree
    // (its leaves as "core_InstanceValue" nodes), a node with children as a sub-tree of them under
    // their names (or positions). A child that refers back to a node above it is skipped.
    static std::shared_ptr<PropertyTree>
    ConvertLegacyGenericDataToContainer(const ILegacyGenericDataProvider& provider);
};

} // namespace Vantrel::Serialization::Json
