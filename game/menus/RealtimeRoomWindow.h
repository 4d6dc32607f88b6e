#pragma once
// The realtime room screen (interface RealtimeRoom): the room's name and id, its map, a card for each
// player, what the room waits for, and the race button (greyed for whoever cannot start the race) and
// the host's edit button. The screen exists only while the room's connection does: opening it without
// one goes back at once, opening any screen but the race or its result leaves the room, and a lost
// connection goes back. Registered under the key "RealtimeRoom".
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/types/InterfaceType.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class MatchPlayerCard;

class RealtimeRoomWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "RealtimeRoom";

    Engine::Ref<MatchPlayerCard> cardWidget; // the template of a player's card
    Engine::Ref<Vantrel::UI::Label> mapName;
    Engine::Ref<Engine::Image> mapImage;
    Engine::Ref<Vantrel::UI::Label> roomName; // literal: the players name their rooms
    Engine::Ref<Vantrel::UI::Label> roomId;
    Engine::Ref<Engine::GameObject> editButton; // the host's only
    Engine::Ref<Engine::Transform> playerList;
    Engine::Ref<Vantrel::UI::Label> statusTip;
    Engine::Ref<Engine::GameObject> raceButton;
    Engine::Ref<Engine::GameObject> grayscaleButton; // in the race button's place for whoever cannot start
    Engine::Ref<Engine::Button> headerButton;        // the room's name and id: copies the id

    // The window "RealtimeRoom" of the UI service; null when there is none.
    static RealtimeRoomWindow* Instance();

    // Draws the room as it is now: status, map, name and id, the edit button and a card per player.
    void Refresh();
    // Puts the room id on the clipboard and says so.
    void OnHeaderClick();
    // The host's edit of the room's name and map.
    void OnEditClick();
    // The host starts the race once a second player is in; anyone else is told what the room waits for.
    void OnRaceClick();
    // Escape: back one screen through the UI manager, which leaves the room.
    void ProcessBackRequest() override;

    // The cards shown, in the players' order.
    const std::vector<Engine::Ref<MatchPlayerCard>>& Cards() const { return _cards; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnInterfaceShow(InterfaceType type);
    void OnRoomChange();
    void OnDisconnect();
    // Refreshes while the room's connection holds; otherwise leaves the screen.
    void RefreshOrLeave();
    void SetButtonsSubscribed(bool on);

    std::vector<Engine::Ref<MatchPlayerCard>> _cards;
    bool _subscribed = false;
};

} // namespace Game
