/*
 * Turns two-letter codes into regions and derives the current region from the locale environment
 * variables. CurrentRegion takes the region part of the deciding variable's locale name and passes
 * it through FromCode, so only codes in the table are accepted; other names end as the invariant
 * region.
 */
#include "framework/kernel/metadata/RegionInfo.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace Vantrel::Metadata {

namespace {

// The assigned ISO 3166-1 alpha-2 codes, sorted.
constexpr std::array<std::string_view, 249> AssignedCodes = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA",
    "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV",
    "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU",
    "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES",
    "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM",
    "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT", "HU", "ID", "IE",
    "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM",
    "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY",
    "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT",
    "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU",
    "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA",
    "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM",
    "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL",
    "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE",
    "VG", "VI", "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW"};

// The region part of a locale name such as "pt_BR.UTF-8".
std::string_view RegionOfLocaleName(std::string_view name) {
    const std::size_t separator = name.find_first_of("-_");
    if (separator == std::string_view::npos) return {};
    std::string_view region = name.substr(separator + 1);
    // Drops an encoding or modifier: "pt_BR.UTF-8" leaves "BR", and "sr_RS@latin" leaves "RS".
    return region.substr(0, region.find_first_of(".@"));
}

} // namespace

std::optional<RegionInfo> RegionInfo::FromCode(std::string_view code) {
    if (code.size() != 2) return std::nullopt;
    std::string upper;
    for (char c : code) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return std::nullopt;
        upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The binary search needs the table in ascending order and the code in upper case, as the
    // table has it. A new code must go in at its sorted place, with the array size raised to
    // match. "uk" is well formed but gives nullopt, since "UK" is not listed.
    if (!std::binary_search(AssignedCodes.begin(), AssignedCodes.end(), std::string_view(upper)))
        return std::nullopt;
    RegionInfo region;
    region._name = std::move(upper);
    return region;
}

RegionInfo RegionInfo::CurrentRegion() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // LC_ALL outranks LC_MESSAGES, which outranks LANG; an empty variable counts as unset.
        if (value == nullptr || *value == '\0') continue;
        if (auto region = FromCode(RegionOfLocaleName(value))) return *region;
        // The first variable with a value decides even when it names no region: with LC_ALL "C"
        // and LANG "pt_BR.UTF-8" the result is the invariant region, not "BR".
        return InvariantRegion();
    }
    return InvariantRegion();
}

} // namespace Vantrel::Metadata
