/*
 * Keeps the dotted path of the value in hand and turns warnings about it into text. PathScope
 * objects nest like a stack; each notes the old length, appends its part and cuts it off again
 * when destroyed.
 */
#include "engine/core/JsonContext.h"

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TypeInfo.h"

namespace Engine {

void JsonContext::Warn(std::string_view message) {
    // Counted before the virtual call, so an override that reroutes the text cannot lose the
    // count.
    ++_warningCount;
    OnWarning(message);
}

void JsonContext::WarnMismatch(const nlohmann::json& value, const TypeInfo* expected) {
    std::string message = "JSON value at '";
    message += _path;
    message += "' is ";
    message += value.type_name();
    message += " where ";
    message += expected ? std::string_view(expected->FullName()) : std::string_view("another kind of value");
    message += " is expected; the field keeps its value";
    Warn(message);
}

void JsonContext::OnWarning(std::string_view message) {
    std::cerr << "Warning: " << message << '\n';
}

JsonContext::PathScope::PathScope(JsonContext& context, std::string_view member)
    : _context(context), _length(context._path.size()) {
    // No dot at the root: "cars" stays "cars", then "[1]" and ".wheels" follow.
    if (!_context._path.empty()) _context._path += '.';
    _context._path += member;
}

JsonContext::PathScope::PathScope(JsonContext& context, std::size_t index)
    : _context(context), _length(context._path.size()) {
    _context._path += '[';
    _context._path += std::to_string(index);
    _context._path += ']';
}

} // namespace Engine
