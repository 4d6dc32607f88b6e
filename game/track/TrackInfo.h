#pragma once
// One track of a map scene: its spline, its start pose and its checkpoint, end and suture volumes. Its
// object is active only while the track is selected.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class BoxCollider;
class Transform;
} // namespace Engine

namespace Game {

class SplineTrack;

class TrackInfo final : public Engine::Component {
public:
    Engine::Ref<SplineTrack> track;
    Engine::Ref<Engine::Transform> start;
    Engine::Ref<Engine::Transform> checkpoint;
    Engine::Ref<Engine::Transform> end;
    // The visual finish gate, placed in the end volume's frame.
    Engine::Ref<Engine::Transform> finishGate;
    // Where a lap closes on a circuit.
    Engine::Ref<Engine::Transform> suture;
    Engine::Ref<Engine::BoxCollider> checkpointCollider;
    Engine::Ref<Engine::BoxCollider> endCollider;
    Engine::Ref<Engine::BoxCollider> sutureCollider;
    int laps = 1;
    float gameOverDelay = 0.0f;
    // Authoring values of the volumes; only the sizes change at run time.
    float startDistance = 0.0f;
    Engine::Vector2 startOffset = Engine::Vector2::zero();
    float checkpointDistance = 0.0f;
    Engine::Vector2 checkpointOffset = Engine::Vector2::zero();
    Engine::Vector3 checkpointSize = Engine::Vector3::one();
    float endDistance = 0.0f;
    Engine::Vector2 endOffset = Engine::Vector2::zero();
    Engine::Vector3 endSize = Engine::Vector3::one();
    float sutureDistance = 0.0f;
    Engine::Vector2 sutureOffset = Engine::Vector2::zero();
    Engine::Vector3 sutureSize = Engine::Vector3::one();

    void ShowFinishGate();
    // Each stores the size, sets it on the volume's box and centres the box at (0, y/2, (z-1)/2); the
    // end volume also places the finish gate at up × x/2 and scales it by x.
    void SetCheckpointSize(const Engine::Vector3& size);
    void SetEndSize(const Engine::Vector3& size);
    void SetSutureSize(const Engine::Vector3& size);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    void OnCountdownStart();
};

} // namespace Game
