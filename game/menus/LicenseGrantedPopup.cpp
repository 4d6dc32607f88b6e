/*
 * Announces a granted licence in one popup that is reused for each licence. Show with an id opens
 * the window, fills in name and picture, stores the callback and registers the popup as the
 * current one; OnCancelClick closes it through the base class and clears that registration. The
 * handlers for OK and for a tap outside are inherited from PopupWindow.
 */
#include "game/menus/LicenseGrantedPopup.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/UIManager.h"
#include "game/progression/LicenseSystem.h"

#include <string>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(LicenseGrantedPopup, "Game.LicenseGrantedPopup", BASES(Game::PopupWindow), FIELD(licenseIcon),
                     FIELD(descLabel), FIELD(licenseSprites), FIELD(okButton), FIELD(backdropBtn));

LicenseGrantedPopup* LicenseGrantedPopup::Instance() {
    return FindCachedWindow<LicenseGrantedPopup>(Key);
}

void LicenseGrantedPopup::Awake() {
    PopupWindow::Awake();
    if (okButton) okButton->onClick.Add(Engine::Delegate<void()>(this, &LicenseGrantedPopup::OnOkClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &LicenseGrantedPopup::OnOutsideClick));
}

void LicenseGrantedPopup::Show(int id, std::function<void()> okCallback) {
    Show(true);
    // The licence's name goes in as an argument of the REWARD_GRANTED text.
    if (descLabel) descLabel->SetText("REWARD_GRANTED", LocalizedText(LicenseSystem::GetLocaleString(id)));
    if (licenseIcon) {
        std::shared_ptr<Engine::Sprite> sprite;
        // The id is used directly as an index: with four pictures, ids 0 to 3 find one, while 4 or
        // -1 logs a warning and leaves the icon switched off. The check for a negative id must
        // come before the cast to size_t.
        if (licenseSprites.empty()) {
            sprite = GraphicManager::GetLicenseImage(id);
        } else if (id >= 0 && id < static_cast<int>(licenseSprites.size())) {
            sprite = licenseSprites[static_cast<std::size_t>(id)];
        } else {
            std::string message = "LicenseGrantedPopup: no picture for licence ";
            message += std::to_string(id);
            Engine::Debug::LogWarning(message);
        }
        licenseIcon->SetSprite(sprite);
        licenseIcon->SetEnabled(sprite != nullptr);
    }
    // Replaces the callback of an earlier showing, so passing null also drops an old one.
    callback = std::move(okCallback);
    UIManager::SetCurrentPopup(PopupType::LicenseGranted);
}

void LicenseGrantedPopup::OnCancelClick() {
    PopupWindow::OnCancelClick();
    UIManager::SetCurrentPopup(PopupType::None);
}

} // namespace Game
