#pragma once
// A packaged piece of track that the race loader chains end to end. Hiding it moves it far below the
// world instead of deactivating it, so its checkpoints, pick-ups and counters stay enabled.
#include "engine/core/Component.h"
#include "game/core/Hook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace Game {

class StageCheckpoint;

class TrackSegment final : public Engine::Component {
public:
    // The segments placed for the current race, in chain order (filled by the race loader).
    static inline constinit Hook<const std::vector<Engine::Ref<TrackSegment>>*()> PlacedSegments;
    static const std::vector<Engine::Ref<TrackSegment>>& Placed() {
        static const std::vector<Engine::Ref<TrackSegment>> none;
        const std::vector<Engine::Ref<TrackSegment>>* placed = PlacedSegments();
        return placed ? *placed : none;
    }

    // Where cars start when this is the first segment of the race (world values: the first segment
    // sits at the origin unrotated).
    Engine::Vector3 startPosition = Engine::Vector3::zero();
    Engine::Vector3 startRotation = Engine::Vector3::zero(); // Euler degrees
    // The exit in the segment's own frame; the next segment's rotation is this one's times the
    // rotation of (endRotation + (0°, 180°, 0°)).
    Engine::Vector3 endPosition = Engine::Vector3::zero();
    Engine::Vector3 endRotation = Engine::Vector3::zero(); // Euler degrees
    // The trigger box put at the exit when this segment holds the race's checkpoint or end volume.
    Engine::Vector3 endSize = Engine::Vector3::one();
    Engine::Ref<StageCheckpoint> checkpoint;
    Engine::Ref<Engine::GameObject> minimap;

    // Hidden: moved to y = -100000 below the position it had at the first call; visible: back there.
    // The minimap piece follows the segment.
    void SetVisible(bool visible);
    // The position remembered at the first SetVisible (the placed position), else the current one.
    Engine::Vector3 PlacedPosition() const;

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<Engine::Transform> _minimapTrans;
    Engine::Vector3 _position = Engine::Vector3::zero();
    bool _initialized = false;
};

} // namespace Game
