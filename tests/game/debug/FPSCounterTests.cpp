// The race's frame-rate statistics: periods of real time, the race's lowest, mean and highest rate,
// the history by race time and its export to the share sheet.
#include "DebugTestSupport.h"

#include "engine/core/Application.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/Label.h"
#include "game/flow/GameManager.h"
#include "game/flow/RaceManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/debug/FPSCounter.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/racing/MapInfo.h"
#include "game/RaceFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Game::FPSCounter;
using Game::GameManager;

// A world with a frame-rate counter whose real-time clock is the world's: each step takes the delta
// given to it.
class FrameRate : public ::testing::Test {
protected:
    // The world comes first because GameObject::Create names no world and puts the object into the
    // current one. The counter belongs to that world, and the fixture keeps only a plain pointer
    // to it.
    void SetUp() override {
        world = std::make_unique<Engine::Testing::TestWorld>();
        fps = Engine::GameObject::Create("FPS")->AddComponent<FPSCounter>();
    }
    // Ending the world also ends the counter, so `fps` must not be used after this. The race clock
    // and the target frame rate are static and outlive the world; left as a test set them, they
    // would change the results of the next one.
    void TearDown() override {
        world.reset();
        Game::RaceTimeManager::SetCurrentTime(0.0f);
        Engine::Application::SetTargetFrameRate(60);
    }
    // `seconds` of frames at `rate` frames a second.
    void Run(double rate, double seconds) {
        // Adding 0.5 rounds the frame count to the nearest whole number before the cast cuts it.
        // 70 frames a second for 10 seconds give 700 steps, even if the product came out a hair
        // below 700.
        world->Step(static_cast<int>(seconds * rate + 0.5), 1.0 / rate);
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    FPSCounter* fps = nullptr;
};

// One constant frame rate, the target rate set for the application, and the whole rate that the
// lowest, mean and highest values must all show.
struct RateCase {
    double framesPerSecond;
    int target;
    int expected;
};

class PeriodRate : public FrameRate, public ::testing::WithParamInterface<RateCase> {};

// The second run before the start has the same rate as the race, so the period that spans the
// start holds no odd frames and the lowest and highest rates can be equal. Ten seconds hold twenty
// periods of half a second; the tolerance of one allows for the period under way at the start or
// at the end.
TEST_P(PeriodRate, IsTheRaceRateLimitedToTheTargetAndToZero) {
    const RateCase c = GetParam();
    Engine::Application::SetTargetFrameRate(c.target);
    Run(c.framesPerSecond, 1.0);
    GameManager::OnGameStart.Invoke();
    Run(c.framesPerSecond, 10.0);
    GameManager::OnGameOver.Invoke();
    EXPECT_NEAR(fps->SampleCount(), 20, 1) << "a period every half second";
    EXPECT_EQ(fps->AvgFps(), c.expected);
    EXPECT_EQ(fps->MinFps(), c.expected);
    EXPECT_EQ(fps->MaxFps(), c.expected);
}

// 45 lies below its target and stays, while 70 is cut to 60. The target of -1 would cut 30 down to
// -1, and the lower limit then lifts that to 0.
INSTANTIATE_TEST_SUITE_P(, PeriodRate,
                         ::testing::Values(RateCase{45.0, 60, 45}, RateCase{70.0, 60, 60}, RateCase{30.0, -1, 0}));

// Three seconds of race hold about six periods. The slow rate is used only during the race, so a
// period counted from before it or after it would show up in the sample count or in the mean.
TEST_F(FrameRate, OnlyPeriodsOfTheRaceCount) {
    Run(60.0, 2.0);
    EXPECT_EQ(fps->SampleCount(), 0) << "periods before the race start are measured, not counted";
    EXPECT_NEAR(fps->CurrentFps(), 60.0f, 0.01f);
    GameManager::OnGameStart.Invoke();
    Run(30.0, 3.0);
    GameManager::OnGameOver.Invoke();
    const int counted = fps->SampleCount();
    const int average = fps->AvgFps();
    EXPECT_NEAR(counted, 6, 1);
    EXPECT_EQ(fps->MinFps(), 30);
    EXPECT_GT(fps->MaxFps(), 30) << "the period the race started in still counted the faster frames before it";
    Run(60.0, 2.0);
    EXPECT_EQ(fps->SampleCount(), counted) << "nor after the game over";
    EXPECT_EQ(fps->AvgFps(), average) << "the values stay readable until the next race starts";
}

// 29.5 and 30.5 both become 30, where rounding halves up would give 31 for the second. The mean of
// the two is exactly 30, so it needs no rounding.
TEST_F(FrameRate, RatesRoundHalvesToEven) {
    GameManager::OnGameStart.Invoke();
    fps->AddSample(29.5f);
    // The race clock has to move between the samples, since the history takes one entry for each
    // race time and would drop the second.
    Game::RaceTimeManager::SetCurrentTime(0.5f);
    fps->AddSample(30.5f);
    EXPECT_EQ(fps->MinFps(), 30);
    EXPECT_EQ(fps->MaxFps(), 30);
    EXPECT_EQ(fps->AvgFps(), 30);
    ASSERT_EQ(fps->History().size(), 2u);
    EXPECT_EQ(fps->History()[0].second, 30);
    EXPECT_EQ(fps->History()[1].second, 30);
}

TEST_F(FrameRate, BeforeAnyPeriodOfTheRaceEveryValueIsZero) {
    // Read before any sample exists, so the start value of a running minimum must not show
    // through.
    EXPECT_EQ(fps->MinFps(), 0);
    Run(60.0, 2.0);
    GameManager::OnGameStart.Invoke();
    Run(60.0, 2.0);
    ASSERT_GT(fps->SampleCount(), 0);
    GameManager::OnGameOver.Invoke();
    // The second start, not the game over, empties the statistics. The assertion above makes sure
    // that there was something to empty.
    GameManager::OnGameStart.Invoke();
    EXPECT_EQ(fps->SampleCount(), 0);
    EXPECT_EQ(fps->MinFps(), 0);
    EXPECT_EQ(fps->MaxFps(), 0);
    EXPECT_EQ(fps->AvgFps(), 0);
    EXPECT_TRUE(fps->History().empty());
}

// Two samples share race time 4.0, so the history keeps 50 and passes over 20. The count, the
// lowest rate and the mean still take in all three: (50 + 20 + 40) / 3 is 36.67, which rounds to
// 37.
TEST_F(FrameRate, PeriodsEndingAtOneRaceTimeKeepTheFirstInTheHistoryAndCountAll) {
    GameManager::OnGameStart.Invoke();
    Game::RaceTimeManager::SetCurrentTime(4.0f);
    fps->AddSample(50.0f);
    fps->AddSample(20.0f);
    Game::RaceTimeManager::SetCurrentTime(4.5f);
    fps->AddSample(40.0f);
    ASSERT_EQ(fps->History().size(), 2u);
    EXPECT_EQ(fps->History()[0], (std::pair<float, int>{4.0f, 50}));
    EXPECT_EQ(fps->History()[1], (std::pair<float, int>{4.5f, 40}));
    EXPECT_EQ(fps->SampleCount(), 3);
    EXPECT_EQ(fps->MinFps(), 20);
    EXPECT_EQ(fps->MaxFps(), 50);
    EXPECT_EQ(fps->AvgFps(), 37) << "110 / 3";
}

TEST_F(FrameRate, TheCounterAndThePanelStayHiddenAndTheGameOverWritesThePanel) {
    auto* counter = Engine::RectTransform::Create("Counter", nullptr)->gameObject();
    auto* stats = Engine::RectTransform::Create("Stats", nullptr)->gameObject();
    Vantrel::UI::Label* texts[4];
    for (auto*& text : texts) {
        text = Engine::GameObject::Create("Text")->AddComponent<Vantrel::UI::Label>();
        text->SetFont(Engine::Font::GetDefault());
    }
    // This counter has no `fpsText`, and the fixture's own counter has no labels or objects at
    // all. Both hear the same race events, so unset references have to be tolerated.
    auto* other = Engine::GameObject::Create("FPS2")->AddComponent<FPSCounter>();
    other->counter = counter;
    other->stats = stats;
    other->avgFpsText = texts[0];
    other->minFpsText = texts[1];
    other->maxFpsText = texts[2];
    other->countText = texts[3];
    // The first step runs the new counter's start, after which both objects are hidden.
    world->Step();
    EXPECT_FALSE(counter->activeSelf());
    EXPECT_FALSE(stats->activeSelf());
    // The panel is shown by hand before each event; otherwise it would be hidden already and the
    // check after the event would prove nothing.
    stats->SetActive(true);
    GameManager::OnGameStart.Invoke();
    EXPECT_FALSE(stats->activeSelf());
    other->AddSample(41.0f);
    other->AddSample(44.0f);
    stats->SetActive(true);
    GameManager::OnGameOver.Invoke();
    EXPECT_FALSE(stats->activeSelf());
    EXPECT_EQ(texts[0]->text(), "42") << "42.5 rounds to even";
    EXPECT_EQ(texts[1]->text(), "41");
    EXPECT_EQ(texts[2]->text(), "44");
    EXPECT_EQ(texts[3]->text(), "2");
    counter->SetActive(true);
    // A refresh hides a counter that was switched on from outside.
    other->RefreshState();
    EXPECT_FALSE(counter->activeSelf());
}

// The shift is 32 units down for both objects and is added to the position they had: -20 becomes
// -52, and the panel's 0 becomes -32. The horizontal position stays.
TEST_F(FrameRate, AnInterfaceInTheSafeAreaMovesTheCounterAndThePanelDown) {
    Game::DebugTesting::StubUIService ui;
    ui.shrank = true;
    // The service is set before the step in which the new counter starts, as the counter asks it
    // there whether the interface was fitted into the safe area.
    Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(&ui);
    auto* counter = Engine::RectTransform::Create("Counter", nullptr);
    auto* stats = Engine::RectTransform::Create("Stats", nullptr);
    counter->SetAnchoredPosition({10.0f, -20.0f});
    auto* other = Engine::GameObject::Create("FPS2")->AddComponent<FPSCounter>();
    other->counter = counter->gameObject();
    other->stats = stats->gameObject();
    world->Step();
    // The stub lives on this function's stack, so it is taken out of the service table before it
    // goes out of scope.
    Vantrel::CoreSeam::SetService<Vantrel::UI::IUIService>(nullptr);
    EXPECT_EQ(counter->anchoredPosition(), (Engine::Vector2{10.0f, -52.0f}));
    EXPECT_EQ(stats->anchoredPosition(), (Engine::Vector2{0.0f, -32.0f}));
}

TEST_F(FrameRate, InstanceIsTheSceneCounterAndNullWithoutOne) {
    EXPECT_EQ(FPSCounter::Instance(), fps);
    // The step lets the destruction take effect before the instance is asked for again. `fps`
    // dangles from here on.
    Engine::Object::Destroy(fps->gameObject());
    world->Step();
    EXPECT_EQ(FPSCounter::Instance(), nullptr);
    EXPECT_FALSE(FPSCounter::FpsCounterEnabled());
}

// The export of a race on a packaged map.
TEST(FrameRateExport, SharesTheRaceStatisticsAndHistoryTitledByDeviceAndMapScene) {
    // The device and its call history are static, so the test resets them on both sides.
    Engine::Device::Reset();
    Engine::Device::SetDeviceModel("Pixel 9");
    Game::Testing::RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    // Made after the race start, it counts only the periods given to it here.
    auto* fps = Engine::GameObject::Create("FPS")->AddComponent<FPSCounter>();
    const Game::MapInfo* map = Game::RaceManager::GetMapInfo();
    ASSERT_NE(map, nullptr);
    const std::string scene = map->gameObject()->scene().name();
    fps->AddSample(58.0f);
    // The second sample gets a race time of its own and so a history row of its own. 1234.5 is
    // large enough to show both the thousands separator and the three decimals in the export.
    Game::RaceTimeManager::SetCurrentTime(1234.5f);
    fps->AddSample(61.0f);
    // Drops the device calls recorded while the race was set up, so that the share is the only one
    // left to count.
    Engine::Device::ClearHistory();
    fps->Export();
    // The calls are copied before the reset, which would otherwise empty the history that the
    // checks below read.
    const auto calls = Engine::Device::history();
    Engine::Device::Reset();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Share");
    ASSERT_EQ(calls[0].arguments.size(), 2u);
    EXPECT_EQ(calls[0].arguments[0], "Pixel 9_" + scene);
    const std::string shadows = Game::EffectsManager::QualityLevel() != Game::Quality::Low ? "on" : "off";
    // The mean of 58 and 61 is 59.5 and rounds to 60. The pair of empty strings closes the head of
    // the file, and the history rows follow it.
    std::string expected = "\"device\",\"Pixel 9\"\n\"level\",\"" + scene + "\"\n\"track\",\"" +
                           std::to_string(map->TrackIndex()) + "\"\n\"shadows\",\"" + shadows +
                           "\"\n\"avg_fps\",\"60\"\n\"min_fps\",\"58\"\n\"max_fps\",\"61\"\n\"\",\"\"\n";
    ASSERT_EQ(fps->History().size(), 2u);
    // Only the head is compared exactly. The first history row carries whatever race time the
    // fixture had reached, so the test looks for the second row alone.
    EXPECT_EQ(calls[0].arguments[1].substr(0, expected.size()), expected);
    EXPECT_NE(calls[0].arguments[1].find("\"1,234,500\",\"61\"\n"), std::string::npos)
        << "N3 with its dots turned into commas: " << calls[0].arguments[1];
}

} // namespace
