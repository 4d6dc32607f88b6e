#pragma once

#include <string>

namespace Vantrel::Data::Configuration {

// Registers `formerTypeName` as an alias of the type named `typeName`.
struct FormerTypeNameDefinition {
    std::string typeName;
    std::string formerTypeName;
};

} // namespace Vantrel::Data::Configuration
