/*
 * Drives the "_Fade" property of the wall's material from the player car's crash state. Awake
 * caches the car and the material; Update then moves the fade value and writes it every frame.
 */
#include "game/racing/ShieldWall.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

int ShieldWall::Fade() {
    static const int id = Engine::Shader::PropertyToID("_Fade");
    return id;
}

void ShieldWall::Awake() {
    _car = PlayerCar::Instance();
    if (auto* renderer = GetComponent<Engine::Renderer>()) _material = renderer->material();
}

void ShieldWall::Update() {
    // The car may come after the wall (the map scene loads beside the game's scene).
    if (!_car) _car = PlayerCar::Instance();
    // With fadeFactor 10 and a 0.02 s frame, each frame takes off 0.2, so the fade lasts about 0.1
    // s. With no car the wall just fades.
    if (_car && _car->Crashing())
        _fade = 1.0f;
    else
        _fade = Engine::Mathf::Clamp01(_fade - Engine::Time::deltaTime() * fadeFactor);
    if (_material) _material->SetFloat(Fade(), _fade);
}

ENGINE_REFLECT_BASES(ShieldWall, "Game.ShieldWall", BASES(Engine::Component), FIELD(fadeFactor));

} // namespace Game
