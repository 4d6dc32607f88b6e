/*
 * Fills one reusable popup with whichever box is on offer and leaves the answer to its buttons.
 * Awake wires the price, close and backdrop buttons to handlers once; each Show then replaces the
 * texts, icons, tags and both callbacks, so nothing from the previous offer may be left unset.
 */
#include "game/menus/BoxPopup.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/menus/PricedPopup.h"
#include "game/race/sound/SoundManager.h"

#include <string>
#include <utility>

namespace Game {

BoxPopup* BoxPopup::Instance() {
    return FindCachedWindow<BoxPopup>(Key);
}

void BoxPopup::Awake() {
    PopupWindow::Awake();
    if (priceBtn) priceBtn->onClick.Add(Engine::Delegate<void()>(this, &BoxPopup::OnOkClick));
    if (closeBtn) closeBtn->onClick.Add(Engine::Delegate<void()>(this, &BoxPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &BoxPopup::OnOutsideClick));
}

void BoxPopup::Show(const BoxConfig& box, CurrencyType currency, int price, std::function<void()> onOk,
                    std::function<void()> onCancel) {
    PopupWindow::Show(true);
    if (priceLabel) PricedPopup::SetPrice(*priceLabel, currency, price);
    if (titleLabel) titleLabel->SetText(box.NameLocaleKey());
    // If there is no opened picture for this type, the icon keeps the sprite it had.
    if (boxIcon)
        if (auto picture = GraphicManager::GetOpenedBoxImage(box.type)) boxIcon->SetSprite(picture);
    // Stored anew on each showing, so the buttons answer for the current offer and not an earlier
    // one.
    callback = std::move(onOk);
    cancelCallback = std::move(onCancel);
    // A configuration that names fewer rarities guarantees none of the missing ones.
    const auto guaranteed = [&box](std::size_t rarity) {
        // Index 0 is rare and index 1 is epic. A list holding just 2 gives two rare and no epic:
        // the title, the tag group and the rare tag show, and the epic tag is hidden.
        return rarity < box.guaranteedCars.size() ? box.guaranteedCars[rarity] : 0;
    };
    const int rare = guaranteed(0);
    const int epic = guaranteed(1);
    // Switched both ways, not just on, because the same popup may have shown a box with other
    // guarantees before.
    if (guaranteedTitle) guaranteedTitle->SetActive(rare + epic > 0);
    if (guaranteedTags) guaranteedTags->SetActive(rare + epic > 0);
    if (rareTag) rareTag->SetActive(rare > 0);
    if (epicTag) epicTag->SetActive(epic > 0);
    if (coinsCounter) coinsCounter->SetTextDirectly(std::to_string(box.coins));
    if (carsCounter) carsCounter->SetTextDirectly(std::to_string(box.cars));
    if (partsCounter) partsCounter->SetTextDirectly(std::to_string(box.parts));
    // Both rarity texts are written even at 0; hiding the tags above is what marks a rarity as not
    // guaranteed.
    if (rareLabel)
        rareLabel->SetTextDirectly(PricedPopup::Localized("RARITY_RARE") + ": " + std::to_string(rare));
    if (epicLabel)
        epicLabel->SetTextDirectly(PricedPopup::Localized("RARITY_EPIC") + ": " + std::to_string(epic));
    PricedPopup::ShowCurrencyIcon(currencyIcons, currency);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play2D(SoundManager::Sound::GetCard);
}

ENGINE_REFLECT_BASES(BoxPopup, "Game.BoxPopup", BASES(Game::PopupWindow), FIELD(titleLabel), FIELD(boxIcon),
                     FIELD(coinsCounter), FIELD(carsCounter), FIELD(partsCounter), FIELD(rareLabel),
                     FIELD(epicLabel), FIELD(guaranteedTitle), FIELD(guaranteedTags), FIELD(rareTag),
                     FIELD(epicTag), FIELD(priceLabel), FIELD(currencyIcons), FIELD(priceBtn),
                     FIELD(closeBtn), FIELD(backdropBtn));

} // namespace Game
