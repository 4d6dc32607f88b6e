/*
 * Checks a room object from the service, shows it as a row and passes the row's room id on to join
 * when tapped; Problem must have passed a room before SetData gets it.
 */
#include "game/menus/RoomCard.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/online/RealtimeMatch.h"

namespace Game {

ENGINE_REFLECT_BASES(RoomCard, "Game.RoomCard", BASES(Engine::Component), FIELD(mapImage), FIELD(roomName),
                     FIELD(playerCount), FIELD(button));

std::string RoomCard::Problem(const nlohmann::json& room) {
    if (!room.is_object()) return "not an object";
    // Presence is tested before the kinds below, because indexing a const JSON object with a
    // missing key is undefined. {"room":"a","name":"b","count":2} gives: no "map".
    for (const char* key : {"room", "name", "count", "map"})
        if (!room.contains(key)) return std::string("no \"") + key + "\"";
    if (!room["room"].is_string()) return "\"room\" is not a text";
    if (!room["name"].is_string()) return "\"name\" is not a text";
    // A count of 2 passes; 2.0 and "2" do not.
    if (!room["count"].is_number_integer()) return "\"count\" is not a whole number";
    if (!room["map"].is_number_integer()) return "\"map\" is not a whole number";
    return {};
}

void RoomCard::Awake() {
    // Names come from other players: their tags are text, not markup.
    if (roomName) roomName->SetSupportRichText(false);
    if (button) button->onClick.Add(Engine::Delegate<void()>(this, &RoomCard::OnClick));
}

void RoomCard::OnDestroy() {
    if (button) button->onClick.Remove(Engine::Delegate<void()>(this, &RoomCard::OnClick));
}

void RoomCard::SetData(const nlohmann::json& room) {
    _room = room.value("room", std::string());
    if (roomName) {
        // Set here too, because the room list fills a row before activating it, so this does not
        // depend on Awake having run.
        roomName->SetSupportRichText(false);
        roomName->SetTextDirectly(room.value("name", std::string()));
    }
    if (playerCount) playerCount->SetTextDirectly(room.contains("count") ? room["count"].dump() : std::string());
    if (mapImage) mapImage->SetSprite(GraphicManager::GetMapImage(room.value("map", -1)));
}

void RoomCard::OnClick() {
    RealtimeMatch::Join(_room);
}

} // namespace Game
