/*
 * Turns a tap on a language into a change of the game's language, with a confirmation in between.
 * SetLanguage fills the button and keeps the parsed system language, and UpdateState compares that
 * with the game's language to set the backgrounds and whether the button can be tapped. An
 * accepted confirmation runs ChangeLanguage, which stores the language before it brings back the
 * last interface.
 */
#include "game/menus/LanguageButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/UIManager.h"

#include <string>

namespace Game {

ENGINE_REFLECT_BASES(LanguageButton, "Game.LanguageButton", BASES(Engine::Component), FIELD(bg), FIELD(activeBg),
                     FIELD(label), FIELD(button));

namespace {

std::string LanguageText(std::string_view key) {
    auto* localization = Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
    return localization ? localization->GetString(key) : std::string(key);
}

} // namespace

// The comparison is exact, so a spelling such as "english" falls through to Afrikaans. Unknown is
// the loop's bound and is never returned.
Engine::SystemLanguage LanguageButton::ParseLanguage(std::string_view name) {
    for (int i = 0; i < static_cast<int>(Engine::SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<Engine::SystemLanguage>(i);
        if (Engine::SystemLanguageName(language) == name) return language;
    }
    return Engine::SystemLanguage::Afrikaans;
}

void LanguageButton::Awake() {
    if (button) button->onClick.Add(Engine::Delegate<void()>(this, &LanguageButton::OnClick));
}

void LanguageButton::OnDestroy() {
    if (button) button->onClick.Remove(Engine::Delegate<void()>(this, &LanguageButton::OnClick));
}

// The game's language may have changed while the button was inactive.
void LanguageButton::OnEnable() {
    UpdateState();
}

void LanguageButton::SetLanguage(const Vantrel::Localization::ILanguage* language) {
    if (!language) return;
    if (label) label->SetTextDirectly(language->TranslatedName());
    _language = ParseLanguage(language->Name());
    UpdateState();
}

// A game set to Chinese selects a Chinese button as well as a Chinese Simplified one; a game set
// to Chinese Simplified does not select a Chinese button.
bool LanguageButton::Selected() const {
    const Engine::SystemLanguage game = RaceFlow::GameLanguage();
    return game == _language ||
           (game == Engine::SystemLanguage::Chinese && _language == Engine::SystemLanguage::ChineseSimplified);
}

void LanguageButton::UpdateState() {
    const bool selected = Selected();
    if (activeBg) activeBg->SetActive(selected);
    if (bg) bg->SetActive(!selected);
    if (button) button->SetInteractable(!selected);
}

void LanguageButton::OnClick() {
    ConfirmPopup* popup = ConfirmPopup::Instance();
    if (!popup) return;
    // The button may be gone by the time the player answers, so the callback holds a Ref and tests
    // it first.
    Engine::Ref<LanguageButton> self(this);
    popup->Show(LanguageText("CHANGE_LANGUAGE_TITLE"), LanguageText("CHANGE_LANGUAGE_DESC"), [self] {
        if (self) self->ChangeLanguage();
    }, nullptr, true);
}

void LanguageButton::ChangeLanguage() {
    RaceFlow::SetGameLanguage(_language);
    UIManager::ShowLastInterface();
}

} // namespace Game
