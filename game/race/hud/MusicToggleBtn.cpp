/*
 * Keeps a music button in step with SoundManager, which holds the switch; the button stores no
 * copy of it. A click only writes the inverted value, and the redraw comes through the change
 * event. Refresh reads the current value itself, so it can be called at any time.
 */
#include "game/race/hud/MusicToggleBtn.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/race/sound/SoundManager.h"

namespace Game {

bool MusicToggleBtn::MusicOn() {
    return SoundManager::MusicOn();
}

void MusicToggleBtn::SetMusicOn(bool on) {
    SoundManager::SetMusicOn(on);
}

void MusicToggleBtn::Awake() {
    Refresh();
    SoundManager::OnMusicOnChange.Add(Engine::Delegate<void(bool)>(this, &MusicToggleBtn::OnMusicOnChange));
    if (button) button->onClick.Add(Engine::Delegate<void()>(this, &MusicToggleBtn::OnClick));
}

void MusicToggleBtn::OnDestroy() {
    SoundManager::OnMusicOnChange.Remove(
        Engine::Delegate<void(bool)>(this, &MusicToggleBtn::OnMusicOnChange));
    if (button) button->onClick.Remove(Engine::Delegate<void()>(this, &MusicToggleBtn::OnClick));
}

void MusicToggleBtn::OnEnable() {
    // Draws again on each enable, so that a button coming back on screen starts from the current
    // switch.
    Refresh();
}

void MusicToggleBtn::OnMusicOnChange(bool) {
    Refresh();
}

void MusicToggleBtn::Refresh() {
    const bool on = MusicOn();
    if (valueLabel) valueLabel->SetText(on ? "ON" : "OFF");
    if (bgOn) bgOn->SetActive(on);
    if (bgOff) bgOff->SetActive(!on);
}

void MusicToggleBtn::OnClick() {
    SetMusicOn(!MusicOn());
    // The switch is read again after the flip, so the report carries the new state: a click that
    // turns the music off reports "off".
    UIRequests::ReportElementClick("sound", "", MusicOn() ? "on" : "off");
}

ENGINE_REFLECT_BASES(MusicToggleBtn, "Game.MusicToggleBtn", BASES(Engine::Component), FIELD(bgOn),
                     FIELD(bgOff), FIELD(valueLabel), FIELD(button));

} // namespace Game
