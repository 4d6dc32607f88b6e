/*
 * Redeems a typed code in two requests: OnOkClick() looks the code up, rejects one that is used,
 * then redeems it, and Credit() hands out the contents only after the redeem succeeds. Groups of
 * redeemed codes are stored locally, so a second code of the same group is refused before the
 * redeem request. The static s_requesting flag spans the whole exchange and is cleared on each way
 * out, since a flag left set would block the OK button. Failed requests end in OnError().
 */
#include "game/menus/CdKeyPopup.h"

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"
#include "framework/ui/InputField.h"
#include "game/core/helpers/WindowLookup.h"
#include "game/core/storage/Storage.h"
#include "game/core/types/BoxType.h"
#include "game/garage/CarSystem.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/InputFocus.h"
#include "game/menus/TopMenu.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/ShopSystem.h"
#include "game/race/sound/SoundManager.h"

#include <algorithm>
#include <string>

namespace Game {

ENGINE_REFLECT_BASES(CdKeyPopup, "Game.CdKeyPopup", BASES(PopupWindow), FIELD(inputField), FIELD(okBtn),
                     FIELD(cancelBtn), FIELD(backdropBtn));

namespace {

auto UsedCdKeyGroupsProperty() {
    return Tamsol::Storage::Storage::GetProperty<std::vector<int>>(CdKeyPopup::UsedCdKeyGroupsKey, {},
                                                                   CdKeyPopup::DataContainerKey);
}

// A member of the code's description, or its default when it is missing or not a whole number.
int CdKeyInt(const nlohmann::json& code, const char* key, int fallback) {
    // Besides a missing member, a text, a fraction or a number beyond the int range gives the
    // fallback: 3000000000 is read as long long first and then refused, not wrapped by the cast.
    const auto found = code.find(key);
    if (found == code.end() || !found->is_number_integer()) return fallback;
    const auto value = found->get<long long>();
    if (value < -2147483647LL || value > 2147483647LL) return fallback;
    return static_cast<int>(value);
}

bool CdKeyBool(const nlohmann::json& code, const char* key) {
    const auto found = code.find(key);
    return found != code.end() && found->is_boolean() && found->get<bool>();
}

std::string TrimmedCdKey(const std::string& text) {
    // Covers the space and the control characters from tab to carriage return. The unsigned type
    // keeps bytes of multibyte characters from turning negative.
    const auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && space(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && space(static_cast<unsigned char>(text[end - 1]))) --end;
    // A text of blanks alone leaves begin equal to end and gives an empty string, which
    // OnOkClick() reports as invalid.
    return text.substr(begin, end - begin);
}

void PlayCdKeySound(SoundManager::Sound sound) {
    if (SoundManager* manager = SoundManager::Instance()) manager->Play2D(sound);
}

} // namespace

CdKeyPopup* CdKeyPopup::Instance() {
    return FindCachedWindow<CdKeyPopup>(Key);
}

std::vector<int> CdKeyPopup::UsedCdKeyGroups() {
    return UsedCdKeyGroupsProperty()->Value();
}

void CdKeyPopup::Awake() {
    PopupWindow::Awake();
    // Each Add() here has its Remove() in OnDestroy(), built from the same object and method; a
    // new button needs both.
    if (okBtn) okBtn->onClick.Add(Engine::Delegate<void()>(this, &CdKeyPopup::OnOkClick));
    if (cancelBtn) cancelBtn->onClick.Add(Engine::Delegate<void()>(this, &CdKeyPopup::OnCancelButton));
    if (backdropBtn) backdropBtn->onClick.Add(Engine::Delegate<void()>(this, &CdKeyPopup::OnOutsideClick));
}

void CdKeyPopup::OnDestroy() {
    if (okBtn) okBtn->onClick.Remove(Engine::Delegate<void()>(this, &CdKeyPopup::OnOkClick));
    if (cancelBtn) cancelBtn->onClick.Remove(Engine::Delegate<void()>(this, &CdKeyPopup::OnCancelButton));
    if (backdropBtn) backdropBtn->onClick.Remove(Engine::Delegate<void()>(this, &CdKeyPopup::OnOutsideClick));
    PopupWindow::OnDestroy();
}

void CdKeyPopup::OnEnable() {
    PopupWindow::OnEnable();
    UIManager::SetCurrentPopup(PopupType::CdKey);
    // Each opening starts with an empty field, and the focus routine is restarted so that only one
    // runs.
    if (inputField) inputField->SetText("");
    StopRoutine("FocusInput");
    StartRoutine("FocusInput", FocusInputField(inputField));
}

void CdKeyPopup::OnDisable() {
    StopRoutine("FocusInput");
    PopupWindow::OnDisable();
    UIManager::SetCurrentPopup(PopupType::None);
}

void CdKeyPopup::OnCancelButton() {
    OnCancelClick();
}

void CdKeyPopup::OnOkClick() {
    // The flag is static, so a second click, even on a newly created popup, starts nothing while a
    // request is under way.
    if (s_requesting) return;
    const std::string code = inputField ? TrimmedCdKey(inputField->text()) : std::string();
    if (code.empty()) {
        UIManager::ShowGeneralTip("CD_KEY_INVALID");
        return;
    }
    s_requesting = true;
    // The answers may arrive after the popup is destroyed. The callbacks test this reference
    // before touching the object, and clear the flag themselves when it is gone.
    Engine::Ref<CdKeyPopup> self(this);
    MatchClient::GetCdKey(
        code,
        [self, code](const nlohmann::json& answer) {
            if (!self) {
                s_requesting = false;
                return;
            }
            // An answer that is not an object is read as an empty one, so each member takes its
            // default.
            const nlohmann::json description = answer.is_object() ? answer : nlohmann::json::object();
            // The default of -1 never matches a stored group, because Credit() saves only groups
            // from 0 up. A code without a group is therefore judged by its "used" member alone.
            const int group = CdKeyInt(description, "group", -1);
            const std::vector<int> used = UsedCdKeyGroups();
            if (CdKeyBool(description, "used") || std::find(used.begin(), used.end(), group) != used.end()) {
                UIManager::ShowGeneralTip("CD_KEY_USED");
                s_requesting = false;
                return;
            }
            // The description is copied into the next callback, since the answer of the lookup is
            // only a reference to its argument.
            MatchClient::UseCdKey(
                code,
                [self, description](const nlohmann::json&) {
                    if (self) self->Credit(description);
                    s_requesting = false;
                },
                [self](const EncryptedClient::RequestError& error) {
                    if (self) self->OnError(error);
                    else s_requesting = false;
                });
        },
        [self](const EncryptedClient::RequestError& error) {
            if (self) self->OnError(error);
            else s_requesting = false;
        });
}

void CdKeyPopup::Credit(const nlohmann::json& code) {
    // A code may carry several rewards, and each is handled on its own. Coins and gems need a
    // positive amount, while box and car are ids for which 0 is valid and -1 means none.
    if (const int coins = CdKeyInt(code, "coins", 0); coins > 0) {
        ShopSystem::GiveCurrency(CurrencyType::Coin, coins, CurrencySource::CdKey);
        PlayCdKeySound(SoundManager::Sound::Coins);
        // The currency is already given at this point; the animation only delays the counter's
        // update. Its callback looks the top menu up again, so it depends on neither this popup
        // nor an earlier menu.
        CounterAnimation::Play(CounterType::Coins, coins, transform(), [] {
            if (TopMenu* top = TopMenu::Instance()) top->UpdateCoins();
        });
    }
    if (const int gems = CdKeyInt(code, "gems", 0); gems > 0) {
        ShopSystem::GiveCurrency(CurrencyType::Gem, gems, CurrencySource::CdKey);
        PlayCdKeySound(SoundManager::Sound::Gems);
        CounterAnimation::Play(CounterType::Gems, gems, transform(), [] {
            if (TopMenu* top = TopMenu::Instance()) top->UpdateGems();
        });
    }
    const int box = CdKeyInt(code, "box", -1);
    if (box >= 0) BoxSystem::GiveBox(static_cast<BoxType>(box), BoxSource::CdKey);
    if (const int car = CdKeyInt(code, "car", -1); car >= 0) {
        const std::shared_ptr<CarModel> model = CarSystem::GetCarModel(car);
        CarSystem::GiveBlueprint(model, 1, CarStatusSource::CdKey);
        // The reward popup for the car opens only when the code brings no box. With box 2 and car
        // 5 both are given, but this popup stays closed.
        if (box < 0 && model)
            if (RewardPopup* popup = RewardPopup::Instance()) popup->Show(model);
    }
    // Stored after the redeem, so a failed request does not use up the group on this device.
    if (const int group = CdKeyInt(code, "group", -1); group >= 0) {
        auto groups = UsedCdKeyGroupsProperty();
        groups->Value().push_back(group);
        groups->Save();
    }
    // The base version has to be named: this class's OnOkClick() would return at once, as
    // s_requesting is still set here.
    PopupWindow::OnOkClick();
}

void CdKeyPopup::OnError(const EncryptedClient::RequestError& err) {
    // Cleared before the error is handled, so the player can try again whichever branch follows.
    s_requesting = false;
    if (err.code == 404) {
        UIManager::ShowGeneralTip("CD_KEY_INVALID");
    } else if (err.code == 409) {
        // Redeemed on another device between the lookup and the redeem.
        UIManager::ShowGeneralTip("CD_KEY_USED");
    } else {
        MatchSystem::HandleRequestError(err);
    }
}

} // namespace Game
