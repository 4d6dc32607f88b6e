#include "engine/core/WallClock.h"

#include <chrono>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/TimeZone.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::MakeDateTime;
using Engine::ManualWallClock;
using Engine::WallClock;
using Engine::WallClockOverride;

TEST(WallClock, SystemClockIsUtcAndNearTheSystemTime) {
    ASSERT_EQ(WallClock::Source(), nullptr);
    const DateTime now = WallClock::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    const auto system = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(system - now), std::chrono::seconds(5));
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
}

TEST(WallClock, OverridesNestAndEndInAnyOrder) {
    ManualWallClock first(MakeDateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    ManualWallClock second(MakeDateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
    auto outer = std::make_unique<WallClockOverride>(first);
    EXPECT_EQ(WallClock::UtcNow().Year(), 2024);
    {
        WallClockOverride inner(second);
        EXPECT_EQ(WallClock::UtcNow().Year(), 2030);
        outer.reset(); // the older one ends first: the newer stays in force
        EXPECT_EQ(WallClock::UtcNow().Year(), 2030);
    }
    EXPECT_EQ(WallClock::Source(), nullptr);
}

TEST(WallClock, ManualClockMovesOnlyWhenTold) {
    ManualWallClock clock(MakeDateTime(2024, 2, 28, 23, 0, 0, 0, DateTimeKind::Utc));
    WallClockOverride use(clock);
    EXPECT_EQ(WallClock::UtcNow(), WallClock::UtcNow());
    clock.Advance(std::chrono::hours(2));
    EXPECT_EQ(WallClock::UtcNow(), MakeDateTime(2024, 2, 29, 1));
    Engine::TimeZone::SetLocal(Engine::TimeZone::Fixed(std::chrono::hours(-3)));
    EXPECT_EQ(WallClock::Now(), MakeDateTime(2024, 2, 28, 22));
    EXPECT_EQ(WallClock::Now().Kind(), DateTimeKind::Local);
    Engine::TimeZone::SetLocal(Engine::TimeZone::System());
}

// Reads the wall clock in Update, as a daily-reset check would.
class ClockReader final : public Engine::Component {
public:
    std::vector<DateTime> seen;

protected:
    void Update() override { seen.push_back(WallClock::UtcNow()); }
};

TEST(WallClock, SteppedTestWorldMovesItWithTheFrames) {
    Engine::Testing::TestWorld world;
    auto* go = world.NewGameObject("Reader", world.activeScene());
    auto* reader = go->AddComponent<ClockReader>();
    world.Step(4, 0.25);
    ASSERT_EQ(reader->seen.size(), 4u);
    const DateTime start = Engine::Testing::TestWorld::StartUtc();
    EXPECT_EQ(reader->seen.front(), start + std::chrono::milliseconds(250));
    EXPECT_EQ(reader->seen.back(), start + std::chrono::seconds(1));
}

} // namespace
