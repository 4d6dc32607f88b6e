/*
 * Checks how Performance times named executions and what it logs, with LogCapture collecting the
 * lines. A measurement is started and ended under a key, and its time can then be queried as ticks
 * or seconds. The registered executions are static, so the fixture empties them before and after
 * each test.
 */
#include "../LogCapture.h"

#include "engine/core/Debug.h"
#include "framework/kernel/diagnostics/Performance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Vantrel::Diagnostics::Performance;
using Vantrel::FilteredLogger::Severity;

class PerformanceLog : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        // A key left by an earlier test would count as measured and change what the queries
        // return.
        Performance::RegisteredExecutions().clear();
    }
    void TearDown() override {
        Performance::RegisteredExecutions().clear();
        Engine::Debug::SetConsoleEnabled(true);
    }

    Vantrel::Testing::LogCapture capture{Severity::All};
};

TEST_F(PerformanceLog, EndingAMeasurementLogsItsTimeAndKeepsIt) {
    Performance::StartExecution("load");
    // Starting logs nothing; the two lines checked below come from the two ends.
    Performance::EndExecution("load");
    Performance::EndExecution("load");

    const auto lines = capture.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ::testing::MatchesRegex(
                              R"(Performance: Execution of "load" took [0-9]+ ms \([0-9]+ ticks\))"));
    // The stopwatch stopped at the first end, so the second reports the same time.
    EXPECT_EQ(lines[1], lines[0]);
    EXPECT_EQ(capture.Lines()[0].severity, Severity::Info);

    // Starts below zero, so the check that follows also proves the query wrote a value.
    std::int64_t ticks = -1;
    EXPECT_TRUE(Performance::TryGetExecutionTimeTicks("load", ticks));
    EXPECT_GE(ticks, 0);
    float seconds = -1;
    EXPECT_TRUE(Performance::TryGetExecutionTimeSeconds("load", seconds));
    // Ten million ticks make a second: 25000000 ticks would be 2.5 seconds.
    EXPECT_FLOAT_EQ(seconds, static_cast<float>(ticks) / 1e7f);
    // Still two lines, so successful queries are silent.
    EXPECT_EQ(capture.Lines().size(), 2u);
}

TEST_F(PerformanceLog, KeysNeverStartedAreReportedAndGiveZero) {
    Performance::EndExecution("nothing");
    // A value other than zero, to show that a failed query overwrites it.
    std::int64_t ticks = 5;
    EXPECT_FALSE(Performance::TryGetExecutionTimeTicks("nothing", ticks));
    EXPECT_EQ(ticks, 0);
    float seconds = 5;
    EXPECT_FALSE(Performance::TryGetExecutionTimeSeconds("nothing", seconds));
    EXPECT_EQ(seconds, 0.0f);

    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Performance: The key \"nothing\" not being currently measured. ignoring",
                                   "Performance: The key \"nothing\" has not been measured",
                                   "Performance: The key \"nothing\" has not been measured"}));
    // Neither ending nor querying an unknown key may register it.
    EXPECT_TRUE(Performance::RegisteredExecutions().empty());
}

} // namespace
