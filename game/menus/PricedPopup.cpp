/*
 * Wires and fills the layout of popups that may carry a price. Awake connects the buttons to the
 * inherited OK, cancel and backdrop handlers, and Fill writes the texts and lets the sign of the
 * price choose which accept button is active. OnShown then selects the active one, so Fill belongs
 * before the window is shown.
 */
#include "game/menus/PricedPopup.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/LocalizedText.h"
#include "game/progression/ShopSystem.h"

namespace Game {

std::string PricedPopup::Localized(const std::string& key) {
    return LocalizedText(key);
}

// The parameter is itself a key and is translated before it goes into the title. Without a
// localization service, or when formatting fails, the bare title key is returned.
std::string PricedPopup::LocalizedTitle(const std::string& key, const std::string& parameterKey) {
    if (parameterKey.empty()) return Localized(key);
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    std::string text;
    if (localization && localization->TryGetStringFormat(key, text, {Localized(parameterKey)})) return text;
    return key;
}

void PricedPopup::Awake() {
    PopupWindow::Awake();
    // Both accept buttons run the same OK action; the price changes only which one is offered.
    for (Engine::Button* button : {okBtn.get(), priceBtn.get()})
        if (button) button->onClick.Add(Engine::Delegate<void()>(this, &PricedPopup::OnOkClick));
    if (cancelBtn) cancelBtn->onClick.Add(Engine::Delegate<void()>(this, &PricedPopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &PricedPopup::OnOutsideClick));
    // Texts from code may carry a player's name: they show as typed, markup included.
    for (Vantrel::UI::Label* label : {titleLabel.get(), msgLabel.get()})
        if (label) label->SetSupportRichText(false);
}

void PricedPopup::OnShown() {
    PopupWindow::OnShown();
    Engine::EventSystem* events = Engine::EventSystem::current();
    if (!events) return;
    // Asks for activeInHierarchy, so a button under a switched-off parent is passed over too.
    for (Engine::Button* button : {okBtn.get(), priceBtn.get()})
        if (button && button->gameObject()->activeInHierarchy()) {
            events->SetSelectedGameObject(button->gameObject());
            return;
        }
}

void PricedPopup::SetPrice(Vantrel::UI::Label& label, CurrencyType currency, int price) {
    // The balance is compared at this moment only; the colour does not follow later changes until
    // the price is set again.
    label.SetColor(ShopSystem::HaveEnough(currency, static_cast<float>(price))
                       ? Engine::Color::white()
                       : GraphicManager::DangerColor());
    ShopSystem::FormatCurrency(label, price, false, true);
}

void PricedPopup::ShowCurrencyIcon(const std::vector<Engine::Ref<Engine::GameObject>>& icons,
                                   CurrencyType currency) {
    // The position in the list is the currency's number, so a currency outside the list hides
    // every icon.
    for (std::size_t i = 0; i < icons.size(); ++i)
        if (icons[i]) icons[i]->SetActive(static_cast<int>(i) == static_cast<int>(currency));
}

void PricedPopup::Fill(const std::string& title, const std::string& message, const std::string& okText,
                       CurrencyType currency, int price) {
    // A negative price leaves the old text in the price label, which is out of sight because its
    // button is switched off below.
    if (priceLabel && price >= 0) SetPrice(*priceLabel, currency, price);
    if (titleLabel) titleLabel->SetTextDirectly(title);
    if (msgLabel) {
        // Undoes an AllowMessageMarkup from an earlier message before the new text goes in.
        msgLabel->SetSupportRichText(false);
        msgLabel->SetTextDirectly(message);
    }
    if (okBtnLabel) okBtnLabel->SetTextDirectly(okText.empty() ? Localized("OK") : okText);
    ShowCurrencyIcon(currencyIcons, currency);
    // A price of 0 still counts as a price and gets the price button.
    if (okBtn) okBtn->gameObject()->SetActive(price < 0);
    if (priceBtn) priceBtn->gameObject()->SetActive(price >= 0);
}

// Has to be called after Fill, which turns markup off again.
void PricedPopup::AllowMessageMarkup() {
    if (msgLabel) msgLabel->SetSupportRichText(true);
}

ENGINE_REFLECT_BASES(PricedPopup, "Game.PricedPopup", BASES(Game::PopupWindow), FIELD(titleLabel),
                     FIELD(msgLabel), FIELD(okBtnLabel), FIELD(okBtn), FIELD(priceBtn), FIELD(priceLabel),
                     FIELD(currencyIcons), FIELD(cancelBtn), FIELD(backdropBtn));

} // namespace Game
