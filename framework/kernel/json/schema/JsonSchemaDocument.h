#pragma once

#include "framework/kernel/json/schema/Schema.h"

#include <string>

namespace Vantrel::Serialization::Json {

// Writes a generated schema as a JSON Schema document (draft 7) for editors and validators. The type
// definitions go under "definitions" by reference, with the kinds of SchemaTypes as their "type";
// each field lists its possible types and the keywords its schema attributes state ("maximum",
// "pattern", "title", ...). A schema of one root refers to that root's type at the top.
class JsonSchemaDocument {
public:
    static std::string Write(const Schema& schema);
};

} // namespace Vantrel::Serialization::Json
