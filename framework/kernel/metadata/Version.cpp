#include "framework/kernel/metadata/Version.h"

#include <charconv>
#include <vector>

namespace Vantrel {

std::optional<Version> Version::Parse(std::string_view text) {
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        int value = 0;
        const char* end = part.data() + part.size();
        const auto [ptr, error] = std::from_chars(part.data(), end, value);
        if (part.empty() || error != std::errc() || ptr != end || value < 0) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    Version version;
    version.major = parts[0];
    version.minor = parts[1];
    if (parts.size() > 2) version.build = parts[2];
    if (parts.size() > 3) version.revision = parts[3];
    return version;
}

std::string Version::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) (text += '.') += std::to_string(build);
    if (build >= 0 && revision >= 0) (text += '.') += std::to_string(revision);
    return text;
}

} // namespace Vantrel
