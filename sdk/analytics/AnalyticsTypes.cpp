/*
 * Turns analytics values into JSON and implements the property map. The map is a plain vector
 * searched from the front, which keeps insertion order and suits short lists; ToJson carries that
 * order into the output.
 */
#include "sdk/analytics/AnalyticsTypes.h"

#include "engine/core/Reflect.h"

#include <charconv>
#include <cstdlib>

namespace Sdk::Analytics {

ENGINE_REFLECT_ENUM(NetworkType, "Sdk.Analytics.NetworkType", VALUE(DEFAULT), VALUE(WIFI), VALUE(ALL));
ENGINE_REFLECT_ENUM(SdkMode, "Sdk.Analytics.SdkMode", VALUE(NORMAL), VALUE(DEBUG), VALUE(DEBUG_ONLY));
// All is the sum of the four flags: 1 + 2 + 16 + 32 = 51.
ENGINE_REFLECT_ENUM(AutoTrackEventType, "Sdk.Analytics.AutoTrackEventType", VALUE(None), VALUE(AppStart),
                    VALUE(AppEnd), VALUE(AppCrash), VALUE(AppInstall), VALUE(All));

std::string_view NetworkTypeName(NetworkType type) {
    switch (type) {
    case NetworkType::DEFAULT: return "DEFAULT";
    case NetworkType::WIFI: return "WIFI";
    case NetworkType::ALL: return "ALL";
    }
    // Reached for a number cast to the enumeration that matches none of its values.
    return "ALL";
}

nlohmann::ordered_json ToJson(const Value& value) {
    return std::visit(
        [](const auto& v) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, float>) {
                // 0.1f goes out as 0.1, not as the double nearest to the float.
                char text[32];
                // to_chars writes the shortest text that reads back as the same float and adds no
                // terminator, so the string is built from its end pointer before strtod parses it.
                const auto end = std::to_chars(text, text + sizeof text, v).ptr;
                return std::strtod(std::string(text, end).c_str(), nullptr);
            } else {
                return v;
            }
        },
        value);
}

// The pointer aims into the vector: adding or removing entries can invalidate it.
const Value* Properties::Find(std::string_view name) const {
    for (const auto& [key, value] : _entries)
        if (key == name) return &value;
    return nullptr;
}

bool Properties::TryAdd(std::string name, Value value) {
    if (Contains(name)) return false;
    _entries.emplace_back(std::move(name), std::move(value));
    return true;
}

void Properties::Set(std::string name, Value value) {
    for (auto& [key, existing] : _entries) {
        if (key == name) {
            existing = std::move(value);
            return;
        }
    }
    // Neither argument has been moved from at this point, since the loop returns as soon as it
    // moves the value.
    _entries.emplace_back(std::move(name), std::move(value));
}

bool Properties::Remove(std::string_view name) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->first == name) {
            _entries.erase(it);
            // Leaves at once, because the erase has invalidated the iterator. The entries behind
            // it move up and keep their order.
            return true;
        }
    }
    return false;
}

nlohmann::ordered_json Properties::ToJson() const {
    // Starting from an explicit object makes an empty map come out as {} and not null.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // The namespace must be spelled out, because inside the class the member ToJson hides the free
    // function.
    for (const auto& [key, value] : _entries) object[key] = Analytics::ToJson(value);
    return object;
}

} // namespace Sdk::Analytics
