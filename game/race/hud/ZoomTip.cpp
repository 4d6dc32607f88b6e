/*
 * Adds to AlphaTip a shadow text that, after a delay, grows from scale 1 to zoomScale while it
 * fades out. Both forms of Show end in the same restart of the "Zoom" routine. Delay and animation
 * run on real time, so they do not depend on the game's time scale.
 */
#include "game/race/hud/ZoomTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Text.h"
#include "framework/ui/Label.h"

namespace Game {

void ZoomTip::Awake() {
    // The rest position is the one the tip has at its first show or hide, so no Init here.
    SetActiveState(gameObject()->activeSelf());
    _zoomDelay = duration;
}

void ZoomTip::Show(const std::string& text, float seconds) {
    if (info) info->SetTextDirectly(text);
    if (zoomShadow) zoomShadow->SetText(text);
    Show(seconds);
}

void ZoomTip::Show(float seconds) {
    AlphaTip::Show(seconds);
    // A new show stops a zoom still running, so that two routines never write to the same shadow.
    // The new one starts only on an object active in the hierarchy.
    StopRoutine("Zoom");
    if (gameObject()->activeInHierarchy()) StartRoutine("Zoom", Zoom());
}

Engine::Routine ZoomTip::Zoom() {
    co_yield Engine::Wait::SecondsRealtime(_zoomDelay);
    if (!zoomShadow) co_return;
    Engine::Transform* shadow = zoomShadow->transform();
    const double start = Engine::Time::realtimeSinceStartupAsDouble();
    // Starts from the main text's colour, so that the shadow matches the text it repeats; only the
    // alpha changes on the way.
    const Engine::Color from = info ? info->color() : zoomShadow->color();
    Engine::Color to = from;
    to.a = 0.0f;
    zoomShadow->SetColor(from);
    shadow->SetLocalScale({1.0f, 1.0f, 1.0f});
    shadow->gameObject()->SetActive(true);
    for (;;) {
        const float elapsed = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - start);
        // Tested before the division: a zoomDuration of 0 ends the loop at once and is never
        // divided by.
        if (!(elapsed < zoomDuration)) break;
        const float t = Engine::Mathf::Clamp01(elapsed / zoomDuration);
        zoomShadow->SetColor(from + (to - from) * t);
        // With a zoomScale of 1.5, halfway through t is 0.5 and the scale 1.25, at half the
        // starting alpha.
        const float s = 1.0f + t * (zoomScale - 1.0f);
        shadow->SetLocalScale({s, s, s});
        co_yield Engine::Wait::NextFrame();
    }
    shadow->gameObject()->SetActive(false);
}

ENGINE_REFLECT_BASES(ZoomTip, "Game.ZoomTip", BASES(Game::AlphaTip), FIELD(zoomShadow), FIELD(zoomScale),
                     FIELD(zoomDuration));

} // namespace Game
