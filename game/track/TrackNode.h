#pragma once
// One node of a spline track: its object's pose defines the spline; its fields choose the kind of the
// segment to the next node, the Bezier handles, sampling settings and the segment's own shapes and
// objects and overrides of the track's.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/track/TrackObject.h"
#include "game/track/TrackShape.h"
#include "game/track/TrackShapeOverride.h"

#include <memory>
#include <optional>
#include <vector>

namespace Game {

class SplineTrack;

enum class TrackPathType { Bezier = 0, WorldYCircular = 1, LocalXCircular = 2, LocalYCircular = 3 };

class TrackNode final : public Engine::Component {
public:
    enum class ControlMode { Mirrored = 0, Aligned = 1, Free = 2 };

    bool isBridge = false;
    bool ignoreShapers = false;
    bool ignoreRootShapes = false;
    bool ignoreRootObjects = false;
    float splitSize = 0.0f;
    Engine::Vector2 splitAngles{0, 0};
    TrackPathType pathType = TrackPathType::Bezier;
    ControlMode controlMode = ControlMode::Mirrored;
    Engine::Vector3 startControlPoint{0, 0, 0};
    Engine::Vector3 endControlPoint{0, 0, 0};
    std::vector<TrackShapeOverride> rootShapeOverrides;
    std::vector<TrackObjectOverride> rootObjectOverrides;
    std::vector<std::shared_ptr<TrackShape>> trackShapes;
    std::vector<TrackObject> trackObjects;
    float length = 0.0f;
    float distance = 0.0f;

    TrackNode() { SetName("TrackNode"); }

    // The owning track, looked up among the parents when not known yet.
    SplineTrack* Track();

    bool Dirty() const { return _dirty; }
    void SetDirty(bool value);

    Engine::Vector3 LocalStartControlPoint();
    Engine::Vector3 LocalEndControlPoint();
    Engine::Vector3 DefaultControlPoint();
    // World handles and tangents, cached until the node is marked dirty.
    Engine::Vector3 StartControlPoint();
    Engine::Vector3 EndControlPoint();
    Engine::Vector3 StartTangent();
    Engine::Vector3 EndTangent();

    Engine::Vector3 TransformControlPoint(const Engine::Vector3& pos) const;
    Engine::Vector3 InverseTransformControlPoint(const Engine::Vector3& pos) const;

    TrackNode* GetPrevNode();
    TrackNode* GetNextNode();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(TrackNode);
    friend class SplineTrack;
    void ClearCache();
    int IndexIn(const std::vector<TrackNode*>& nodes) const;

    Engine::Ref<SplineTrack> _track;
    bool _dirty = false;
    std::optional<Engine::Vector3> _startControlPoint;
    std::optional<Engine::Vector3> _endControlPoint;
    std::optional<Engine::Vector3> _startTangent;
    std::optional<Engine::Vector3> _endTangent;
};

} // namespace Game
