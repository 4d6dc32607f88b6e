#pragma once

#include <string>
#include <vector>

namespace Vantrel::Data::Configuration {

// A property that belongs to a container whatever container a caller names, with the type names of
// the converters its stored value passes through.
struct PropertyDefinition {
    std::string key;
    std::vector<std::string> converters;
};

// A property definition added by a generator.
struct GeneratedPropertyDefinition : PropertyDefinition {};

// The property definitions one generator added.
struct GeneratedPropertiesDefinition {
    std::string generatorId;
    std::vector<GeneratedPropertyDefinition> propertiesDefinitions;
};

} // namespace Vantrel::Data::Configuration
