#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/track/TrackPathNode.h"

#include <map>
#include <optional>
#include <vector>

namespace Game {

class SplineTrack;

// Drives a scene object along a spline track at a set speed (negative: backwards), easing towards the
// point it should be at. It stands still until the first countdown and starts again from
// `startDistance` at every countdown.
class TrackMover final : public Engine::Component {
public:
    // Samples per this many units of track in the shared path.
    static constexpr float SplitSize = 10.0f;

    Engine::Ref<SplineTrack> track;
    // Distance along the track at the countdown.
    float startDistance = 0.0f;
    // Distance per second along the track.
    float speed = 30.0f;
    // Position in the frame of the path point: sideways, up, forward.
    Engine::Vector3 offset = Engine::Vector3::zero();
    // Euler degrees added to the path's rotation.
    Engine::Vector3 rotation = Engine::Vector3::zero();
    // The mover stands still (set by triggers and by a destroyed obstacle that carries it).
    bool stopped = false;

    // Puts the mover at `distance`, wrapped into the track; it follows from the next frame on.
    void SetDistance(float distance);
    float CurrentDistance() const { return _curDistance; }
    // The sampled path of the mover's track, shared by every mover on it.
    const std::vector<TrackPathNode>& GetPath();

    // The point of `path` at `distance` (in [0, length)), with `offset` in its frame and its rotation;
    // past the last sample it runs on towards the first. Searches from near the expected sample. None
    // when no sample pair holds the distance.
    struct PathPoint {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    static std::optional<PathPoint> PointOnPath(const std::vector<TrackPathNode>& path, float length, float distance,
                                                const Engine::Vector3& offset);

    // `distance` wrapped into [0, length); 0 for a track without length.
    static float Wrap(float distance, float length);
    // The sampled paths by track, shared by all movers; emptied when any mover is destroyed.
    static void ClearPaths();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct CachedPath {
        Engine::Ref<SplineTrack> track;
        std::vector<TrackPathNode> path;
    };
    static std::map<const SplineTrack*, CachedPath>& Paths();

    void OnCountdownStart();
    void OnGameOver();

    Engine::Transform* _trans = nullptr;
    float _curDistance = 0.0f;
    bool _stopped = false;
};

} // namespace Game
