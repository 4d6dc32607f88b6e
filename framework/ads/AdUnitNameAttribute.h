#pragma once

#include "engine/core/Attribute.h"

#include <string>
#include <utility>

namespace Vantrel::Advertisements {

// The display name of an ad unit, on the interface of its kind.
class AdUnitNameAttribute final : public Engine::Attribute {
public:
    explicit AdUnitNameAttribute(std::string name) : adUnitName(std::move(name)) {}

    std::string adUnitName;
};

} // namespace Vantrel::Advertisements
