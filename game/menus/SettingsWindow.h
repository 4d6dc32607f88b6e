#pragma once
// The settings page of the main menu: the music, sound-effect and vibration switches and the graphics
// quality as two-tab bars (0 off or Low, 1 on or High), the player's name and the build's version, and
// the ways to the name change, the gift-code entry, the language list and the consent management. One
// frame after its start the page fills itself and from then on follows the changes of what it shows.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Hook.h"
#include "game/core/helpers/ContentSliderItem.h"

#include <string>
#include <string_view>

namespace Vantrel::Localization {
class ILanguage;
class ILocalizationService;
} // namespace Vantrel::Localization
namespace Vantrel::UI {
class Label;
}

namespace Game {

class ScrollHelper;
class TabHighlighter;

class SettingsWindow final : public ContentSliderItem {
public:
    static constexpr std::string_view WindowKey = "Settings";
    // The weight of the name shown whole at most: a character of one UTF-8 byte weighs 1, others 2.
    static constexpr int NameWeightLimit = 10;

    Engine::Ref<ScrollHelper> scrollHelper;
    Engine::Ref<Vantrel::UI::Label> nameLabel;
    Engine::Ref<Vantrel::UI::Label> languageLabel;
    Engine::Ref<Vantrel::UI::Label> versionLabel;
    Engine::Ref<TabHighlighter> musicOption;
    Engine::Ref<TabHighlighter> soundOption;
    Engine::Ref<TabHighlighter> vibrationOption;
    Engine::Ref<TabHighlighter> qualityOption;

    // The game configuration's build number; filled by the configuration asset.
    static inline constinit Hook<std::string()> BuildNumber;

    // The last page started; null while none lives.
    static SettingsWindow* Instance();

    // "v" + the application's version + "b" + the build number.
    static std::string VersionText();
    // The name as the page shows it: whole, or cut on whole characters before the one whose weight
    // takes the sum over NameWeightLimit (the last character is never weighed), followed by "...".
    static std::string ShortName(std::string_view name);

    void RefreshName();
    void RefreshLanguage();
    void RefreshMusic();
    void RefreshSound();
    void RefreshVibration();
    void RefreshQuality();

    void OnMusicOnClick();
    void OnMusicOffClick();
    void OnSfxOnClick();
    void OnSfxOffClick();
    void OnVibrationOnClick();
    void OnVibrationOffClick();
    void OnLowQualityClick();
    void OnHighQualityClick();
    // The user id (not the name) goes to the clipboard, with the toast "USER_ID_COPIED".
    void OnNameClick();
    void OnChangeNameClick();
    void OnCdKeyClick();
    void OnConsentClick();

    // The page has filled itself and follows the changes.
    bool Ready() const { return _subscribed; }

protected:
    bool ReceivesFrameCallbacks() const override { return true; }
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine Setup();
    void Subscribe();
    void Unsubscribe();
    void OnMenuDragStart();
    void OnMenuDragEnd();
    void OnMusicChange(bool on);
    void OnSfxChange(bool on);
    void OnVibrationChange(bool on);
    void OnLanguageChanged(const Vantrel::Localization::ILanguage* language);

    bool _subscribed = false;
    Vantrel::Localization::ILocalizationService* _localization = nullptr; // the one subscribed to
};

} // namespace Game
