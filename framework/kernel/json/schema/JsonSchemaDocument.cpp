/*
 * Turns a schema held in memory into the text of a JSON Schema document by appending to one
 * string. Write puts out the root fields first and then each type under "definitions"; fields
 * point to their types by "$ref", so a type is written once however many fields use it. Commas are
 * tracked by a "first" flag for each open object or list, and layout is left to the final
 * pretty-printing.
 */
#include "framework/kernel/json/schema/JsonSchemaDocument.h"

#include "engine/core/FieldInfo.h"
#include "framework/kernel/json/JsonUtility.h"
#include "framework/kernel/json/schema/ArraySchemaTypeDefinition.h"
#include "framework/kernel/json/schema/ComplexSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/EnumSchemaTypeDefinition.h"
#include "framework/kernel/json/schema/IJsonSchemaKeyword.h"
#include "framework/kernel/json/schema/JsonSchemaText.h"
#include "framework/kernel/json/schema/SchemaTypes.h"

namespace Vantrel::Serialization::Json {

namespace {

using JsonSchema::Quoted;

// Writes the comma, if due, and the key; the caller must append exactly one value next. The flag
// belongs to one object and starts as true.
void Member(std::string& out, bool& first, std::string_view name) {
    if (!first) out += ',';
    first = false;
    out += Quoted(name);
    out += ':';
}

void WriteField(std::string& out, const SchemaFieldDefinition& field) {
    out += '{';
    bool first = true;
    if (!field.possibleTypesId.empty()) {
        // Draft-07 ignores the keywords beside a "$ref", so even a single reference is wrapped in
        // a list; otherwise the title and bounds written below would have no effect.
        Member(out, first, field.possibleTypesId.size() == 1 ? "allOf" : "anyOf");
        out += '[';
        for (std::size_t i = 0; i < field.possibleTypesId.size(); ++i) {
            if (i > 0) out += ',';
            // The id has to equal a key written under "definitions": "Foo" gives
            // "#/definitions/Foo".
            out += "{\"$ref\":" + Quoted("#/definitions/" + field.possibleTypesId[i]) + '}';
        }
        out += ']';
    }
    if (!field.title.empty()) {
        Member(out, first, "title");
        out += Quoted(field.title);
    }
    // A definition without field info, such as one that stands for no declared field, simply has
    // no attribute keywords.
    if (field.fieldInfo) {
        for (const auto& attribute : field.fieldInfo->Attributes().All()) {
            const auto* keyword = dynamic_cast<const JsonSchema::IJsonSchemaKeyword*>(attribute.get());
            if (!keyword || keyword->SchemaPropertyName().empty()) continue;
            // The title attribute is the field's title, written above: a key appears once.
            if (keyword->SchemaPropertyName() == "title" && !field.title.empty()) continue;
            Member(out, first, keyword->SchemaPropertyName());
            // Added as it stands, so each attribute must return finished JSON; text has to come
            // quoted already, as the pattern attribute does.
            out += keyword->SchemaPropertyValue();
        }
    }
    if (field.hideInInspector) {
        Member(out, first, "hideInInspector");
        out += "true";
    }
    if (field.isGeneric) {
        Member(out, first, "isGeneric");
        out += "true";
    }
    out += '}';
}

void WriteType(std::string& out, const SchemaTypeDefinition& definition) {
    out += '{';
    bool first = true;
    Member(out, first, "type");
    out += Quoted(definition.type);
    Member(out, first, "assemblyType");
    out += Quoted(definition.assemblyType);
    // The kind is found by the definition's class and not its type text; one that matches no
    // branch gets just the two members above.
    if (const auto* array = dynamic_cast<const ArraySchemaTypeDefinition*>(&definition)) {
        Member(out, first, "items");
        WriteField(out, array->element);
    } else if (const auto* complex = dynamic_cast<const ComplexSchemaTypeDefinition*>(&definition)) {
        Member(out, first, "properties");
        out += '{';
        // The nested object needs its own flag, as "first" is already false for the outer one.
        bool firstProperty = true;
        for (const auto& [name, property] : complex->properties) {
            Member(out, firstProperty, name);
            WriteField(out, property);
        }
        out += '}';
    } else if (const auto* enumeration = dynamic_cast<const EnumSchemaTypeDefinition*>(&definition)) {
        const bool numbers = enumeration->insertType == SchemaTypes::Integer;
        Member(out, first, "insertType");
        out += Quoted(enumeration->insertType);
        Member(out, first, "enum");
        out += '[';
        bool firstValue = true;
        for (const auto& [name, inserted] : enumeration->values) {
            if (!firstValue) out += ',';
            firstValue = false;
            // Integer members go in bare so that they compare equal to JSON numbers.
            out += numbers ? inserted : Quoted(inserted);
        }
        out += ']';
        Member(out, first, "enumNames");
        out += '[';
        firstValue = true;
        // Same map and same order as above, because the two lists are matched by position: Red=0
        // and Green=1 give "enum" [0,1] and "enumNames" ["Red","Green"].
        for (const auto& [name, inserted] : enumeration->values) {
            if (!firstValue) out += ',';
            firstValue = false;
            out += Quoted(name);
        }
        out += ']';
    }
    out += '}';
}

} // namespace

std::string JsonSchemaDocument::Write(const Schema& schema) {
    std::string out = "{\"$schema\":\"http://json-schema.org/draft-07/schema#\"";
    // A lone field becomes the document's root itself; otherwise the fields are properties of an
    // object, which is empty when there are none.
    if (schema.fields.Count() == 1) {
        const auto& [name, root] = *schema.fields.begin();
        out += ",\"title\":" + Quoted(name);
        if (root.possibleTypesId.size() == 1)
            out += ",\"$ref\":" + Quoted("#/definitions/" + root.possibleTypesId[0]);
    } else {
        out += ",\"type\":\"object\",\"properties\":{";
        bool first = true;
        for (const auto& [name, root] : schema.fields) {
            Member(out, first, name);
            WriteField(out, root);
        }
        out += '}';
    }
    out += ",\"definitions\":{";
    bool first = true;
    for (const auto& [reference, definition] : schema.types) {
        Member(out, first, reference);
        WriteType(out, *definition);
    }
    // Closes "definitions" and then the document opened in the first line.
    out += "}}";
    return JsonUtility::PrettyPrintJson(out);
}

} // namespace Vantrel::Serialization::Json
