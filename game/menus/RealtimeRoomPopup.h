#pragma once
// The realtime room popup: either asks for a room id to join, or lets the host rename the room and pick
// its map. Registered under the key "RealtimeRoomPopup".
#include "engine/core/Object.h"
#include "game/menus/PopupWindow.h"

namespace Game {

class RealtimeRoomPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "RealtimeRoomPopup";

    enum class Type { Join = 0, Edit = 1 };

    // The window "RealtimeRoomPopup" of the UI service, fetched once and kept; null when there is none.
    static RealtimeRoomPopup* Instance();

    // Opens the popup in a type: the join panel, or the host's edit panel.
    void Show(Type type);
    using PopupWindow::Show;

    Type CurrentType() const { return _type; }

private:
    Type _type = Type::Join;
};

} // namespace Game
