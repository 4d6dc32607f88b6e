/*
 * Connects the settings page to the managers that own the settings. Start publishes the instance
 * and starts a routine that, one frame later, fills in each label and option and then subscribes
 * to changes. From there data goes round in one direction: a click sets a value in its manager,
 * the manager's change event comes back, and the matching refresh reads the value and redraws. The
 * page keeps no copy of a setting, so changes made elsewhere show up the same way. Unsubscribing
 * has to mirror subscribing entry by entry.
 */
#include "game/menus/SettingsWindow.h"

#include "engine/core/Application.h"
#include "engine/core/Awaitable.h"
#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/localization/ILanguage.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/menus/CdKeyPopup.h"
#include "game/menus/ChangeNamePopup.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TabHighlighter.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/sound/VibrationManager.h"

#include <cstddef>

namespace Game {

ENGINE_REFLECT_BASES(SettingsWindow, "Game.SettingsWindow", BASES(ContentSliderItem), FIELD(scrollHelper),
                     FIELD(nameLabel), FIELD(languageLabel), FIELD(versionLabel), FIELD(musicOption),
                     FIELD(soundOption), FIELD(vibrationOption), FIELD(qualityOption));

namespace {

// Set in Start and cleared in OnDestroy, so Instance() gives null before the page has started.
Engine::Ref<SettingsWindow> s_settingsInstance;

// The page's buttons reach its handlers through their designer events.
[[maybe_unused]] const bool s_settingsCommandsRegistered = [] {
    // Runs during static initialisation, before a page exists; the constant is there only to make
    // that happen. The strings are what a designer event is looked up by, so renaming a method
    // must leave its string alone unless the designer data changes with it.
    Vantrel::Events::EventCommandRegistry& registry = Vantrel::Events::EventCommandRegistry::Instance();
    registry.Register<&SettingsWindow::OnMusicOnClick>("Game.SettingsWindow", "OnMusicOnClick");
    registry.Register<&SettingsWindow::OnMusicOffClick>("Game.SettingsWindow", "OnMusicOffClick");
    registry.Register<&SettingsWindow::OnSfxOnClick>("Game.SettingsWindow", "OnSfxOnClick");
    registry.Register<&SettingsWindow::OnSfxOffClick>("Game.SettingsWindow", "OnSfxOffClick");
    registry.Register<&SettingsWindow::OnVibrationOnClick>("Game.SettingsWindow", "OnVibrationOnClick");
    registry.Register<&SettingsWindow::OnVibrationOffClick>("Game.SettingsWindow", "OnVibrationOffClick");
    registry.Register<&SettingsWindow::OnLowQualityClick>("Game.SettingsWindow", "OnLowQualityClick");
    registry.Register<&SettingsWindow::OnHighQualityClick>("Game.SettingsWindow", "OnHighQualityClick");
    registry.Register<&SettingsWindow::OnNameClick>("Game.SettingsWindow", "OnNameClick");
    registry.Register<&SettingsWindow::OnChangeNameClick>("Game.SettingsWindow", "OnChangeNameClick");
    registry.Register<&SettingsWindow::OnCdKeyClick>("Game.SettingsWindow", "OnCdKeyClick");
    registry.Register<&SettingsWindow::OnConsentClick>("Game.SettingsWindow", "OnConsentClick");
    return true;
}();

Vantrel::Localization::ILocalizationService* SettingsLocalization() {
    return Vantrel::CoreSeam::GetService<Vantrel::Localization::ILocalizationService>();
}

// The length of the UTF-8 sequence a byte starts; 1 for a byte that starts none.
std::size_t NameSequenceLength(unsigned char lead) {
    // Lead bytes that valid UTF-8 never uses (0xC0, 0xC1, 0xF5 and up) and continuation bytes fall
    // through to 1. For example, 0xC3 gives 2 and 0xE4 gives 3.
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

void SetSettingsOption(const Engine::Ref<TabHighlighter>& option, int index) {
    if (option) option->SetActiveIndex(index, true);
}

} // namespace

SettingsWindow* SettingsWindow::Instance() {
    return s_settingsInstance.get();
}

std::string SettingsWindow::VersionText() {
    std::string text = "v";
    text += Engine::Application::version();
    text += "b";
    text += BuildNumber();
    return text;
}

std::string SettingsWindow::ShortName(std::string_view name) {
    // Whole characters: a multi-byte one is never split; a malformed byte counts as one character.
    int weight = 0;
    std::size_t at = 0;
    // An ASCII character weighs 1, another character or a malformed byte 2. With a limit of L, a
    // name of L+2 ASCII letters goes over at its letter L+1 and is cut to L letters and the dots,
    // while one of L+1 letters is shown whole, because its last letter is not weighed.
    while (at < name.size()) {
        std::size_t length = NameSequenceLength(static_cast<unsigned char>(name[at]));
        // A sequence that would run past the end, or that lacks a continuation byte (10xxxxxx), is
        // taken as a single byte, so the reads stay inside the name and the next byte is examined
        // on its own.
        if (at + length > name.size()) length = 1;
        for (std::size_t i = 1; i < length; ++i)
            if ((static_cast<unsigned char>(name[at + i]) & 0xC0) != 0x80) length = 1;
        // Dots in place of one last character would save nothing, so a name that only its last
        // character takes over the limit stays whole. This is also how the loop ends for a name
        // that fits.
        if (at + length >= name.size()) break; // the last character is never weighed
        weight += length == 1 && static_cast<unsigned char>(name[at]) < 0x80 ? 1 : 2;
        if (weight > NameWeightLimit) {
            // The cut is at the start of the character that went over, so the kept part ends on a
            // whole character.
            std::string shown(name.substr(0, at));
            shown += "...";
            return shown;
        }
        at += length;
    }
    return std::string(name);
}

void SettingsWindow::Start() {
    s_settingsInstance = this;
    StartRoutine("Setup", Setup());
}

Engine::Routine SettingsWindow::Setup() {
    co_yield Engine::Wait::NextFrame();
    if (versionLabel) versionLabel->SetTextDirectly(VersionText());
    RefreshName();
    RefreshMusic();
    RefreshSound();
    RefreshVibration();
    RefreshQuality();
    RefreshLanguage();
    // No yield lies between the refreshes and this call, so the routine does not pause between
    // reading the values and listening for changes.
    Subscribe();
}

void SettingsWindow::Subscribe() {
    if (_subscribed) return;
    MainMenu::OnDragStart.Add(Engine::Delegate<void()>(this, &SettingsWindow::OnMenuDragStart));
    MainMenu::OnDragEnd.Add(Engine::Delegate<void()>(this, &SettingsWindow::OnMenuDragEnd));
    MatchSystem::OnUserUpdate.Add(Engine::Delegate<void()>(this, &SettingsWindow::RefreshName));
    SoundManager::OnMusicOnChange.Add(Engine::Delegate<void(bool)>(this, &SettingsWindow::OnMusicChange));
    SoundManager::OnSfxOnChange.Add(Engine::Delegate<void(bool)>(this, &SettingsWindow::OnSfxChange));
    VibrationManager::OnVibrationChange.Add(Engine::Delegate<void(bool)>(this, &SettingsWindow::OnVibrationChange));
    EffectsManager::OnQualityLevelChanged.Add(Engine::Delegate<void()>(this, &SettingsWindow::RefreshQuality));
    // Kept so that Unsubscribe can tell whether the service registered then is still the one
    // subscribed to.
    _localization = SettingsLocalization();
    if (_localization)
        _localization->LanguageChanged().Add(Engine::Delegate<void(const Vantrel::Localization::ILanguage*)>(
            this, &SettingsWindow::OnLanguageChanged));
    _subscribed = true;
}

void SettingsWindow::Unsubscribe() {
    // Also covers a page destroyed before Setup reached Subscribe: there is nothing to remove.
    if (!_subscribed) return;
    MainMenu::OnDragStart.Remove(Engine::Delegate<void()>(this, &SettingsWindow::OnMenuDragStart));
    MainMenu::OnDragEnd.Remove(Engine::Delegate<void()>(this, &SettingsWindow::OnMenuDragEnd));
    MatchSystem::OnUserUpdate.Remove(Engine::Delegate<void()>(this, &SettingsWindow::RefreshName));
    SoundManager::OnMusicOnChange.Remove(Engine::Delegate<void(bool)>(this, &SettingsWindow::OnMusicChange));
    SoundManager::OnSfxOnChange.Remove(Engine::Delegate<void(bool)>(this, &SettingsWindow::OnSfxChange));
    VibrationManager::OnVibrationChange.Remove(
        Engine::Delegate<void(bool)>(this, &SettingsWindow::OnVibrationChange));
    EffectsManager::OnQualityLevelChanged.Remove(Engine::Delegate<void()>(this, &SettingsWindow::RefreshQuality));
    // The service may have gone first (the game's teardown).
    if (_localization && _localization == SettingsLocalization())
        _localization->LanguageChanged().Remove(Engine::Delegate<void(const Vantrel::Localization::ILanguage*)>(
            this, &SettingsWindow::OnLanguageChanged));
    _localization = nullptr;
    _subscribed = false;
}

void SettingsWindow::OnDestroy() {
    Unsubscribe();
    // If another page has started since and taken the slot, it must stay registered.
    if (s_settingsInstance.get() == this) s_settingsInstance = {};
}

void SettingsWindow::RefreshName() {
    // Literal text: a name is never read as a text key, a format or markup.
    if (nameLabel) nameLabel->SetTextDirectly(ShortName(MatchSystem::User().username));
}

void SettingsWindow::RefreshLanguage() {
    Vantrel::Localization::ILocalizationService* localization = SettingsLocalization();
    // Without a service or an active language the label keeps the text it has.
    const Vantrel::Localization::ILanguage* active = localization ? localization->ActiveLanguage() : nullptr;
    if (languageLabel && active) languageLabel->SetTextDirectly(active->TranslatedName());
}

void SettingsWindow::RefreshMusic() {
    // Index 1 is the "on" choice and 0 the "off" one, as for sound and vibration below.
    SetSettingsOption(musicOption, SoundManager::MusicOn() ? 1 : 0);
}

void SettingsWindow::RefreshSound() {
    SetSettingsOption(soundOption, SoundManager::SfxOn() ? 1 : 0);
}

void SettingsWindow::RefreshVibration() {
    SetSettingsOption(vibrationOption, VibrationManager::VibrationOn() ? 1 : 0);
}

void SettingsWindow::RefreshQuality() {
    // The enum value itself is the index, so the option's entries must stand in the order of the
    // Quality values.
    SetSettingsOption(qualityOption, static_cast<int>(EffectsManager::QualityLevel()));
}

void SettingsWindow::OnMusicChange(bool) {
    // The event's argument is ignored: the refresh reads the manager, so setup and later changes
    // share one path.
    RefreshMusic();
}

void SettingsWindow::OnSfxChange(bool) {
    RefreshSound();
}

void SettingsWindow::OnVibrationChange(bool) {
    RefreshVibration();
}

void SettingsWindow::OnLanguageChanged(const Vantrel::Localization::ILanguage*) {
    RefreshLanguage();
}

void SettingsWindow::OnMenuDragStart() {
    // While the menu is being dragged the page's own scrolling is held, so one gesture does not
    // move both; the end of the drag gives it back.
    if (scrollHelper) scrollHelper->SetScrollable(false);
}

void SettingsWindow::OnMenuDragEnd() {
    if (scrollHelper) scrollHelper->SetScrollable(true);
}

void SettingsWindow::OnMusicOnClick() {
    // The option is not redrawn here; that follows in OnMusicChange when the manager reports the
    // change. The other setting buttons work the same way.
    SoundManager::SetMusicOn(true);
}

void SettingsWindow::OnMusicOffClick() {
    SoundManager::SetMusicOn(false);
}

void SettingsWindow::OnSfxOnClick() {
    SoundManager::SetSfxOn(true);
}

void SettingsWindow::OnSfxOffClick() {
    SoundManager::SetSfxOn(false);
}

void SettingsWindow::OnVibrationOnClick() {
    VibrationManager::SetVibrationOn(true);
}

void SettingsWindow::OnVibrationOffClick() {
    VibrationManager::SetVibrationOn(false);
}

void SettingsWindow::OnLowQualityClick() {
    EffectsManager::SetQualityLevel(Quality::Low);
}

void SettingsWindow::OnHighQualityClick() {
    EffectsManager::SetQualityLevel(Quality::High);
}

void SettingsWindow::OnNameClick() {
    // The id is optional; a user without one gives an empty text instead of an invalid read.
    Engine::Device::SetClipboard(MatchSystem::User().id.value_or(std::string()));
    UIManager::ShowGeneralTip("USER_ID_COPIED");
}

void SettingsWindow::OnChangeNameClick() {
    if (ChangeNamePopup* popup = ChangeNamePopup::Instance()) popup->Show(false, nullptr);
}

void SettingsWindow::OnCdKeyClick() {
    if (CdKeyPopup* popup = CdKeyPopup::Instance()) popup->Show(true);
}

void SettingsWindow::OnConsentClick() {
    // The click does not wait for the consent screen: the task is started and let go. With no
    // consent service the button does nothing.
    if (auto* consent = Vantrel::CoreSeam::GetService<Vantrel::Privacy::IConsentService>())
        Engine::Forget(consent->OpenConsentManagementAsync(), "Consent management: ");
}

} // namespace Game
