#pragma once

#include <string>

namespace Vantrel::Serialization::Json {

// The schema of one type: its kind (one of SchemaTypes) and its qualified name.
class SchemaTypeDefinition {
public:
    virtual ~SchemaTypeDefinition() = default;

    std::string type;
    std::string assemblyType;
};

} // namespace Vantrel::Serialization::Json
