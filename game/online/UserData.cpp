/*
 * Turns the player's record into JSON for the match service and reads the service's own user
 * object, or makes a fresh record with a random name. The key of the id differs by direction:
 * ToDictionary writes "id" while Parse reads "_id", so the output of one is not input for the
 * other.
 */
#include "game/online/UserData.h"

#include "engine/core/Reflect.h"
#include "game/online/MatchSystem.h"

namespace Game {

ENGINE_REFLECT(UserData, "Game.UserData", FIELD(id), FIELD(distinctId), FIELD(username));

namespace {

nlohmann::ordered_json Nullable(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

// A member as text: strings as they are, other values as their JSON text, absent or null as empty.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

} // namespace

nlohmann::ordered_json UserData::ToDictionary() const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    map["id"] = Nullable(id);
    map["username"] = username;
    map["distinctId"] = Nullable(distinctId);
    return map;
}

UserData UserData::Random() {
    UserData user;
    user.distinctId = AnalyticsDistinctId();
    user.username = MatchSystem::GetRandomName();
    return user;
}

UserData UserData::Parse(const nlohmann::json& value) {
    UserData user;
    if (!value.is_object()) {
        user.username = MatchSystem::GetRandomName();
        return user;
    }
    // From an object every member gets a value: an absent id becomes the empty text, not an unset
    // optional, so ToDictionary would write "" where Random's record gives null.
    user.id = Text(value, "_id");
    user.distinctId = Text(value, "distinctId");
    user.username = Text(value, "username");
    return user;
}

} // namespace Game
