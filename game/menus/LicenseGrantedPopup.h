#pragma once
// The popup that announces a driving licence just granted: the licence's icon and the line naming it.
// Registered under the key "LicenseGrantedPopup".
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/menus/PopupWindow.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Button;
class Image;
} // namespace Engine
namespace Vantrel::UI {
class Label;
}

namespace Game {

class LicenseGrantedPopup final : public PopupWindow {
public:
    static constexpr const char* Key = "LicenseGrantedPopup";

    Engine::Ref<Engine::Image> licenseIcon;
    Engine::Ref<Vantrel::UI::Label> descLabel;
    // The licences' pictures by chapter id; empty: the menu's graphic catalogue's.
    std::vector<std::shared_ptr<Engine::Sprite>> licenseSprites;
    Engine::Ref<Engine::Button> okButton;
    Engine::Ref<Engine::Button> backdropBtn; // a tap beside the panel closes the popup

    // The window "LicenseGrantedPopup" of the UI service, fetched once and kept; null when there is none.
    static LicenseGrantedPopup* Instance();

    // Shows the licence of chapter `id`; `okCallback` runs on OK.
    void Show(int id, std::function<void()> okCallback);
    using PopupWindow::Show;
    void OnCancelClick();

protected:
    void Awake() override;
};

} // namespace Game
