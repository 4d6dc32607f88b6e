/*
 * Blends the scene from day to storm in LateUpdate while the cycle is active, then hands over to
 * Storm, which runs the rain and a repeating lightning timer. Restore undoes all of it and serves
 * as the countdown handler as well as the cleanup on disable and destroy. The materials are held
 * through shared pointers and the render settings are global, so changes made here would otherwise
 * outlast the component.
 */
#include "game/race/environment/DayNightCycle.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderResourceTraits.h"
#include "engine/render/RenderSettings.h"
#include "game/core/RaceFlow.h"
#include "game/race/camera/CameraController.h"
#include "game/vehicles/PlayerCar.h"

#include <string>

namespace Game {

// A null object leaves both handles empty, which is why the users of `_lightning` test each handle
// first.
DayNightCycle::BaseObject::BaseObject(Engine::GameObject* object) : sceneObject(object) {
    if (object) transform = object->transform();
}

PlayerCar* DayNightCycle::Car() {
    return PlayerCar::Instance();
}

void DayNightCycle::Awake() {
    _transform = transform();
    if (Engine::Camera* camera = CameraController::GameCamera()) _cameraTransform = camera->transform();
    // The rain starts at this object's origin; Storm later moves it to the camera every frame.
    _rain = Particle(std::string(Rain), _transform.get(), Engine::Vector3::zero());
    _lightning = BaseObject(lightning.get());
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(this, &DayNightCycle::Restore));
    _subscribed = true;
}

void DayNightCycle::Tell(std::string_view what) const {
    std::string line("Storm cycle ");
    line += gameObject()->name();
    line += what;
    Engine::Debug::Log(line);
}

// Switching off does not rewind the blend: the look freezes where it is until Restore runs.
void DayNightCycle::SetActive(bool active) {
    if (active && !_active) Tell(" activated");
    _active = active;
}

void DayNightCycle::OnDisable() {
    Restore();
}

void DayNightCycle::OnDestroy() {
    if (!_subscribed) return;
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &DayNightCycle::Restore));
    _subscribed = false;
    Restore();
}

// `_active` is left alone, so an active cycle starts blending again from 0 on its next LateUpdate.
void DayNightCycle::Restore() {
    if (skybox) {
        skybox->SetFloat(Blend, 0.0f);
        skybox->SetFloat(Exposure, 1.0f);
    }
    if (water) {
        water->SetColor(Water1, water1);
        water->SetColor(Water2, water2);
    }
    if (light) {
        light->SetIntensity(1.0f);
        light->SetColor(daylight);
    }
    Engine::RenderSettings::SetReflectionIntensity(1.0f);
    Engine::RenderSettings::SetFogColor(fog);
    if (_rain.system) _rain.system->Stop();
    if (_lightning.sceneObject) _lightning.sceneObject->SetActive(false);
    _blend = 0.0f;
    _storming = false;
}

void DayNightCycle::LateUpdate() {
    if (!_active) return;
    // At the default speed of 0.1 the full blend takes 10 seconds, and the storm phase begins
    // after about 9.
    _blend = Engine::Mathf::Clamp01(_blend + Engine::Time::deltaTime() * speed);
    const float b = _blend;
    // `m` runs from 1 to `final.intensity`: an intensity of 0.5 at half blend gives 0.75.
    const float m = 1.0f + (final.intensity - 1.0f) * b;
    if (skybox) skybox->SetFloat(Blend, b);
    if (water) {
        water->SetColor(Water1, water1 * m);
        water->SetColor(Water2, water2 * m);
    }
    if (light) light->SetColor(Engine::Color::Lerp(daylight, final.color, b));
    Engine::RenderSettings::SetReflectionIntensity(m);
    Engine::RenderSettings::SetFogColor(Engine::Color::Lerp(fog, final.color, b));
    // Below 0.9 the sky exposure follows the blend. From there on Storm sets it, and writing it
    // here as well would compete with the flashes. Light colour, fog and water keep blending up to
    // 1.
    if (b < 0.9f) {
        if (skybox) skybox->SetFloat(Exposure, 1.0f + (final.exposure - 1.0f) * b);
        return;
    }
    Storm(m);
}

