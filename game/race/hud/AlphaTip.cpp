#include "game/race/hud/AlphaTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "framework/ui/Label.h"

namespace Game {

void AlphaTip::Show(const std::string& key, float seconds) {
    if (info) info->SetText(key);
    _allowContinuous = false;
    Present(seconds);
}

void AlphaTip::Show(const std::string& key, const std::string& param, float seconds) {
    if (info) info->SetText(key, param);
    _allowContinuous = false;
    Present(seconds);
}

void AlphaTip::ShowText(const std::string& text, float seconds) {
    if (info) info->SetTextDirectly(text);
    _allowContinuous = false;
    Present(seconds);
}

void AlphaTip::ShowContinuous(const std::string& key, const std::string& param, float seconds) {
    if (!_allowContinuous) return;
    if (info) info->SetText(key, param);
    Present(seconds);
}

void AlphaTip::ShowContinuousText(const std::string& text, float seconds) {
    if (!_allowContinuous) return;
    if (info) info->SetTextDirectly(text);
    Present(seconds);
}

void AlphaTip::Hide(bool immediately) {
    StopRoutine("HideAfter");
    _allowContinuous = true;
    SetActive(false, immediately);
}

std::string AlphaTip::Text() const {
    return info ? std::string(info->text()) : std::string();
}

void AlphaTip::Present(float seconds) {
    StopRoutine("HideAfter");
    SetActive(true, false);
    if (seconds > 0.0f && gameObject()->activeInHierarchy()) StartRoutine("HideAfter", HideAfter(seconds));
}

Engine::Routine AlphaTip::HideAfter(float seconds) {
    co_yield Engine::Wait::Seconds(seconds);
    _allowContinuous = true;
    SetActive(false, false);
}

ENGINE_REFLECT_BASES(AlphaTip, "Game.AlphaTip", BASES(Game::AlphaAnim), FIELD(info));

} // namespace Game
