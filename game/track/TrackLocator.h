#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace Game {

class SplineTrack;
class TrackNode;

// Pins a scene object to a point of a spline track (a distance from the start, or from a node) and
// places it again whenever the track is rebuilt.
class TrackLocator final : public Engine::Component {
public:
    Engine::Ref<SplineTrack> track;
    // When set, `distance` counts from this node.
    Engine::Ref<TrackNode> node;
    float distance = 0.0f;
    // Position in the frame of the track point: sideways, up, forward.
    Engine::Vector3 offset = Engine::Vector3::zero();
    // Euler degrees added to the track's rotation.
    Engine::Vector3 rotation = Engine::Vector3::zero();

    // Places the object; nothing without a measured track.
    void UpdatePlacement();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<SplineTrack> _subscribed;
};

} // namespace Game
