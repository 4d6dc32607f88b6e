/*
 * Sets the tick base, takes a TickCount, moves the base on by 90,000 and expects about 90 seconds
 * to be measured.
 */
#include "engine/core/TickCount.h"
#include "framework/kernel/time/EngineTimeSpanSource.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Vantrel::ServerTime::TickCount;

class TickCountSpan : public ::testing::TestWithParam<std::int64_t> {
protected:
    void TearDown() override { Engine::Environment::SetTickCountBase(0); }
};

// The elapsed time holds across the wrap of the 32-bit count.
TEST_P(TickCountSpan, MeasuresTheWholeElapsedTime) {
    Engine::Environment::SetTickCountBase(GetParam());
    const TickCount source;
    Engine::Environment::SetTickCountBase(GetParam() + 90'000);
    EXPECT_NEAR(source.SecondsSinceReceived(), 90.0, 0.5);
}

// The second start plus 90,000 ends 60,000 past the largest signed 32-bit value, and the third
// climbs across the smallest one.
INSTANTIATE_TEST_SUITE_P(, TickCountSpan,
                         ::testing::Values(std::int64_t{0}, std::int64_t{2'147'483'647} - 30'000,
                                           std::int64_t{-2'147'483'648} - 45'000));

} // namespace
