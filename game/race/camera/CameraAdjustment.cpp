/*
 * Looks up the transform and the child camera on first use and keeps them in the reflected fields;
 * a reference already set there is returned without searching.
 */
#include "game/race/camera/CameraAdjustment.h"

#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Game {

Engine::Transform* CameraAdjustment::Trans() {
    if (!trans) trans = transform();
    return trans.get();
}

Engine::Camera* CameraAdjustment::Cam() {
    if (!cam) cam = GetComponentInChildren<Engine::Camera>(true);
    return cam.get();
}

ENGINE_REFLECT_BASES(CameraAdjustment, "Game.CameraAdjustment", BASES(Engine::Component), FIELD(trans), FIELD(cam));

} // namespace Game
