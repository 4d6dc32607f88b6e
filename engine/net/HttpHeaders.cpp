/*
 * Keeps header fields in a flat list and finds them by linear scan, folding ASCII case through
 * NameEquals. Set leaves one field per name, while Add may create repeats that Get later joins.
 * Neither one checks its input; IsValidName and IsValidValue are separate tests that the caller
 * has to run.
 */
#include "engine/net/HttpHeaders.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsTokenChar(char c) {
    // The NUL test comes first because strchr also matches the terminator of its string, which
    // would let '\0' pass as a token character.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr);
}

} // namespace

bool HttpHeaders::NameEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

bool HttpHeaders::IsValidName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsTokenChar);
}

bool HttpHeaders::IsValidValue(std::string_view value) {
    // The explicit length 3 keeps the NUL in the search set; without it the view would end before
    // that character.
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
    auto first = std::find_if(_fields.begin(), _fields.end(),
                              [&](const Field& f) { return NameEquals(f.first, name); });
    if (first == _fields.end()) {
        _fields.emplace_back(name, value);
        return;
    }
    // The first match keeps its position and stored spelling: Set("a", "9") on A:1, B:2, a:3
    // leaves A:9, B:2.
    first->second = value;
    _fields.erase(
        std::remove_if(first + 1, _fields.end(), [&](const Field& f) { return NameEquals(f.first, name); }),
        _fields.end());
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
    _fields.emplace_back(name, value);
}

void HttpHeaders::Remove(std::string_view name) {
    _fields.erase(std::remove_if(_fields.begin(), _fields.end(),
                                 [&](const Field& f) { return NameEquals(f.first, name); }),
                  _fields.end());
}

bool HttpHeaders::Contains(std::string_view name) const {
    return std::any_of(_fields.begin(), _fields.end(),
                       [&](const Field& f) { return NameEquals(f.first, name); });
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    // Stays nullopt when no field matches, so an absent field differs from one with an empty
    // value.
    std::optional<std::string> value;
    for (const Field& field : _fields) {
        if (!NameEquals(field.first, name)) continue;
        if (value) {
            *value += ", ";
            *value += field.second;
        } else {
            value = field.second;
        }
    }
    return value;
}

} // namespace Engine
