#include "framework/crosspromo/waterfallsource/apiconnector/Route.h"

#include "framework/kernel/KeyNotFoundException.h"

#include <cctype>
#include <string_view>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking {

namespace {

// A character of a placeholder's name: a letter, a digit or "_" (bytes of UTF-8 letters included).
bool IsWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

// The length of the placeholder "{name}" starting at `at`, or 0 when none starts there.
std::size_t PlaceholderAt(std::string_view text, std::size_t at) {
    if (text[at] != '{') return 0;
    std::size_t end = at + 1;
    while (end < text.size() && IsWordCharacter(text[end]))
        ++end;
    if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
    return end + 1 - at;
}

} // namespace

Route::Route(std::string pattern) : Pattern(std::move(pattern)) {}

Route::Route(std::string pattern, OrderedMap<std::string> parameters)
    : Pattern(std::move(pattern)), Parameters(std::move(parameters)) {}

std::string Route::Build() const {
    const std::string_view pattern = Pattern;
    std::string built;
    for (std::size_t at = 0; at < pattern.size();) {
        const std::size_t length = PlaceholderAt(pattern, at);
        if (length == 0) {
            built += pattern[at++];
            continue;
        }
        const std::string_view key = pattern.substr(at, length);
        const std::string* value = Parameters.Find(key);
        if (!value)
            throw KeyNotFoundException("The given key '" + std::string(key) + "' was not present in the dictionary.");
        built += *value;
        at += length;
    }
    return built;
}

} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Networking
