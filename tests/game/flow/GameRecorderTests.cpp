// The race recorder: what a race leaves in its sample list, and poses taken from a sample list.
#include "game/core/RecordingTestSupport.h"

#include "game/flow/GameRecorder.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/vehicles/NitroManager.h"
#include "game/PlayerCarRulesAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Game::GameRecorder;
using Game::GameState;
using Game::PathEntry;
using Game::RecordEntry;

class Recorder : public RecordingTesting::RecordedRace {};

TEST_F(Recorder, TenSecondsGiveASampleAboutEverySecondFromZeroAndEndWithTheEndPose) {
    StartToGameplay();
    DriveFor(10.0f);
    const Engine::Vector3 endPosition = car->transform()->position();
    const Engine::Vector3 endRotation = car->transform()->eulerAngles();
    manager->EndRace(false, 0.0f, Game::CameraType::Static);
    ASSERT_EQ(Game::GameManager::CurrentState(), GameState::Menu);

    const std::vector<RecordEntry>& samples = recorder->records;
    ASSERT_GE(samples.size(), 11u);
    EXPECT_EQ(samples.front().time, 0.0f);
    // Every sample but the end pose lies on the first frame past a whole interval after the one before.
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        const float gap = samples[i].time - samples[i - 1].time;
        EXPECT_GT(gap, recorder->interval) << "sample " << i;
        EXPECT_LE(gap, recorder->interval + kFrame + 1e-4f) << "sample " << i;
    }
    // With an interval of about a second, each gap runs up to a frame over it. Nine such gaps
    // after the sample at zero fit into 10 s and a tenth does not, so ten regular samples and the
    // end pose make 11.
    EXPECT_EQ(samples.size(), 11u) << "ten whole intervals, then the end pose";
    const RecordEntry& last = samples.back();
    EXPECT_NEAR(last.time, 10.0f, kFrame + 1e-4f);
    ExpectNear(last.position, endPosition, 1e-4f);
    ExpectNear(last.rotation, endRotation, 1e-3f);
    // The samples follow the car along the track: they are metres apart, on the road.
    EXPECT_GT((samples[5].position - samples[0].position).magnitude(), 20.0f);
}

TEST_F(Recorder, ANitroStartClearsTheFlagOfTheSampleBeforeIt) {
    StartToGameplay();
    // A burn that lasts the whole test.
    Game::PerfParams perf = car->GetPerfParams();
    perf.nitroDuration = 60.0f;
    Game::PlayerCarRulesAccess::SetPerf(*car, perf);
    Game::NitroManager::SetCollectedAmount(1.0f);
    Game::NitroManager::Use();
    ASSERT_TRUE(Game::NitroManager::InUse());
    EXPECT_FALSE(recorder->records.front().nitro) << "the sample before the use";
    DriveFor(2.2f);
    ASSERT_EQ(recorder->records.size(), 3u);
    ASSERT_TRUE(recorder->records.back().nitro) << "the earlier use was still on";
    // The next sample is due just after 3 s, so 0.3 s more leaves the one at about 2 s as the
    // last, and the start raised by hand acts on it.
    DriveFor(0.3f);
    Game::RaceEventManager::Trigger(Game::RaceEvent::Type::Nitro, Game::RaceEvent::State::Start);
    EXPECT_FALSE(recorder->records.back().nitro);
    EXPECT_TRUE(recorder->records[1].nitro) << "only the last sample";
    Game::RaceEventManager::Trigger(Game::RaceEvent::Type::Nitro, Game::RaceEvent::State::End);
    // The flag is off after the start, so it is set by hand. Otherwise an end that cleared it
    // could not be told from one that leaves it alone.
    recorder->records.back().nitro = true;
    Game::RaceEventManager::Trigger(Game::RaceEvent::Type::Nitro, Game::RaceEvent::State::End);
    EXPECT_TRUE(recorder->records.back().nitro) << "only a start clears it";
}

TEST_F(Recorder, StopBeforeAStartAddsNothingAndARestartBeginsANewList) {
    recorder->StopRecording();
    EXPECT_TRUE(recorder->records.empty());
    StartToGameplay();
    DriveFor(2.5f);
    manager->EndRace(false, 0.0f, Game::CameraType::Static);
    const std::size_t first = recorder->records.size();
    // EndRace has already closed the list with the end pose. A second stop must not add another.
    recorder->StopRecording();
    EXPECT_EQ(recorder->records.size(), first) << "stopped once per race";
    StartToGameplay();
    EXPECT_EQ(recorder->records.size(), 1u);
    EXPECT_EQ(recorder->records.front().time, 0.0f);
}

// ---- poses from a sample list ------------------------------------------------------------------

RecordEntry Sample(float time, float z, float yaw, bool handbrake, bool nitro) {
    // Just z and the yaw vary; the other position and rotation values are zero, so a case can be
    // worked out by hand.
    return RecordEntry(time, 0.0f, 0.0f, z, 0.0f, yaw, 0.0f, handbrake, nitro);
}

struct PoseCase {
    const char* name;
    std::vector<RecordEntry> samples;
    float time;
    PathEntry expected;
};

