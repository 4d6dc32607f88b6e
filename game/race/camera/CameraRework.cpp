/*
 * Steps a transform through the setups, wrapping to the first after the last, and moves it by the
 * current setup's move in each LateUpdate. A setup without a transform keeps the current pose and
 * only changes the drift.
 */
#include "game/race/camera/CameraRework.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Game {

void CameraRework::LateUpdate() {
    if (setups.empty()) return;
    Engine::Transform* trans = transform();
    const float now = Engine::Time::time();
    // _tick starts at -1, so the first switch can come once time passes 1 second.
    if (now - _tick > 2.0f) {
        _tick = now;
        // Advancing before use makes the first jump go to setup 1 when there are several.
        if (++_index >= static_cast<int>(setups.size())) _index = 0;
        if (const Engine::Transform* view = CurrentSetup().transform.get()) {
            trans->SetPositionAndRotation(view->position(), view->rotation());
            trans->SetLocalScale(view->localScale());
        }
    }
    const Engine::Vector3 move = CurrentSetup().move;
    const float dt = Engine::Time::deltaTime();
    trans->SetPosition(trans->position() + trans->right() * (move.x * dt));
    trans->SetPosition(trans->position() + trans->up() * (move.y * dt));
    trans->SetPosition(trans->position() + trans->forward() * (move.z * dt));
}

ENGINE_REFLECT(CameraRework::Setup, "Game.CameraRework+Setup", FIELD(transform), FIELD(move));
ENGINE_REFLECT_BASES(CameraRework, "Game.CameraRework", BASES(Engine::Component), FIELD(setups));

} // namespace Game
