/*
 * Moves a camera pose along a list of points, one segment at a time. Initialize must run first: it
 * resets the progress and has UpdatePoints sample both ends of the first segment. ManualUpdate
 * then advances _time and resamples on entering the next segment, while Position and Rotation only
 * blend the stored ends. Local flights pass each point through CarTransform, so the sampled ends
 * depend on where the car is at that moment.
 */
#include "game/racing/CinematicSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

void CinematicSetup::Initialize() {
    _time = 0.0f;
    _pointIndex = 0;
    UpdatePoints();
}

void CinematicSetup::ManualUpdate() {
    const int count = static_cast<int>(points.size());
    float total = 0.0f;
    for (int i = 1; i < count; ++i)
        total += (GetPosition(i - 1) - GetPosition(i)).magnitude();
    const float segment = (_startPosition - _endPosition).magnitude();
    // A path of no length (one point, or all at one place) does not advance.
    if (total > 0.0f && duration > 0.0f) _time += speed * (segment / total) * Engine::Time::deltaTime() / duration;
    // With three points _pointIndex stops at 1, the last segment; there _time runs on past 1 and
    // the clamps in Position and Rotation hold the final pose. On earlier segments the excess over
    // 1 is carried into the next one.
    if (_time > 1.0f && _pointIndex < count - 2) {
        ++_pointIndex;
        _time -= 1.0f;
        UpdatePoints();
    }
}

Engine::Vector3 CinematicSetup::Position() const {
    return Engine::Vector3::Lerp(_startPosition, _endPosition, Engine::Mathf::Clamp01(_time));
}

Engine::Quaternion CinematicSetup::Rotation() const {
    return Engine::Quaternion::Lerp(_startRotation, _endRotation, Engine::Mathf::Clamp01(_time));
}

Engine::Transform* CinematicSetup::CarTransform() {
    // Looked up again only while the reference is empty, so a Body found first is kept even if a
    // player car appears later.
    if (!_carTransform) {
        if (PlayerCar* car = PlayerCar::Instance())
            _carTransform = car->transform();
        else if (Body* body = Engine::FindObjectOfType<Body>(true))
            _carTransform = body->transform();
    }
    return _carTransform.get();
}

void CinematicSetup::UpdatePoints() {
    _startPosition = GetPosition(_pointIndex);
    _endPosition = GetPosition(_pointIndex + 1);
    _startRotation = GetRotation(_pointIndex);
    _endRotation = GetRotation(_pointIndex + 1);
}

Engine::Transform* CinematicSetup::GetPoint(int index) const {
    // An index outside the list gives the first point, so a path of one point starts and ends
    // there and the camera stands still.
    if (index >= 0 && index < static_cast<int>(points.size())) return points[static_cast<size_t>(index)].get();
    return points.empty() ? nullptr : points.front().get();
}

Engine::Vector3 CinematicSetup::GetPosition(int index) {
    const Engine::Transform* point = GetPoint(index);
    if (!point) return Engine::Vector3::zero();
    if (simulationSpace == SimulationSpace::Local) {
        const Engine::Transform* car = CarTransform();
        return car ? car->TransformPoint(point->localPosition()) : point->localPosition();
    }
    return point->position();
}

Engine::Quaternion CinematicSetup::GetRotation(int index) {
    const Engine::Transform* point = GetPoint(index);
    if (!point) return Engine::Quaternion::identity();
    if (simulationSpace == SimulationSpace::Local) {
        const Engine::Transform* car = CarTransform();
        return car ? car->rotation() * point->localRotation() : point->localRotation();
    }
    return point->rotation();
}

ENGINE_REFLECT_ENUM(CinematicSetup::SimulationSpace, "Game.CinematicSetup+SimulationSpace", VALUE(World),
                    VALUE(Local));
ENGINE_REFLECT_BASES(CinematicSetup, "Game.CinematicSetup", BASES(Engine::Component), FIELD(points),
                     FIELD(speed), FIELD(duration), FIELD(fov), FIELD(simulationSpace), FIELD(lookAtTarget));

} // namespace Game
