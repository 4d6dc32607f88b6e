/*
 * Runs one popup in two modes, joining a room by id or editing the host's own room. Show stores
 * the mode and sets up the panels, then OnEnable either focuses the id field or fills the map
 * list. While the player types, both text fields are cleaned through commands registered by name.
 * OnOkClick checks the trimmed length and passes the result to RealtimeMatch. The map list and the
 * OK handler share one numbering: entry 0 is the random map and entry n is offer n - 1.
 */
#include "game/menus/RealtimeRoomPopup.h"
#include "game/menus/InputFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/UIManager.h"
#include "game/online/RealtimeMatch.h"

namespace Game {

ENGINE_REFLECT_BASES(RealtimeRoomPopup, "Game.RealtimeRoomPopup", BASES(PopupWindow), FIELD(titleLabel),
                     FIELD(joinPanel), FIELD(editPanel), FIELD(roomInput), FIELD(nameInput), FIELD(mapDropdown),
                     FIELD(okBtn), FIELD(cancelBtn), FIELD(backdropBtn));

namespace {

constexpr const char* RoomFieldRoutine = "ActivateInputField";

// The fields' designer events reach the cleaning of each change.
[[maybe_unused]] const bool s_roomPopupCommandsRegistered = [] {
    // The lambda runs during static initialization, so the commands are registered before any
    // popup exists; the bool is only there to make it run.
    auto& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&RealtimeRoomPopup::OnRoomChange>("Game.RealtimeRoomPopup", "OnRoomChange");
    registry.Register<&RealtimeRoomPopup::OnNameChange>("Game.RealtimeRoomPopup", "OnNameChange");
    return true;
}();

// Strips spaces and the control characters from tab to carriage return at both ends, so "  ab "
// becomes "ab" and blank text becomes empty.
std::string TrimmedRoomText(const std::string& text) {
    const auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && space(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

// Characters, not bytes: a name in another script counts as it reads.
std::size_t RoomTextLength(const std::string& text) {
    // Counts every byte except UTF-8 continuation bytes, which have the form 10xxxxxx. Three
    // Cyrillic letters and a digit take 7 bytes but count as 4, just enough for MinNameLength.
    std::size_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

void CleanRoomField(Vantrel::UI::InputField* field) {
    if (!field) return;
    const std::string text = field->text();
    const std::string cleaned = ChangeNamePopup::CleanName(text);
    // Written back only when cleaning changed something, so clean text is not set again on each
    // change event.
    if (cleaned != text) field->SetText(cleaned);
}

void ShowRoomPanel(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

RealtimeRoomPopup* RealtimeRoomPopup::Instance() {
    return FindCachedWindow<RealtimeRoomPopup>(Key);
}

void RealtimeRoomPopup::Awake() {
    PopupWindow::Awake();
    if (okBtn) okBtn->onClick.Add(Engine::Delegate<void()>(this, &RealtimeRoomPopup::OnOkClick));
    if (cancelBtn) cancelBtn->onClick.Add(Engine::Delegate<void()>(this, &PopupWindow::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &PopupWindow::OnOutsideClick));
}

void RealtimeRoomPopup::OnDestroy() {
    if (okBtn) okBtn->onClick.Remove(Engine::Delegate<void()>(this, &RealtimeRoomPopup::OnOkClick));
    if (cancelBtn) cancelBtn->onClick.Remove(Engine::Delegate<void()>(this, &PopupWindow::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &PopupWindow::OnOutsideClick));
    StopRoutine(RoomFieldRoutine);
    PopupWindow::OnDestroy();
}

void RealtimeRoomPopup::OnDisable() {
    StopRoutine(RoomFieldRoutine);
    PopupWindow::OnDisable();
}

void RealtimeRoomPopup::Show(Type type) {
    // Must be set before the popup is shown, because OnEnable picks its branch from it.
    _type = type;
    const bool edit = type == Type::Edit;
    if (titleLabel) titleLabel->SetText(edit ? "EDIT_ROOM_TITLE" : "JOIN_ROOM_TITLE");
    ShowRoomPanel(joinPanel, !edit);
    ShowRoomPanel(editPanel, edit);
    if (edit && nameInput) nameInput->SetText(RealtimeMatch::RoomName().value_or(std::string()));
    PopupWindow::Show(true);
    UIManager::SetCurrentPopup(PopupType::RealtimeRoom);
}

void RealtimeRoomPopup::OnEnable() {
    PopupWindow::OnEnable();
    if (_type == Type::Join) {
        // Ends a focus routine still waiting from an earlier opening, so that two never run
        // together.
        StopRoutine(RoomFieldRoutine);
        StartRoutine(RoomFieldRoutine, ActivateInputField());
    } else {
        BuildMapList();
    }
}

Engine::Routine RealtimeRoomPopup::ActivateInputField() {
    // A frame on, and then once its popup's show has made it interactable.
    return FocusInputField(roomInput, true);
}

void RealtimeRoomPopup::BuildMapList() {
    _mapEntries.clear();
    _mapEntries.push_back(LocalizedText("MAP_RANDOM"));
    for (const Game::Match& match : RealtimeMatch::Matches()) {
        std::string key = "MAP_";
        key += std::to_string(match.map);
        _mapEntries.push_back(LocalizedText(key));
    }
    if (!mapDropdown) return;
    mapDropdown->ClearOptions();
    mapDropdown->AddOptions(_mapEntries);
    const std::shared_ptr<const Game::Match>& room = RealtimeMatch::Match();
    const int entries = static_cast<int>(_mapEntries.size());
    // A random room, or a kept choice past the end of the list, selects entry 0. With two offers
    // there are 3 entries, so a kept _index of 3 falls back to 0.
    const int selected = (room && room->map == -1) || _index >= entries ? 0 : _index;
    mapDropdown->SetValueWithoutNotify(selected);
}

void RealtimeRoomPopup::OnRoomChange() {
    CleanRoomField(roomInput.get());
}

void RealtimeRoomPopup::OnNameChange() {
    CleanRoomField(nameInput.get());
}

void RealtimeRoomPopup::OnOkClick() {
    if (_type == Type::Edit) {
        const std::string name = TrimmedRoomText(nameInput ? nameInput->text() : std::string());
        _index = mapDropdown ? mapDropdown->value() : 0;
        if (RoomTextLength(name) < MinNameLength) {
            UIManager::ShowGeneralTip("ROOM_NAME_TOO_SHORT");
            return;
        }
        const std::vector<Game::Match>& matches = RealtimeMatch::Matches();
        Game::Match match;
        // Map -1 stands for random and remains for entry 0. Entry 2 takes matches[1]; the upper
        // bound covers an offer list that has become shorter since the dropdown was filled.
        match.map = -1;
        if (_index > 0 && static_cast<std::size_t>(_index) <= matches.size())
            match = matches[static_cast<std::size_t>(_index - 1)];
        RealtimeMatch::Info(name, match);
        PopupWindow::OnOkClick();
        return;
    }
    // Copied to a local, so joining does not depend on the field once the base class has handled
    // OK.
    const std::string room = roomInput ? roomInput->text() : std::string();
    if (RoomTextLength(TrimmedRoomText(room)) < MinRoomLength) {
        UIManager::ShowGeneralTip("ROOM_ID_TOO_SHORT");
        return;
    }
    PopupWindow::OnOkClick();
    RealtimeMatch::Join(room);
}

} // namespace Game
