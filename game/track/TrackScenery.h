#pragma once
// Roadside scenery built from generated meshes when it wakes: a tree, an advertising board or a lamp
// post, standing on its object's origin with the road towards -x. Templates of track objects.
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Game {

class TrackScenery final : public Engine::Component {
public:
    enum class Kind { Tree = 0, Board = 1, LampPost = 2 };

    Kind kind = Kind::Tree;
    // The crown of a tree, the panel of a board, the lamp of a post.
    Engine::Color color{0.24f, 0.5f, 0.22f, 1.0f};

    TrackScenery() { SetName("TrackScenery"); }

protected:
    void Awake() override;
    bool ReceivesFrameCallbacks() const override { return false; }
};

} // namespace Game
