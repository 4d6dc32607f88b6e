#pragma once

#include "game/core/Hook.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Game {

// The player's record at the match service: the id the service gave (none until registered), the
// analytics distinct id of this installation and the display name.
struct UserData {
    std::optional<std::string> id;
    std::optional<std::string> distinctId;
    std::string username;

    // {"id", "username", "distinctId"} in this order; a missing value is JSON null.
    nlohmann::ordered_json ToDictionary() const;
    // No id, this installation's distinct id and a random default name.
    static UserData Random();
    // From the service's user object {"_id", "distinctId", "username"}: each as text, an absent key
    // giving the empty text. Anything but an object gives no id, no distinct id and a random name.
    static UserData Parse(const nlohmann::json& value);

    // The analytics distinct id of this installation; filled by the analytics.
    static inline constinit Hook<std::string()> AnalyticsDistinctId;
};

} // namespace Game
