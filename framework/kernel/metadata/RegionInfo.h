#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Metadata {

// A country or region by its two-letter ISO 3166 code ("BR"); the invariant region has the empty name.
class RegionInfo {
public:
    static RegionInfo InvariantRegion() { return RegionInfo(); }
    // The region of an assigned two-letter code, in any letter case; empty for anything else.
    static std::optional<RegionInfo> FromCode(std::string_view code);
    // The region the process runs in (its locale environment); invariant when that names none.
    static RegionInfo CurrentRegion();

    // "BR"; empty for the invariant region.
    const std::string& Name() const { return _name; }
    const std::string& TwoLetterISORegionName() const { return _name; }

    bool operator==(const RegionInfo&) const = default;

private:
    std::string _name;
};

} // namespace Vantrel::Metadata
