#pragma once
// One row of the realtime room list: the room's map picture, its name as typed by its host, its number of
// players; a tap joins the room.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {
class Button;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class RoomCard final : public Engine::Component {
public:
    static constexpr const char* TemplateName = "RoomCard";

    Engine::Ref<Engine::Image> mapImage;
    Engine::Ref<Vantrel::UI::Label> roomName;
    Engine::Ref<Vantrel::UI::Label> playerCount;
    Engine::Ref<Engine::Button> button;

    // What makes a room object of the service's list unusable: not an object, or "room", "name", "count"
    // or "map" missing or of the wrong kind. Empty for a usable row.
    static std::string Problem(const nlohmann::json& room);

    // Fills the row from a usable room object; the name is shown as typed.
    void SetData(const nlohmann::json& room);
    // Joins the row's room.
    void OnClick();

    const std::string& Room() const { return _room; }

    bool ReceivesFrameCallbacks() const override { return false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string _room;
};

} // namespace Game
