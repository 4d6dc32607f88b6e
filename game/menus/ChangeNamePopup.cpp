/*
 * Takes a name from the saved profile, the text field or the random button and sends it to the
 * match system when a name button is clicked. The edits end in _enteredName, which OnOkClick reads
 * instead of the field. The stored change count decides which button UpdateButtons shows and
 * whether OnOkClick takes gems first; CountChange rewrites it once a name is accepted. A static
 * flag marks the time between request and answer, during which OK and cancel clicks do nothing.
 * Both answers clear it, even when the popup is gone by then.
 */
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/InputFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/core/storage/Storage.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/progression/ShopSystem.h"

#include <algorithm>
#include <utility>

namespace Game {

ENGINE_REFLECT_BASES(ChangeNamePopup, "Game.ChangeNamePopup", BASES(PopupWindow), FIELD(inputField),
                     FIELD(okButton), FIELD(freeButton), FIELD(changeButton), FIELD(loadingButton),
                     FIELD(priceLabel), FIELD(randomBtn), FIELD(cancelBtn), FIELD(backdropBtn), FIELD(price));

namespace {

// The field's designer event reaches the cleaning of each change.
[[maybe_unused]] const bool s_changeNameCommandsRegistered = [] {
    // Static initialization runs this lambda, so the command is registered without a call from
    // elsewhere. The type name is the same string as in the reflection block above.
    Vantrel::Events::EventCommandRegistry::Instance().Register<&ChangeNamePopup::OnValueChange>(
        "Game.ChangeNamePopup", "OnValueChange");
    return true;
}();

// The default of -1 stands for "never confirmed", so a device with nothing stored yet counts as
// unconfirmed and its first change is free.
auto UsernameUpdateTimesProperty() {
    return Tamsol::Storage::Storage::GetProperty<int>(ChangeNamePopup::UsernameUpdateTimesKey, -1,
                                                      ChangeNamePopup::DataContainerKey);
}

// Narrows [begin, end) from both sides over spaces and the control characters from tab to carriage
// return; blanks inside the name stay. "  Bo b " gives begin 2 and end 6, hence "Bo b". A text of
// blanks alone ends with begin equal to end and yields an empty string, which OnOkClick refuses.
std::string TrimmedName(const std::string& text) {
    const auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && space(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

void ShowNameButton(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Adds or removes OnOkClick on the object's Button; an unset object or one without a Button is
// skipped. Removal passes a newly built delegate, so it relies on delegates being matched by popup
// and method.
void ListenToNameButton(const Engine::Ref<Engine::GameObject>& object, ChangeNamePopup* popup, bool listen) {
    Engine::Button* button = object ? object->GetComponent<Engine::Button>() : nullptr;
    if (!button) return;
    const Engine::Delegate<void()> handler(popup, &ChangeNamePopup::OnOkClick);
    listen ? button->onClick.Add(handler) : button->onClick.Remove(handler);
}

} // namespace

ChangeNamePopup* ChangeNamePopup::Instance() {
    return FindCachedWindow<ChangeNamePopup>(Key);
}

int ChangeNamePopup::UsernameUpdateTimes() {
    return UsernameUpdateTimesProperty()->Value();
}

void ChangeNamePopup::SetUsernameUpdateTimes(int times) {
    auto stored = UsernameUpdateTimesProperty();
    stored->SetValue(times);
    stored->Save();
}

std::string ChangeNamePopup::CleanName(std::string_view text) {
    // In UTF-8 a character outside the basic multilingual plane is the one four-byte sequence.
    std::string cleaned;
    cleaned.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Lead bytes F0 to F4 start a four-byte sequence. The loop steps over at most three
        // continuation bytes and stops at the end of the text or at the first other byte, so a
        // cut-off sequence does not swallow the character after it. For the bytes 61 F0 9F 98 80
        // 62, at jumps from 1 to 5 and the result is "ab".
        if (lead >= 0xF0 && lead <= 0xF4) {
            std::size_t next = at + 1;
            while (next < text.size() && next < at + 4 && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            at = next;
            continue;
        }
        if (lead != '<' && lead != '>') cleaned += text[at];
        ++at;
    }
    return cleaned;
}

void ChangeNamePopup::Show(bool confirmation, std::function<void()> onDone) {
    // The mode is stored before the base Show, so that an OnEnable run by it already picks the
    // buttons for the new mode. UpdateButtons below covers a popup that was enabled before this
    // call.
    _confirmation = confirmation;
    PopupWindow::Show(true);
    callback = std::move(onDone);
    UpdateButtons();
}

void ChangeNamePopup::Awake() {
    PopupWindow::Awake();
    if (priceLabel) ShopSystem::FormatCurrency(*priceLabel, price, false, true);
    // The three buttons can share one handler because UpdateButtons shows just one of them at a
    // time, and OnOkClick reads the stored count again at the click.
    for (const auto* object : {&okButton, &freeButton, &changeButton}) ListenToNameButton(*object, this, true);
    if (randomBtn) randomBtn->onClick.Add(Engine::Delegate<void()>(this, &ChangeNamePopup::OnRandomClick));
    if (cancelBtn) cancelBtn->onClick.Add(Engine::Delegate<void()>(this, &ChangeNamePopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &ChangeNamePopup::OnOutsideClick));
    if (inputField)
        inputField->ValueChanged().Add(
            Engine::Delegate<void(const std::string&)>(this, &ChangeNamePopup::OnFieldEndEdit));
}

// Mirrors Awake: a listener added there needs its removal here, with the same object and method.
void ChangeNamePopup::OnDestroy() {
    for (const auto* object : {&okButton, &freeButton, &changeButton}) ListenToNameButton(*object, this, false);
    if (randomBtn) randomBtn->onClick.Remove(Engine::Delegate<void()>(this, &ChangeNamePopup::OnRandomClick));
    if (cancelBtn) cancelBtn->onClick.Remove(Engine::Delegate<void()>(this, &ChangeNamePopup::OnCancelClick));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &ChangeNamePopup::OnOutsideClick));
    if (inputField)
        inputField->ValueChanged().Remove(
            Engine::Delegate<void(const std::string&)>(this, &ChangeNamePopup::OnFieldEndEdit));
    PopupWindow::OnDestroy();
}

void ChangeNamePopup::OnEnable() {
    PopupWindow::OnEnable();
    UIManager::SetCurrentPopup(PopupType::ChangeName);
    // Starting from the profile's name means that OK without an edit takes the path in OnOkClick
    // that sends no request, provided the user has an id.
    _enteredName = MatchSystem::User().username;
    if (inputField) inputField->SetText(_enteredName);
    UpdateButtons();
    StopRoutine("FocusInput");
    StartRoutine("FocusInput", FocusInputField(inputField));
}

void ChangeNamePopup::OnDisable() {
    StopRoutine("FocusInput");
    PopupWindow::OnDisable();
    UIManager::SetCurrentPopup(PopupType::None);
}

// Shows one name button and hides the loading sign, so it also restores the popup after a failed
// request. Outside confirmation mode, counts -1 and 0 show the free button and 1 or more the paid
// one. The price takes the danger color only when the next change costs gems and the player has
// too few.
void ChangeNamePopup::UpdateButtons() {
    const int times = UsernameUpdateTimes();
    ShowNameButton(okButton, _confirmation);
    ShowNameButton(freeButton, !_confirmation && times < 1);
    ShowNameButton(changeButton, !_confirmation && times > 0);
    ShowNameButton(loadingButton, false);
    if (priceLabel) {
        const bool affordable = times < 1 || ShopSystem::HaveEnough(CurrencyType::Gem, static_cast<float>(price));
        priceLabel->SetColor(affordable ? Engine::Color::white() : GraphicManager::DangerColor());
    }
}

void ChangeNamePopup::OnValueChange() {
    if (!inputField) return;
    const std::string text = inputField->text();
    const std::string cleaned = CleanName(text);
    // The text is written back only when cleaning changed it. If SetText raises the change event
    // again, the second pass finds nothing to clean and stops. Blanks at the ends stay visible in
    // the field, as only _enteredName is trimmed.
    if (cleaned != text) inputField->SetText(cleaned);
    _enteredName = TrimmedName(cleaned);
}

void ChangeNamePopup::OnEndEdit(const std::string& newName) {
    _enteredName = TrimmedName(newName);
}

void ChangeNamePopup::OnFieldEndEdit(const std::string& text) {
    OnEndEdit(text);
}

void ChangeNamePopup::OnRandomClick() {
    _enteredName = MatchSystem::GetRandomName();
    if (inputField) inputField->SetText(_enteredName);
}

// Confirmation sets the count to 0, whatever it was. Otherwise a different name adds one with a
// floor of 1: -1 and 0 both become 1, and 1 becomes 2. The floor keeps a player who never
// confirmed from getting a second free change. An unchanged name stores the old count again.
void ChangeNamePopup::CountChange(const std::string& previousName) {
    int times = UsernameUpdateTimes();
    if (_confirmation) times = 0;
    else if (_enteredName != previousName) times = std::max(times + 1, 1);
    SetUsernameUpdateTimes(times);
}

void ChangeNamePopup::OnOkClick() {
    if (s_requesting) return;
    if (_enteredName.empty()) {
        UIManager::ShowGeneralTip("NAME_TOO_SHORT");
        return;
    }
    const UserData user = MatchSystem::User();
    // A known user who keeps the name needs neither gems nor a request, yet the count is still
    // written, since in confirmation mode this is what marks the name as confirmed.
    if (_enteredName == user.username && user.id) {
        CountChange(user.username);
        PopupWindow::OnOkClick();
        return;
    }
    // Remembers what was really paid, for the refund. With a count of 0 it stays 0; with a count
    // of 2 and a price of 100 it becomes 100.
    int taken = 0;
    if (UsernameUpdateTimes() >= 1) {
        if (!ShopSystem::TakeCurrency(CurrencyType::Gem, price, CurrencySource::ChangeName)) {
            ShopSystem::ShowNotEnoughPopup(CurrencyType::Gem, price, [self = Engine::Ref<ChangeNamePopup>(this)] {
                if (self) self->PopupWindow::OnCancelClick();
            });
            return;
        }
        taken = price;
    }
    // Set before the request goes out, so that a second click cannot take gems twice. The flag is
    // static and so outlives this popup.
    s_requesting = true;
    ShowNameButton(okButton, false);
    ShowNameButton(freeButton, false);
    ShowNameButton(changeButton, false);
    ShowNameButton(loadingButton, true);
    const std::string previousName = user.username;
    Engine::Ref<ChangeNamePopup> self(this);
    MatchSystem::UpdateUser(
        UserData{user.id, user.distinctId, _enteredName},
        [self, previousName] {
            s_requesting = false;
            if (!self) return;
            self->CountChange(previousName);
            self->PopupWindow::OnOkClick();
        },
        [self, taken](const EncryptedClient::RequestError& error) {
            // The flag and the refund come before the check of self, so both happen even if the
            // popup has gone. In that case a 422 is dropped, as there is no longer a form to
            // correct; other errors still reach the match system.
            s_requesting = false;
            // A rename the service did not make costs nothing.
            if (taken > 0) ShopSystem::GiveCurrency(CurrencyType::Gem, taken, CurrencySource::ChangeName);
            if (self) self->OnRequestError(error, taken);
            else if (error.code != 422) MatchSystem::HandleRequestError(error);
        });
}

void ChangeNamePopup::OnRequestError(const EncryptedClient::RequestError& error, int) {
    UpdateButtons();
    if (error.code == 422) UIManager::ShowGeneralTip("INVALID_NAME");
    else MatchSystem::HandleRequestError(error);
}

void ChangeNamePopup::OnCancelClick() {
    if (s_requesting) return;
    PopupWindow::OnCancelClick();
}

} // namespace Game
