#pragma once
// A world stepped frame by frame with a fixed delta and no sleeping.
#include "engine/core/World.h"

namespace Engine::Testing {

class TestWorld : public World {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    void Step(int frames = 1, double delta = kFrame) { StepFrames(frames, delta); }
};

} // namespace Engine::Testing
