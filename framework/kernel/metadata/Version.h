#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel {

// A version number of two to four components; build and revision are -1 when not given.
struct Version {
    int major = 0;
    int minor = 0;
    int build = -1;
    int revision = -1;

    // "major.minor[.build[.revision]]" of non-negative integers; empty for anything else.
    static std::optional<Version> Parse(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;
};

} // namespace Vantrel
