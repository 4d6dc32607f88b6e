/*
 * Shows the joined realtime room, with its map, name, id and player cards, and ties the
 * connection's life to the screens on display. Refresh redraws everything from RealtimeMatch and
 * runs when the window is enabled, when its screen is shown and when the room changes.
 * OnInterfaceShow disconnects on any screen outside the room and its race, while OnDisconnect
 * leaves the room screen if it is the current one. Player cards are borrowed from a pool and go
 * back when the window is disabled.
 */
#include "game/menus/RealtimeRoomWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/core/pools/PrefabPool.h"
#include "game/menus/MatchPlayerCard.h"
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/UIManager.h"
#include "game/online/RaceGhost.h"
#include "game/online/RealtimeMatch.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(RealtimeRoomWindow, "Game.RealtimeRoomWindow", BASES(Vantrel::UI::StandardWindow),
                     FIELD(cardWidget), FIELD(mapName), FIELD(mapImage), FIELD(roomName), FIELD(roomId),
                     FIELD(editButton), FIELD(playerList), FIELD(statusTip), FIELD(raceButton),
                     FIELD(grayscaleButton), FIELD(headerButton));

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

Engine::Button* ButtonOf(const Engine::Ref<Engine::GameObject>& object) {
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}
} // namespace

RealtimeRoomWindow* RealtimeRoomWindow::Instance() {
    return FindWindow<RealtimeRoomWindow>(WindowKey);
}

void RealtimeRoomWindow::Awake() {
    StandardWindow::Awake();
    // Room names come from the players: tags in them are text, not markup.
    if (roomName) roomName->SetSupportRichText(false);
    if (!_subscribed) {
        UIManager::OnInterfaceShow.Add(
            Engine::Delegate<void(InterfaceType)>(this, &RealtimeRoomWindow::OnInterfaceShow));
        RealtimeMatch::OnRoomChange.Add(Engine::Delegate<void()>(this, &RealtimeRoomWindow::OnRoomChange));
        RealtimeMatch::OnDisconnect.Add(Engine::Delegate<void()>(this, &RealtimeRoomWindow::OnDisconnect));
        SetButtonsSubscribed(true);
        _subscribed = true;
    }
}

void RealtimeRoomWindow::OnDestroy() {
    if (_subscribed) {
        UIManager::OnInterfaceShow.Remove(
            Engine::Delegate<void(InterfaceType)>(this, &RealtimeRoomWindow::OnInterfaceShow));
        RealtimeMatch::OnRoomChange.Remove(Engine::Delegate<void()>(this, &RealtimeRoomWindow::OnRoomChange));
        RealtimeMatch::OnDisconnect.Remove(Engine::Delegate<void()>(this, &RealtimeRoomWindow::OnDisconnect));
        SetButtonsSubscribed(false);
        _subscribed = false;
    }
    StandardWindow::OnDestroy();
}

// One table serves both adding and removing, so the two cannot drift apart. The normal and the
// grey race button share OnRaceClick, which decides for itself whether a race can start.
void RealtimeRoomWindow::SetButtonsSubscribed(bool on) {
    const std::pair<Engine::Button*, void (RealtimeRoomWindow::*)()> buttons[] = {
        {headerButton.get(), &RealtimeRoomWindow::OnHeaderClick},
        {ButtonOf(editButton), &RealtimeRoomWindow::OnEditClick},
        {ButtonOf(raceButton), &RealtimeRoomWindow::OnRaceClick},
        {ButtonOf(grayscaleButton), &RealtimeRoomWindow::OnRaceClick}};
    for (const auto& [button, handler] : buttons) {
        if (!button) continue;
        const Engine::Delegate<void()> click(this, handler);
        on ? button->onClick.Add(click) : button->onClick.Remove(click);
    }
}

void RealtimeRoomWindow::OnEnable() {
    StandardWindow::OnEnable();
    // While the screen's show is under way it is not the current one yet: the show's end (the
    // interface change) decides then, so that going back leaves from this screen.
    if (RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Connected)
        Refresh();
    else if (UIManager::CurrentInterface() == InterfaceType::RealtimeRoom)
        UIManager::ShowLastInterface();
}

void RealtimeRoomWindow::OnDisable() {
    PrefabPool<MatchPlayerCard>::Release(_cards);
    StandardWindow::OnDisable();
}

// The connection may have ended during the race, when OnDisconnect changes no screen; that case is
// caught here on the return to the room.
void RealtimeRoomWindow::RefreshOrLeave() {
    if (RealtimeMatch::Status() == RealtimeMatch::ConnStatus::Connected)
        Refresh();
    else
        UIManager::ShowLastInterface();
}

