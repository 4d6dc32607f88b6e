/*
 * Every way of showing a tip sets the text and ends in Show(float), which activates the tip,
 * restarts the hide timer and blocks continuous tips. Hide lifts that block, and the continuous
 * variants lift it again right after showing, so their next update gets through.
 */
#include "game/race/hud/AlphaTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"

namespace Game {

namespace {

constexpr const char* HideCall = "Hide";

} // namespace

void AlphaTip::Show(const std::string& key, float seconds) {
    if (info) info->SetText(key);
    Show(seconds);
}

void AlphaTip::Show(const std::string& key, const std::string& param, float seconds) {
    if (info) info->SetText(key, param);
    Show(seconds);
}

void AlphaTip::ShowText(const std::string& text, float seconds) {
    if (info) info->SetTextDirectly(text);
    Show(seconds);
}

void AlphaTip::Show(float seconds) {
    // A tip that is already active just changes its text and does not fade in again.
    if (!Active()) SetActive(true, false);
    // Cancelled even when `seconds` is 0, or an earlier tip's timer would hide this one.
    CancelInvoke(HideCall);
    // A delayed call of the game's clock: it waits while the game is held.
    if (seconds > 0.0f)
        Invoke(
            HideCall, [this] { Hide(); }, seconds);
    _allowContinuous = false;
}

void AlphaTip::ShowContinuous(const std::string& key, const std::string& param, float seconds) {
    if (!_allowContinuous) return;
    Show(key, param, seconds);
    // Show has just cleared the flag; without this the next frame's value would be refused.
    _allowContinuous = true;
}

void AlphaTip::ShowContinuousText(const std::string& text, float seconds) {
    if (!_allowContinuous) return;
    ShowText(text, seconds);
    _allowContinuous = true;
}

void AlphaTip::Hide() {
    Hide(false);
}

void AlphaTip::Hide(bool immediately) {
    CancelInvoke(HideCall);
    SetActive(false, immediately);
    _allowContinuous = true;
}

std::string AlphaTip::Text() const {
    return info ? std::string(info->text()) : std::string();
}

void AlphaTip::OnDisable() {
    CancelInvoke(HideCall);
    AlphaAnim::OnDisable();
}

// The scheduled call captures `this`, so it is dropped before the base class tears down.
void AlphaTip::OnDestroy() {
    CancelInvoke(HideCall);
    AlphaAnim::OnDestroy();
}

ENGINE_REFLECT_BASES(AlphaTip, "Game.AlphaTip", BASES(Game::AlphaAnim), FIELD(info));

} // namespace Game
