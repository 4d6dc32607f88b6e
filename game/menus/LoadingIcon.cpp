/*
 * Moves a fill value back and forth between 0 and 1 and flips the image's fill direction at each
 * end.
 */
#include "game/menus/LoadingIcon.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(LoadingIcon, "Game.LoadingIcon", BASES(Engine::Component), FIELD(anim));

void LoadingIcon::Update() {
    _targetFill += _fillDirection * Speed * Engine::Time::deltaTime();
    if (!anim) return;
    anim->SetFillAmount(std::clamp(_targetFill, 0.0f, 1.0f));
    // The value turns only after passing an end, so it may briefly reach 1.02; the image gets the
    // clamped value.
    if (_targetFill > 1.0f) {
        anim->SetFillClockwise(false);
        _fillDirection = -1.0f;
    } else if (_targetFill < 0.0f) {
        anim->SetFillClockwise(true);
        _fillDirection = 1.0f;
    }
}

} // namespace Game
