/*
 * Checks the stopwatch and the 32-bit tick count against a clock that really runs, so expectations
 * are bounds or relations between readings rather than fixed times. Short busy loops on the
 * timestamp make sure that time has passed before a reading is judged.
 */
#include "engine/core/Stopwatch.h"
#include "engine/core/TickCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using Engine::Stopwatch;

TEST(StopwatchTests, StoppedStopwatchHoldsItsTime) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    std::int64_t before = Stopwatch::GetTimestamp();
    // Waits for the clock to move on; a stop within the same tick could leave zero elapsed and
    // fail the check below.
    while (Stopwatch::GetTimestamp() == before) {
    }
    watch.Stop();
    std::int64_t held = watch.ElapsedTicks();
    EXPECT_GT(held, 0);
    EXPECT_EQ(watch.ElapsedTicks(), held);
    EXPECT_DOUBLE_EQ(watch.Elapsed(), static_cast<double>(held) / Stopwatch::Frequency);
    // One millisecond is 10,000 ticks and the division drops the rest: 25,999 ticks give 2.
    EXPECT_EQ(watch.ElapsedMilliseconds(), held / 10'000);

    watch.Start(); // resumes: keeps what it had
    EXPECT_GE(watch.ElapsedTicks(), held);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedTicks(), 0);
}

TEST(StopwatchTests, RestartAndStartNewRunFromZero) {
    Stopwatch watch = Stopwatch::StartNew();
    EXPECT_TRUE(watch.IsRunning());
    std::int64_t before = Stopwatch::GetTimestamp();
    while (Stopwatch::GetTimestamp() - before < 100) {
    }
    EXPECT_GE(watch.ElapsedTicks(), 100);
    // Taken before Restart, so the span measured from here can't be shorter than the watch's own.
    std::int64_t restartedAt = Stopwatch::GetTimestamp();
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    // Read in this order: the arguments of one call are evaluated in no fixed order.
    const std::int64_t elapsed = watch.ElapsedTicks();
    const std::int64_t sinceRestart = Stopwatch::GetTimestamp() - restartedAt;
    EXPECT_LE(elapsed, sinceRestart) << "the earlier run is forgotten";
}

TEST(TickCountTests, WrapsToNegativeAfterTheLargestInt32) {
    using Engine::Environment::SetTickCountBase;
    using Engine::Environment::TickCount;
    constexpr std::int64_t kWrap = std::int64_t{1} << 31;
    // Reading = low 32 bits of (clock + base); place readings around the wrap from a reading at base 0.
    SetTickCountBase(0);
    // Going through uint32 keeps a negative reading from being sign-extended when it is widened.
    auto now = static_cast<std::int64_t>(static_cast<std::uint32_t>(TickCount()));
    // The next reading becomes 2^31 - 1000 plus the time passed since now, just under the largest
    // int32.
    SetTickCountBase(kWrap - 1000 - now);
    std::int32_t beforeWrap = TickCount();
    SetTickCountBase(kWrap + 100 - now);
    std::int32_t afterWrap = TickCount();
    // The base is shared state, so it goes back to 0 for later readings.
    SetTickCountBase(0);

    EXPECT_GT(beforeWrap, std::numeric_limits<std::int32_t>::max() - 1000);
    EXPECT_LT(afterWrap, std::numeric_limits<std::int32_t>::min() + 1100);
    EXPECT_LT(afterWrap, 0);
    // Differences stay right across the wrap when taken in wrapping arithmetic.
    auto elapsed = static_cast<std::int32_t>(static_cast<std::uint32_t>(afterWrap) -
                                             static_cast<std::uint32_t>(beforeWrap));
    // The bases differ by 1100; whatever the clock advanced between the two readings comes on top.
    EXPECT_GE(elapsed, 1100);
    EXPECT_LT(elapsed, 1100 + 1000);
}