// Each call ends in one of three states: a new strike, the flash during the second after it, or
// the quiet stretch until the next one. `m` is the reflection level to return to in the quiet
// state.
void DayNightCycle::Storm(float m) {
    // The camera may come after the map (the game's scene loads beside it).
    if (!_cameraTransform)
        if (Engine::Camera* camera = CameraController::GameCamera()) _cameraTransform = camera->transform();
    Engine::Transform* camera = _cameraTransform.get();
    if (!_storming) {
        _storming = true;
        Tell(" brings rain and lightning");
    }
    if (_rain.system && !_rain.system->isPlaying()) _rain.system->Play();
    if (camera && _rain.transform) {
        // The offset is in camera space, 10 up and 5 ahead, so the rain stays around the view
        // wherever the camera looks.
        _rain.transform->SetPosition(camera->TransformPoint({0.0f, 10.0f, 5.0f}));
        const PlayerCar* car = Car();
        const float carSpeed = car ? car->CurrentSpeed() : 0.0f;
        // The rain leans with the car's speed: 100 gives 27.5 degrees, and 200 or more gives the
        // full 55. Without a car it stays at 0.
        const float tilt = Engine::Mathf::Clamp01(carSpeed / 200.0f) * 55.0f;
        const Engine::Vector3 angles = camera->eulerAngles();
        _rain.transform->SetEulerAngles({tilt, angles.y, angles.z});
    }
    const float now = Engine::Time::time();
    // Tick and interval both start at 0, so the first storm strikes without a wait. Later
    // intervals are at least 2 seconds, longer than the one-second flash, which leaves a quiet
    // stretch after each flash.
    if (now > _lightningTick + _lightningInterval) {
        if (_lightning.sceneObject) _lightning.sceneObject->SetActive(true);
        _lightningTick = now;
        _lightningInterval = Engine::Random::Range(2.0f, 5.0f);
        if (camera && _lightning.transform) {
            const float x = Engine::Random::Range(-300.0f, 300.0f);
            _lightning.transform->SetPosition(camera->TransformPoint({x, 450.0f, 599.0f}));
            const float scale = Engine::Random::Range(50.0f, 75.0f);
            _lightning.transform->SetLocalScale({scale, scale, scale});
            _lightning.transform->SetEulerAngles(
                {0.0f, camera->eulerAngles().y, Engine::Random::Range(-80.0f, 30.0f)});
            // Kept as a world-space offset, so during the flash the bolt travels with the camera
            // but does not swing round when the camera turns.
            _lightningOffset = _lightning.transform->position() - camera->position();
        }
        return;
    }
    if (now < _lightningTick + 1.0f) {
        // A new random value each frame makes the flash flicker. Sky, light and reflections share
        // it so that they brighten together.
        const float e = Engine::Random::Range(final.exposure, final.lightning);
        if (skybox) skybox->SetFloat(Exposure, e);
        if (light) light->SetIntensity(e);
        Engine::RenderSettings::SetReflectionIntensity(e * final.intensity);
        if (camera && _lightning.transform)
            _lightning.transform->SetPosition(camera->position() + _lightningOffset);
        return;
    }
    // Puts back the steady storm values the flash overwrote and hides the bolt until the next
    // strike.
    if (skybox) skybox->SetFloat(Exposure, final.exposure);
    if (light) light->SetIntensity(1.0f);
    Engine::RenderSettings::SetReflectionIntensity(m);
    if (_lightning.sceneObject) _lightning.sceneObject->SetActive(false);
}

ENGINE_REFLECT(DayNightCycle::Config, "Game.DayNightCycle+Config", FIELD(color), FIELD(intensity),
               FIELD(exposure), FIELD(lightning));
ENGINE_REFLECT_BASES(DayNightCycle, "Game.DayNightCycle", BASES(Engine::Component), FIELD(final),
                     FIELD(lightning), FIELD(skybox), FIELD(water), FIELD(light), FIELD(daylight),
                     FIELD(water1), FIELD(water2), FIELD(fog), FIELD(speed));

} // namespace Game
