#pragma once

#include "engine/core/Attribute.h"

#include <string>
#include <utility>

namespace Vantrel {

// Marks a keyed service contract: its implementation is the type named in the configuration document
// at `TypeKey` ("servicesFacade/servicesConfig/dataServiceType"), or `DefaultType` when that is empty.
class ServiceTypeKeyAttribute final : public ::Engine::Attribute {
public:
    ServiceTypeKeyAttribute(std::string typeKey, std::string defaultType = {})
        : TypeKey(std::move(typeKey)), DefaultType(std::move(defaultType)) {}

    std::string TypeKey;
    std::string DefaultType;
};

} // namespace Vantrel
