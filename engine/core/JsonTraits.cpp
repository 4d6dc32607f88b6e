/*
 * Holds the parts of the JSON traits that need no template: the float widening and the warning
 * texts. The warnings go through JsonContext::Warn, so they also raise the count that readers
 * compare.
 */
#include "engine/core/JsonTraits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Engine::Detail {

double ShortestDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // to_chars writes no terminator, so written.ptr marks the end for from_chars. 2.1f gives
    // "2.1", which parses to the double 2.1, whereas a plain cast gives 2.0999999046325684.
    const auto written = std::to_chars(text, text + sizeof(text), value);
    double widened = value;
    std::from_chars(text, written.ptr, widened);
    return widened;
}

void WarnNotReflected(JsonContext& context) {
    context.Warn("JSON value at '" + context.Path() +
                 "' has a C++ type that is not reflected; it is skipped");
}

void WarnUnknownObject(JsonContext& context, std::int64_t id) {
    context.Warn("JSON value at '" + context.Path() + "' refers to object " + std::to_string(id) +
                 ", which is not known; the field keeps its value");
}

void WarnUnknownResource(JsonContext& context, const std::string& path) {
    context.Warn("JSON value at '" + context.Path() + "' refers to resource '" + path +
                 "', which is not known; the field keeps its value");
}

void WarnNoJsonForm(JsonContext& context) {
    context.Warn("JSON value at '" + context.Path() +
                 "' holds a value of any type, which has no JSON form; null is written");
}

void WarnWrongType(JsonContext& context, const std::string& typeName, const TypeInfo& declared) {
    std::string message = "JSON value at '" + context.Path() + "' ";
    // An empty name means the JSON had no type member or an empty one.
    message += typeName.empty() ? std::string("names no type") : "names the type '" + typeName + "'";
    message += " where a creatable " + declared.FullName() + " is expected; the field keeps its value";
    context.Warn(message);
}

} // namespace Engine::Detail
