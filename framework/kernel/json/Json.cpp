/*
 * Joins the parser, the object reader and the pretty printer behind one set of static functions.
 * Text is first parsed into a property tree, and the object reader then builds the object from
 * that tree, so the size limit is applied before either step. Output goes the other way and is
 * indented last, on the finished compact text.
 */
#include "framework/kernel/json/Json.h"

#include "framework/kernel/NotSupportedException.h"
#include "framework/kernel/json/InvalidJsonFormatException.h"
#include "framework/kernel/json/JsonEscaping.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/json/JsonUtility.h"

namespace Vantrel::Serialization::Json {

std::shared_ptr<PropertyTree> Json::GetPropertyTreeFromJson(std::string_view input, std::size_t maxBytes) {
    // A text of exactly maxBytes is still read.
    if (input.size() > maxBytes) {
        throw InvalidJsonFormatException("The JSON document has " + std::to_string(input.size()) +
                                         " bytes, more than the " + std::to_string(maxBytes) +
                                         " allowed; it is not read.");
    }
    std::size_t end = 0;
    return JsonParser::ParseJsonToPropertyTree(input, 0, end);
}

std::string Json::GetJsonFromPropertyTree(const PropertyTree& tree, bool prettyPrint) {
    std::string json = JsonParser::GetJsonFromPropertyTree(tree);
    return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

std::shared_ptr<Data::Container> Json::GetContainerFromJson(std::string_view) {
    throw NotSupportedException();
}

std::string Json::Formatted(std::string json, bool prettyPrint) {
    return prettyPrint ? JsonUtility::PrettyPrintJson(json) : json;
}

DeserializedObject Json::DeserializeFromString(const Engine::TypeInfo* type, std::string_view input,
                                               StringNullTreatment treatment, std::size_t maxBytes) {
    // Made for this one call, so its field cache serves the nested objects of this document and
    // ends with it.
    DeserializationArgs args(treatment);
    return JsonDeserializer::DeserializeFromPropertyTree(type, GetPropertyTreeFromJson(input, maxBytes),
                                                         args);
}

DeserializedObject Json::DeserializeFromPropertyTree(const Engine::TypeInfo* type,
                                                     const std::shared_ptr<PropertyTree>& tree) {
    return JsonDeserializer::DeserializeFromPropertyTree(type, tree);
}

std::string Json::Enquote(std::string_view value) {
    // Quotes or backslashes in the value are copied as they are; text that may hold them has to go
    // through Escape first.
    std::string out;
    out.reserve(value.size() + 2);
    out += '"';
    out.append(value);
    out += '"';
    return out;
}

std::string Json::Escape(std::string_view value) {
    std::string out;
    // The four extra bytes are only a starting reserve; the string grows when more escapes are
    // needed.
    out.reserve(value.size() + 4);
    Detail::AppendEscaped(out, value);
    return out;
}

} // namespace Vantrel::Serialization::Json
