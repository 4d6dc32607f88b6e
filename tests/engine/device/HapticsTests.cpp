/*
 * Checks that haptic requests reach the Device history and that a continuous haptic keeps its
 * state for the right time. Play records one request and is done, whereas PlayContinuous starts
 * shared state that UpdateContinuous changes and that ends through StopContinuous or by running
 * out. The world's steps advance the time it runs on.
 */
#include "engine/device/Haptics.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class HapticsTest : public ::testing::Test {
protected:
    // The history is cleared last, in case stopping a haptic left over from another test records
    // something itself.
    void SetUp() override {
        Device::Reset();
        Haptics::StopContinuous();
        Device::ClearHistory();
    }
    void TearDown() override { Haptics::StopContinuous(); }

    Testing::LogCapture log;
    Testing::TestWorld world;
};

struct KindCase {
    HapticKind kind;
    const char* name;
};

class OneShotHaptics : public HapticsTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(OneShotHaptics, AreLoggedAndRecordedByKind) {
    Haptics::Play(GetParam().kind);
    EXPECT_EQ(Device::history(), (std::vector<DeviceCall>{{"Haptic", {GetParam().name}}}));
    EXPECT_EQ(log.Logs(), (std::vector<std::string>{std::string("Device: haptic ") + GetParam().name}));
    EXPECT_EQ(HapticKindName(GetParam().kind), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    , OneShotHaptics,
    ::testing::Values(KindCase{HapticKind::Selection, "Selection"}, KindCase{HapticKind::Success, "Success"},
                      KindCase{HapticKind::Warning, "Warning"}, KindCase{HapticKind::Failure, "Failure"},
                      KindCase{HapticKind::LightImpact, "LightImpact"},
                      KindCase{HapticKind::MediumImpact, "MediumImpact"},
                      KindCase{HapticKind::HeavyImpact, "HeavyImpact"},
                      KindCase{HapticKind::RigidImpact, "RigidImpact"},
                      KindCase{HapticKind::SoftImpact, "SoftImpact"}, KindCase{HapticKind::None, "None"}));

TEST_F(HapticsTest, AContinuousHapticRunsForItsDurationInRealTime) {
    // With scaled time frozen, only real time can end the haptic.
    Time::SetTimeScale(0.0f);
    Haptics::PlayContinuous(0.5f, 0.25f, 1.0f);
    EXPECT_TRUE(Haptics::isContinuousPlaying());
    EXPECT_EQ(Haptics::continuousIntensity(), 0.5f);
    // Five steps of 0.1 reach about 0.5 of the 1 second, so the update lands midway. Six more make
    // 1.1, one step past the end, so rounding of 0.1 cannot decide the outcome.
    world.Step(5, 0.1);
    Haptics::UpdateContinuous(0.9f, 0.75f);
    EXPECT_EQ(Haptics::continuousIntensity(), 0.9f);
    EXPECT_EQ(Haptics::continuousSharpness(), 0.75f);
    world.Step(6, 0.1);
    EXPECT_FALSE(Haptics::isContinuousPlaying()) << "over after one second, whatever the time scale";
    // A late update changes no state, yet it is still recorded, as the third expected entry shows.
    Haptics::UpdateContinuous(0.3f, 0.3f);
    EXPECT_FALSE(Haptics::isContinuousPlaying()) << "an update starts nothing";
    EXPECT_EQ(Haptics::continuousIntensity(), 0.0f);

    const std::vector<DeviceCall> expected{{"ContinuousHaptic", {"0.5", "0.25", "1"}},
                                           {"UpdateContinuousHaptic", {"0.9", "0.75"}},
                                           {"UpdateContinuousHaptic", {"0.3", "0.3"}}};
    EXPECT_EQ(Device::history(), expected);
}

TEST_F(HapticsTest, StopEndsTheContinuousHapticAndValuesAreHeldToTheirRange) {
    // Intensity and sharpness are clamped to 0 to 1, so 4 reads back as 1 and -1 as 0.
    Haptics::PlayContinuous(4.0f, -1.0f, 30.0f);
    EXPECT_EQ(Haptics::continuousIntensity(), 1.0f);
    EXPECT_EQ(Haptics::continuousSharpness(), 0.0f);
    Haptics::StopContinuous();
    EXPECT_FALSE(Haptics::isContinuousPlaying());
    Haptics::PlayContinuous(0.5f, 0.5f, -2.0f);
    EXPECT_FALSE(Haptics::isContinuousPlaying()) << "no time, no haptic";
    // The history holds the clamped arguments: a duration of -2 is recorded as 0, even though
    // nothing plays.
    EXPECT_EQ(Device::history().back(), (DeviceCall{"ContinuousHaptic", {"0.5", "0.5", "0"}}));
}

} // namespace
