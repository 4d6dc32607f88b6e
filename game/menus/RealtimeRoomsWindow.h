#pragma once
// The realtime room list (interface RealtimeRooms): the open rooms of the match service, one row each,
// refreshed when the screen opens, every `refreshInterval` seconds of real time while it is shown and on
// the refresh button, one request at a time. The buttons join a room by its id (the room popup), create
// a room, or quick-start into any open room; once the service has put the player in a room, the room
// screen opens. Registered under the key "RealtimeRooms".
#include "engine/core/Object.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/StandardWindow.h"
#include "game/online/EncryptedClient.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class RectTransform;
} // namespace Engine

namespace Game {

class RoomCard;

class RealtimeRoomsWindow final : public Vantrel::UI::StandardWindow, public Vantrel::UI::IBackRequestHandler {
public:
    static constexpr std::string_view WindowKey = "RealtimeRooms";

    float refreshInterval = 10.0f; // real seconds between two automatic refreshes
    Engine::Ref<RoomCard> cardWidget;
    Engine::Ref<Engine::RectTransform> roomList;
    Engine::Ref<Engine::GameObject> noRoomTip;
    Engine::Ref<Engine::Button> refreshButton;
    Engine::Ref<Engine::Button> joinButton;
    Engine::Ref<Engine::Button> createButton;
    Engine::Ref<Engine::Button> startButton;

    // The window "RealtimeRooms" of the UI service; null when there is none.
    static RealtimeRoomsWindow* Instance();

    // Asks the service for the room list, unless a request is running.
    void Refresh();
    // Row i: the one made before or a new copy of the template under the list; at child position i.
    RoomCard* GetCard(int i);

    // The room list's answer: rows for the usable rooms, the no-room tip when there are none. A row the
    // service sent broken is left out and logged the first time it comes.
    void OnRoomsReply(const nlohmann::json& data);
    void OnRoomsError(const EncryptedClient::RequestError& error);

    void OnRefreshClick();
    // The room popup, asking for a room id.
    void OnJoinClick();
    void OnCreateClick();
    // Quick start: any open room.
    void OnStartClick();
    // Escape: back one screen through the UI manager.
    void ProcessBackRequest() override;

    bool Refreshing() const { return _refreshing; }
    float Timer() const { return _timer; }
    const std::vector<Engine::Ref<RoomCard>>& Cards() const { return _cards; }

    bool ReceivesFrameCallbacks() const override { return true; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRoomChange();
    void Listen(bool on);

    float _timer = 0.0f;
    bool _refreshing = false;
    bool _listening = false;
    bool _selectCreate = false;
    std::vector<Engine::Ref<RoomCard>> _cards;
    std::set<std::string> _loggedRows;
};

} // namespace Game
