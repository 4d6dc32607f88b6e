#pragma once
// One authored camera flight of a race intro: the camera travels through `points`, interpolating
// position and rotation from point to point, with its own field of view and play time. The chase
// camera initialises it when it starts, advances it once a frame and reads Position and Rotation.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

class CinematicSetup final : public Engine::Component {
public:
    // World: the points' world positions and rotations. Local: their local position and rotation taken
    // relative to the car, so the whole path follows the car.
    enum class SimulationSpace { World = 0, Local = 1 };

    std::vector<Engine::Ref<Engine::Transform>> points;
    float speed = 1.0f;    // multiplier of the travel rate
    float duration = 1.0f; // play time, seconds of game time
    float fov = 60.0f;     // field of view set when the flight starts, degrees
    SimulationSpace simulationSpace = SimulationSpace::World;
    bool lookAtTarget = false; // aim at the car instead of using the points' rotations

    void Initialize();
    // Advances the flight by one frame of scaled time.
    void ManualUpdate();
    Engine::Vector3 Position() const;
    Engine::Quaternion Rotation() const;
    // The car that Local flights are relative to: the player car, else the first car body of the scene.
    Engine::Transform* CarTransform();
    void UpdatePoints();
    Engine::Transform* GetPoint(int index) const;
    Engine::Vector3 GetPosition(int index);
    Engine::Quaternion GetRotation(int index);

    // The parameter within the current segment (may pass 1 on the last one) and its first point.
    float SegmentTime() const { return _time; }
    int PointIndex() const { return _pointIndex; }

private:
    Engine::Ref<Engine::Transform> _carTransform;
    Engine::Quaternion _startRotation = Engine::Quaternion::identity();
    Engine::Quaternion _endRotation = Engine::Quaternion::identity();
    Engine::Vector3 _startPosition = Engine::Vector3::zero();
    Engine::Vector3 _endPosition = Engine::Vector3::zero();
    float _time = 0.0f;
    int _pointIndex = 0;
};

} // namespace Game
