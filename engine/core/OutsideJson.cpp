/*
 * Guards the JSON parser with a cheap scan: Parse measures nesting with Depth in constant memory
 * and builds the document only when the limit holds.
 */
#include "engine/core/OutsideJson.h"

#include <algorithm>

namespace Engine {

// For [{"a":"]"}] the result is 2: the bracket inside the string is passed over.
std::size_t OutsideJson::Depth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            break;
        case ']':
        case '}':
            // Stray closers are ignored; the unsigned count would otherwise wrap below zero.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<nlohmann::json> OutsideJson::Parse(std::string_view text, std::string* error, std::size_t maxDepth) {
    // Nesting of exactly maxDepth is accepted.
    if (Depth(text) > maxDepth) {
        if (error) *error = "the JSON nests deeper than " + std::to_string(maxDepth) + " levels";
        return std::nullopt;
    }
    // The final false turns exceptions off; a syntax error yields a discarded value instead.
    nlohmann::json document = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return document;
}

} // namespace Engine
