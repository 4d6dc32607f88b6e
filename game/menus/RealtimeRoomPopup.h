#pragma once
// The realtime room popup: either asks for a room id to join, or lets the host rename the room and pick
// its map. Registered under the key "RealtimeRoomPopup". Enter confirms it, Escape cancels it.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/menus/PopupWindow.h"

#include <string>
#include <vector>

namespace Engine {
class Button;
class Dropdown;
class GameObject;
} // namespace Engine
namespace Vantrel::UI {
class InputField;
class Label;
} // namespace Vantrel::UI

namespace Game {

class RealtimeRoomPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "RealtimeRoomPopup";
    // The shortest room name and room id the popup sends, counted after trimming.
    static constexpr std::size_t MinNameLength = 4;
    static constexpr std::size_t MinRoomLength = 6;

    enum class Type { Join = 0, Edit = 1 };

    Engine::Ref<Vantrel::UI::Label> titleLabel;
    Engine::Ref<Engine::GameObject> joinPanel;
    Engine::Ref<Engine::GameObject> editPanel;
    Engine::Ref<Vantrel::UI::InputField> roomInput;
    Engine::Ref<Vantrel::UI::InputField> nameInput;
    Engine::Ref<Engine::Dropdown> mapDropdown;
    Engine::Ref<Engine::Button> okBtn;
    Engine::Ref<Engine::Button> cancelBtn;
    Engine::Ref<Engine::Button> backdropBtn;

    // The window "RealtimeRoomPopup" of the UI service, fetched once and kept; null when there is none.
    static RealtimeRoomPopup* Instance();

    // Opens the popup in a type: the join panel, or the host's edit panel.
    void Show(Type type);
    using PopupWindow::Show;

    // Each change of the room id's and the room name's text: "<", ">" and characters outside the basic
    // multilingual plane (emoji) are taken out at once.
    void OnRoomChange();
    void OnNameChange();
    // Join: the room of the typed id. Edit: the typed name and the chosen map for the room. Too short an
    // id or name shows a tip and keeps the popup open.
    void OnOkClick();

    Type CurrentType() const { return _type; }
    // The map entry chosen at the last confirmed edit.
    int Index() const { return _index; }
    // The map list's entries, localized: the random map first, then one per realtime offer.
    const std::vector<std::string>& MapEntries() const { return _mapEntries; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // A frame after the popup opens in Join, and once the room id field takes input: the keyboard on it,
    // the caret after its last character.
    Engine::Routine ActivateInputField();
    void BuildMapList();

    Type _type = Type::Join;
    int _index = 0;
    std::vector<std::string> _mapEntries;
};

} // namespace Game
