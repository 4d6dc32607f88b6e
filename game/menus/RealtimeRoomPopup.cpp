#include "game/menus/RealtimeRoomPopup.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

namespace Game {

ENGINE_REFLECT_BASES(RealtimeRoomPopup, "Game.RealtimeRoomPopup", BASES(PopupWindow));

RealtimeRoomPopup* RealtimeRoomPopup::Instance() {
    static Engine::Ref<RealtimeRoomPopup> instance;
    if (!instance)
        if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>())
            instance = dynamic_cast<RealtimeRoomPopup*>(ui->GetWindow(Key));
    return instance.get();
}

void RealtimeRoomPopup::Show(Type type) {
    _type = type;
    PopupWindow::Show(true);
}

} // namespace Game
