/*
 * Keeps a list of joinable rooms on screen by polling the match service and writing each answer
 * into a pool of reusable row cards. A refresh sends one request, and its reply or error must
 * clear the busy flag before another can go out. Joining and creating only ask the online layer;
 * the move to the room screen comes later, with the room change event. Subscriptions last from
 * Awake to OnDestroy, not just while the window is shown.
 */
#include "game/menus/RealtimeRoomsWindow.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/RoomCard.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RealtimeMatch.h"

#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(RealtimeRoomsWindow, "Game.RealtimeRoomsWindow", BASES(Vantrel::UI::StandardWindow),
                     FIELD(refreshInterval), FIELD(cardWidget), FIELD(roomList), FIELD(noRoomTip),
                     FIELD(refreshButton), FIELD(joinButton), FIELD(createButton), FIELD(startButton));

namespace {
using RoomsHandler = void (RealtimeRoomsWindow::*)();

void ListenToRoomsButton(const Engine::Ref<Engine::Button>& button, RealtimeRoomsWindow* window, RoomsHandler handler, bool on) {
    if (!button) return;
    const Engine::Delegate<void()> delegate(window, handler);
    on ? button->onClick.Add(delegate) : button->onClick.Remove(delegate);
}
} // namespace

RealtimeRoomsWindow* RealtimeRoomsWindow::Instance() {
    return FindWindow<RealtimeRoomsWindow>(WindowKey);
}

void RealtimeRoomsWindow::Listen(bool on) {
    // The flag keeps additions and removals paired: a repeated call with the same value does
    // nothing, so no handler is added twice.
    if (on == _listening) return;
    _listening = on;
    const Engine::Delegate<void()> roomChange(this, &RealtimeRoomsWindow::OnRoomChange);
    on ? RealtimeMatch::OnRoomChange.Add(roomChange) : RealtimeMatch::OnRoomChange.Remove(roomChange);
    ListenToRoomsButton(refreshButton, this, &RealtimeRoomsWindow::OnRefreshClick, on);
    ListenToRoomsButton(joinButton, this, &RealtimeRoomsWindow::OnJoinClick, on);
    ListenToRoomsButton(createButton, this, &RealtimeRoomsWindow::OnCreateClick, on);
    ListenToRoomsButton(startButton, this, &RealtimeRoomsWindow::OnStartClick, on);
}

void RealtimeRoomsWindow::Awake() {
    StandardWindow::Awake();
    if (cardWidget) cardWidget->gameObject()->SetActive(false);
    Listen(true);
}

void RealtimeRoomsWindow::OnDestroy() {
    Listen(false);
    StandardWindow::OnDestroy();
}

void RealtimeRoomsWindow::OnEnable() {
    StandardWindow::OnEnable();
    // The window service makes its windows active for a moment when it loads them: only a window on its
    // way to the screen asks for the list.
    if (!IsShowing() && !IsVisible()) return;
    Refresh();
    // The keyboard starts on Create, at the first frame (after the screen it came from let go of its own
    // selection); the arrows reach joining and the quick start beside it.
    _selectCreate = true;
}

void RealtimeRoomsWindow::Update() {
    // The exchange stands first in the condition, so the request is used up on this frame even if
    // the button is missing or hidden.
    if (std::exchange(_selectCreate, false) && createButton && createButton->gameObject()->activeInHierarchy())
        if (Engine::EventSystem* events = Engine::EventSystem::current())
            events->SetSelectedGameObject(createButton->gameObject());
    _timer += Engine::Time::unscaledDeltaTime();
    // A tick that falls while a request is running sends nothing but still restarts the count:
    // with 10 s and a reply after 12 s, the next automatic request goes out at about 20 s.
    if (_timer > refreshInterval) {
        _timer = 0.0f;
        Refresh();
    }
}

void RealtimeRoomsWindow::OnRoomChange() {
    // The window still listens while it is disabled, so a change that comes while another screen
    // is current must not pull the player to the room.
    if (UIManager::CurrentInterface() == InterfaceType::RealtimeRooms)
        UIManager::ShowInterface(InterfaceType::RealtimeRoom, true);
}

void RealtimeRoomsWindow::Refresh() {
    if (_refreshing) return;
    _refreshing = true;
    // The answer may come after the window is gone, so both callbacks hold a reference they can
    // test instead of a bare this.
    Engine::Ref<RealtimeRoomsWindow> self(this);
    MatchClient::GetRealtimeRooms(
        [self](const nlohmann::json& data) {
            if (self) self->OnRoomsReply(data);
        },
        [self](const EncryptedClient::RequestError& error) {
            if (self) self->OnRoomsError(error);
            else MatchSystem::HandleRequestError(error);
        });
}

RoomCard* RealtimeRoomsWindow::GetCard(int i) {
    const auto index = static_cast<std::size_t>(i);
    RoomCard* card = index < _cards.size() ? _cards[index].get() : nullptr;
    if (!card && cardWidget) {
        Engine::Transform* parent = roomList ? roomList->transform() : transform();
        card = Engine::Instantiate(cardWidget.get(), parent);
        if (card) _cards.emplace_back(card);
    }
    if (card) card->transform()->SetSiblingIndex(i);
    return card;
}

void RealtimeRoomsWindow::OnRoomsReply(const nlohmann::json& data) {
    _refreshing = false;
    if (!data.is_array()) {
        if (noRoomTip) noRoomTip->SetActive(true);
        return;
    }
    // Old rows are hidden, not destroyed, and then filled again from the top. Of three rooms whose
    // second has no map, the first takes card 0 and the third card 1; shown ends at 2, and a card
    // 2 left from a longer list stays hidden.
    for (const Engine::Ref<RoomCard>& card : _cards)
        if (card) card->gameObject()->SetActive(false);
    int shown = 0;
    for (const nlohmann::json& room : data) {
        if (const std::string problem = RoomCard::Problem(room); !problem.empty()) {
            const std::string row = room.dump();
            // The row's whole text is the key, so an unchanged broken row is logged once over many
            // refreshes, but again if, say, its count changes.
            if (_loggedRows.insert(row).second)
                Engine::Debug::LogWarning("RealtimeRoomsWindow: a room row is left out (" + problem + "): " + row);
            continue;
        }
        RoomCard* card = GetCard(shown);
        if (!card) break;
        card->SetData(room);
        card->gameObject()->SetActive(true);
        ++shown;
    }
    if (noRoomTip) noRoomTip->SetActive(shown == 0);
}

void RealtimeRoomsWindow::OnRoomsError(const EncryptedClient::RequestError& error) {
    // Without this, each later Refresh would return at once. The rows of the last good answer stay
    // on screen.
    _refreshing = false;
    MatchSystem::HandleRequestError(error);
}

void RealtimeRoomsWindow::OnRefreshClick() {
    Refresh();
}

void RealtimeRoomsWindow::OnJoinClick() {
    if (RealtimeRoomPopup* popup = RealtimeRoomPopup::Instance()) popup->Show(RealtimeRoomPopup::Type::Join);
}

void RealtimeRoomsWindow::OnCreateClick() {
    RealtimeMatch::Create();
}

void RealtimeRoomsWindow::OnStartClick() {
    RealtimeMatch::Join(std::string());
}

void RealtimeRoomsWindow::ProcessBackRequest() {
    UIManager::Back();
}

} // namespace Game