// Any type without its own case ends the connection, so a new screen that belongs to a room race
// has to be listed beside Gameplay.
void RealtimeRoomWindow::OnInterfaceShow(InterfaceType type) {
    switch (type) {
    case InterfaceType::Gameplay:
    case InterfaceType::RaceSummary:
        return; // the room stays open through its race
    case InterfaceType::RealtimeRoom:
        RefreshOrLeave();
        return;
    default:
        RealtimeMatch::Disconnect();
    }
}

void RealtimeRoomWindow::OnRoomChange() {
    Refresh();
}

void RealtimeRoomWindow::OnDisconnect() {
    // Quitting leaves the room too; the screen stays as it was.
    if (Engine::Application::isQuitting() || UIManager::CurrentInterface() != InterfaceType::RealtimeRoom)
        return;
    // The popup goes first, or it would be left open over the previous screen for a room that is
    // gone.
    if (RealtimeRoomPopup* popup = RealtimeRoomPopup::Instance(); popup && !popup->IsHidden()) popup->Hide();
    UIManager::ShowLastInterface();
}

void RealtimeRoomWindow::Refresh() {
    const auto& players = RealtimeMatch::Players();
    const bool host = RealtimeMatch::IsHost();
    // Only a host with at least one other player can start, and exactly one of the two race
    // buttons is shown. A lone host sees WAITING_FOR_JOIN, a host with company WAITING_FOR_START
    // and a guest with company WAITING_FOR_HOST.
    const bool canRace = players.size() >= 2 && host;
    if (statusTip)
        statusTip->SetText(players.size() < 2 ? "WAITING_FOR_JOIN"
                           : host             ? "WAITING_FOR_START"
                                              : "WAITING_FOR_HOST");
    SetShown(raceButton, canRace);
    SetShown(grayscaleButton, !canRace);

    // Having no match counts as the random map: -1 gives the key "MAP_RANDOM", while map 3 gives
    // "MAP_3".
    const int map = RealtimeMatch::Match() ? RealtimeMatch::Match()->map : -1;
    std::string mapKey = "MAP_";
    mapKey += map < 0 ? std::string("RANDOM") : std::to_string(map);
    if (mapName) mapName->SetText(mapKey);
    if (mapImage) mapImage->SetSprite(GraphicManager::GetMapImage(map));

    if (roomName) roomName->SetTextDirectly(RealtimeMatch::RoomName().value_or(std::string()));
    if (roomId) {
        std::string id = "ID: ";
        id += RealtimeMatch::Room().value_or(std::string());
        roomId->SetTextDirectly(id);
    }
    SetShown(editButton, host);

    // Cards beyond the players go back to the pool, the last first.
    for (int i = static_cast<int>(_cards.size()) - 1; i >= static_cast<int>(players.size()); --i)
        PrefabPool<MatchPlayerCard>::Release(_cards, i);
    // Surplus cards are gone by now: 5 cards for 3 players released indexes 4 and 3, and going
    // backwards kept the lower indexes valid. Get must append the new card to _cards, since
    // _cards[i] is read right after; if it fails, the remaining players get no card this time.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (i >= _cards.size()) {
            // A card from the pool comes back inactive, under the list.
            if (!PrefabPool<MatchPlayerCard>::Get(cardWidget.get(), playerList.get(), &_cards)) break;
        }
        MatchPlayerCard* card = _cards[i].get();
        if (!card) continue;
        // Pooled cards can sit anywhere under the list, so each is moved to its player's place in
        // the order.
        card->transform()->SetSiblingIndex(static_cast<int>(i));
        // Read before Show, so ShowData can tell a card that has just come from the pool from one
        // already on screen.
        const bool wasShown = card->gameObject()->activeSelf();
        if (players[i]) card->SetData(*players[i]);
        card->ShowData(!wasShown);
        card->Show();
    }
}

void RealtimeRoomWindow::OnHeaderClick() {
    // Copies the bare id, without the "ID: " prefix that the label shows.
    Engine::Device::SetClipboard(RealtimeMatch::Room().value_or(std::string()));
    UIManager::ShowGeneralTip("ROOM_ID_COPIED");
}

void RealtimeRoomWindow::OnEditClick() {
    // Checked again at the tap, because the button's visibility dates from the last Refresh.
    if (!RealtimeMatch::IsHost()) return;
    if (RealtimeRoomPopup* popup = RealtimeRoomPopup::Instance()) popup->Show(RealtimeRoomPopup::Type::Edit);
}

// Uses the live player list and host state, testing the player count first as Refresh does, so a
// lone host is told to wait for a player instead of starting.
void RealtimeRoomWindow::OnRaceClick() {
    if (RealtimeMatch::Players().size() < 2)
        UIManager::ShowGeneralTip("WAITING_FOR_JOIN");
    else if (RealtimeMatch::IsHost())
        RealtimeMatch::Race();
    else
        UIManager::ShowGeneralTip("WAITING_FOR_HOST");
}

void RealtimeRoomWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
