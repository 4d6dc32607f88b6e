/*
 * Converts StorePlatform values to names and back, and registers both enums for reflection. Both
 * conversions search the one Names table, so a name written by ToString is read back as the same
 * value.
 */
#include "framework/analytics/storevariants/StoreVariants.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Vantrel::StoreVariants {

ENGINE_REFLECT_ENUM(Store, "Vantrel.StoreVariants.Store", VALUE(ios), VALUE(google_play), VALUE(amazon), VALUE(samsung),
                    VALUE(huawei), VALUE(xiaomi), VALUE(steam), VALUE(invalid));
ENGINE_REFLECT_ENUM(StorePlatform, "Vantrel.StoreVariants.StorePlatform", VALUE(Unknown), VALUE(Any), VALUE(None),
                    VALUE(Apple), VALUE(Android), VALUE(WebGL), VALUE(NintendoSwitch), VALUE(DesktopWindows),
                    VALUE(DesktopMac), VALUE(Steam));

namespace {

// A value added to StorePlatform needs a row here and a larger array size; without the row
// ToString gives "Unknown" and its name cannot be parsed.
constexpr std::array<std::pair<StorePlatform, std::string_view>, 10> Names{{
    {StorePlatform::Unknown, "Unknown"},
    {StorePlatform::Any, "Any"},
    {StorePlatform::None, "None"},
    {StorePlatform::Apple, "Apple"},
    {StorePlatform::Android, "Android"},
    {StorePlatform::WebGL, "WebGL"},
    {StorePlatform::NintendoSwitch, "NintendoSwitch"},
    {StorePlatform::DesktopWindows, "DesktopWindows"},
    {StorePlatform::DesktopMac, "DesktopMac"},
    {StorePlatform::Steam, "Steam"},
}};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string_view ToString(StorePlatform platform) {
    for (const auto& [value, name] : Names)
        if (value == platform) return name;
    // Reached for a number outside the table, such as a cast from 42. The views returned point to
    // literals and stay valid.
    return "Unknown";
}

StorePlatform StorePlatformFromString(std::string_view text) {
    const std::string wanted = Lower(text);
    // Both sides are lowered, so "webgl" finds "WebGL". The text "unknown" matches its own row and
    // logs no error; empty text matches none and does.
    for (const auto& [value, name] : Names)
        if (Lower(name) == wanted) return value;
    Log::Error("[StorePlatformExtensions] Could not find platform " + std::string(text));
    return StorePlatform::Unknown;
}

} // namespace Vantrel::StoreVariants
