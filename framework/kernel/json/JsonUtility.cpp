#include "framework/kernel/json/JsonUtility.h"

namespace Vantrel::Serialization::Json {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void NewLine(std::string& out, int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth > 0 ? depth : 0), '\t');
}

} // namespace

std::string JsonUtility::PrettyPrintJson(std::string_view json) {
    std::string out;
    out.reserve(json.size() + json.size() / 4);
    int depth = 0;
    bool inString = false;
    std::size_t backslashes = 0; // consecutive backslashes just before the current character
    for (char c : json) {
        bool escaped = backslashes % 2 == 1;
        backslashes = c == '\\' ? backslashes + 1 : 0;
        if (c == '"') {
            out += c;
            if (!escaped) inString = !inString;
            continue;
        }
        if (inString) {
            out += c;
            continue;
        }
        switch (c) {
        case '{':
        case '[':
            out += c;
            NewLine(out, ++depth);
            break;
        case '}':
        case ']':
            NewLine(out, --depth);
            out += c;
            break;
        case ',':
            out += c;
            NewLine(out, depth);
            break;
        case ':':
            out += ": ";
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

bool JsonUtility::IsValidJsonNumber(std::string_view text) {
    std::size_t i = 0;
    std::size_t n = text.size();
    if (i < n && text[i] == '-') ++i;
    if (i >= n) return false;
    if (text[i] == '0') {
        ++i;
    } else if (text[i] >= '1' && text[i] <= '9') {
        while (i < n && IsDigit(text[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && text[i] == '.') {
        ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= n || !IsDigit(text[i])) return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    return i == n;
}

} // namespace Vantrel::Serialization::Json
