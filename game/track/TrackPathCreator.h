#pragma once
// Lays out the node after its own from a few numbers (straight length, turn radius and angle, slope
// and bank), so a track is authored as straights, turns, loops and climbing turns; updating one node
// re-places the following nodes for as long as they carry creators.
#include "engine/core/Component.h"
#include "engine/core/ReflectAccess.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace Game {

class TrackNode;

class TrackPathCreator final : public Engine::Component {
public:
    enum class Type {
        Bezier = 0,
        WorldYCircular = 1,
        LocalXCircular = 2,
        LocalYCircular = 3,
        WorldYBezier = 4,
        LocalXBezier = 5,
        LocalYBezier = 6,
    };

    Type type = Type::WorldYCircular;
    float straight = 0.0f;
    float radius = 30.0f;
    float angle = 90.0f;
    Engine::Vector2 angles{0, 0};
    float pitch = 0.0f;
    float yaw = 0.0f;
    float roll = 0.0f;
    float startTangent = 10.0f;
    float endTangent = 10.0f;

    TrackPathCreator() { SetName("TrackPathCreator"); }

    TrackNode* Node();
    // The node after this one, appended to the track when this node is the last; null off a track.
    TrackNode* NextNode();
    void UpdateNode();
    void UpdateNext();

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(TrackPathCreator);
    bool _loaded = false;
    Engine::Ref<TrackNode> _node;
};

} // namespace Game