class PoseAtTime : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseAtTime, InterpolatesBetweenTheSamplesAroundIt) {
    const PoseCase& c = GetParam();
    const PathEntry pose = GameRecorder::GetPathEntry(c.samples, c.time);
    EXPECT_NEAR(pose.position.x, c.expected.position.x, 1e-4f);
    EXPECT_NEAR(pose.position.y, c.expected.position.y, 1e-4f);
    EXPECT_NEAR(pose.position.z, c.expected.position.z, 1e-4f);
    // DeltaAngle measures the difference round the circle, so 359.999 and 0 count as near. The two
    // checks after it still hold the yaw itself to 0 up to but not including 360.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(pose.rotation[axis], c.expected.rotation[axis]), 0.0f, 1e-2f) << axis;
    EXPECT_GE(pose.rotation.y, 0.0f);
    EXPECT_LT(pose.rotation.y, 360.0f);
    EXPECT_EQ(pose.handbrake, c.expected.handbrake);
    EXPECT_EQ(pose.nitro, c.expected.nitro);
    EXPECT_FALSE(pose.reset);
}

// z grows by 10 in the first second and by 20 in the next, the yaw turns just in the first, and
// the flags are on in the middle sample alone, which shows whose flags a pose takes.
const std::vector<RecordEntry> kRun = {Sample(0.0f, 0.0f, 0.0f, false, false), Sample(1.0f, 10.0f, 90.0f, true, true),
                                       Sample(2.0f, 30.0f, 90.0f, false, false)};

// At 1.25 s the pose is a quarter into the last pair: z is 10 + 0.25 * 20 = 15. Position and yaw
// blend, but the flags switch: at 0.4 they are still the earlier sample's, at 0.6 the later one's.
// Halfway from 350 to 10 degrees is 0, where a plain average would give 180. A list with fewer
// than two samples has no pair and gives a default pose.
INSTANTIATE_TEST_SUITE_P(
    , PoseAtTime,
    ::testing::Values(
        PoseCase{"NoSamples", {}, 0.5f, PathEntry{}},
        PoseCase{"OneSampleGivesZeros", {Sample(0.0f, 5.0f, 30.0f, true, true)}, 0.0f, PathEntry{}},
        PoseCase{"BeforeTheFirstIsTheFirstPose", kRun, -3.0f, PathEntry(0, 0, 0, 0, 0, 0, false, false, false)},
        PoseCase{"AtTheFirst", kRun, 0.0f, PathEntry(0, 0, 0, 0, 0, 0, false, false, false)},
        PoseCase{"FortyPercentKeepsTheEarlierFlags", kRun, 0.4f, PathEntry(0, 0, 4, 0, 36, 0, false, false, false)},
        PoseCase{"SixtyPercentTakesTheLaterFlags", kRun, 0.6f, PathEntry(0, 0, 6, 0, 54, 0, true, true, false)},
        PoseCase{"OnASampleStartsItsPair", kRun, 1.0f, PathEntry(0, 0, 10, 0, 90, 0, true, true, false)},
        PoseCase{"InTheLastPair", kRun, 1.25f, PathEntry(0, 0, 15, 0, 90, 0, true, true, false)},
        PoseCase{"PastTheLastIsTheLastPose", kRun, 9.0f, PathEntry(0, 0, 30, 0, 90, 0, false, false, false)},
        PoseCase{"TheShortWayRoundThroughZero",
                 {Sample(0.0f, 0.0f, 350.0f, false, false), Sample(1.0f, 2.0f, 10.0f, false, false)}, 0.5f,
                 PathEntry(0, 0, 1, 0, 0, 0, false, false, false)},
        PoseCase{"SamplesAtOneTimeGiveTheLater",
                 {Sample(0.0f, 0.0f, 0.0f, false, false), Sample(1.0f, 4.0f, 0.0f, false, false),
                  Sample(1.0f, 8.0f, 0.0f, true, false), Sample(3.0f, 8.0f, 0.0f, true, false)},
                 1.0f, PathEntry(0, 0, 8, 0, 0, 0, true, false, false)}),
    [](const ::testing::TestParamInfo<PoseCase>& param) { return std::string(param.param.name); });

TEST(PoseBetweenTwoSamples, ClampsItsFractionAndTakesTheEndWhenTheEndIsNotLater) {
    const RecordEntry a = Sample(2.0f, 0.0f, 0.0f, false, false);
    const RecordEntry b = Sample(4.0f, 8.0f, 0.0f, true, false);
    EXPECT_NEAR(GameRecorder::GetPathEntry(a, b, 0.0f).position.z, 0.0f, 1e-5f);
    EXPECT_NEAR(GameRecorder::GetPathEntry(a, b, 3.0f).position.z, 4.0f, 1e-5f);
    // Time 7 would be a fraction of (7 - 2) / (4 - 2) = 2.5 and give z = 20 if it were not held to
    // 1.
    EXPECT_NEAR(GameRecorder::GetPathEntry(a, b, 7.0f).position.z, 8.0f, 1e-5f);
    // Swapped, the start is at 4 s and the end at 2 s, so the span is negative. The end sample is
    // taken whole, with its z of 0 and its handbrake off.
    const PathEntry backwards = GameRecorder::GetPathEntry(b, a, 3.0f);
    EXPECT_NEAR(backwards.position.z, 0.0f, 1e-5f) << "an end before the start is the end";
    EXPECT_FALSE(backwards.handbrake);
}

} // namespace
