#pragma once
// A world stepped frame by frame with a fixed delta and no sleeping. While it exists the wall clock
// reads its own clock, which starts at `kStartUtc` and moves by each frame's delta.
#include <chrono>

#include "engine/core/WallClock.h"
#include "engine/core/World.h"

namespace Engine::Testing {

class TestWorld : public World {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static DateTime StartUtc() { return MakeDateTime(2024, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc); }

    void Step(int frames = 1, double delta = kFrame) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(std::chrono::round<Ticks>(std::chrono::duration<double>(delta)));
            StepFrame(delta);
        }
    }

    ManualWallClock clock{StartUtc()};

private:
    WallClockOverride _useClock{clock};
};

} // namespace Engine::Testing
