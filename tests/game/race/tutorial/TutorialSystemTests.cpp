// The finished tutorial steps against a real storage file: each step is stored once by name, saved at once,
// and the first-run tutorial is entered only by a player who has done none of the first three steps.
#include "game/race/tutorial/TutorialSystem.h"

#include "engine/core/EngineTestWorld.h"
#include "game/flow/DefaultGameConfiguration.h"

#include "game/core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::TutorialStep;
using Game::TutorialSystem;

// Joins the storage file of the base fixture with a world. TutorialSystem is reset before the
// base's TearDown, while the storage is still there, and the world, being a member, outlives both.
class TutorialSteps : public StorageTesting::StorageFile {
protected:
    void TearDown() override {
        TutorialSystem::Reset();
        StorageTesting::StorageFile::TearDown();
    }
    Engine::Testing::TestWorld world;
};

TEST_F(TutorialSteps, AStepFinishedTwiceIsStoredOnceAndAnnouncedEachTime) {
    std::vector<TutorialStep> announced;
    auto onFinish = Engine::Delegate<void(TutorialStep)>([&announced](TutorialStep step) { announced.push_back(step); });
    TutorialSystem::OnTutorialFinish.Add(onFinish);
    TutorialSystem::FinishTutorial(TutorialStep::Handling);
    // The repeat has to reach the listeners again but must not add a second entry to the stored
    // list.
    TutorialSystem::FinishTutorial(TutorialStep::Handling);
    TutorialSystem::FinishTutorial(TutorialStep::FirstBox);
    TutorialSystem::OnTutorialFinish.Remove(onFinish);
    EXPECT_EQ(announced, (std::vector<TutorialStep>{TutorialStep::Handling, TutorialStep::Handling, TutorialStep::FirstBox}));
    EXPECT_EQ(TutorialSystem::FinishedTutorials(), (std::vector<std::string>{"Handling", "FirstBox"}));
    // The list lies on disk with its quotes escaped, so the raw string looks for a backslash
    // before each one. Looking before Restart shows that finishing a step writes the file without
    // waiting for a shutdown.
    EXPECT_NE(OnDisk("Storage$$Tutorials").find(R"(\"Handling\",\"FirstBox\")"), std::string::npos)
        << OnDisk("Storage$$Tutorials");
    // After the restart the answers have to come from the file, not from memory.
    Restart();
    EXPECT_TRUE(TutorialSystem::CheckFinished(TutorialStep::Handling));
    EXPECT_TRUE(TutorialSystem::CheckFinished(TutorialStep::FirstBox));
    EXPECT_FALSE(TutorialSystem::CheckFinished(TutorialStep::Review));
}

struct EnterCase {
    std::vector<TutorialStep> finished;
    bool enter;
};
// Takes WithParamInterface instead of TestWithParam, which would bring in GoogleTest's Test class
// a second time beside the fixture's.
class FirstRun : public TutorialSteps, public ::testing::WithParamInterface<EnterCase> {};

// One of the three steps is enough to end the first run, and each is tried alone. FirstBox and
// Rank together still leave the player new.
TEST_P(FirstRun, OnlyAPlayerWithoutTheIntroHandlingAndFirstRaceStepsIsNew) {
    for (TutorialStep step : GetParam().finished) TutorialSystem::FinishTutorial(step);
    EXPECT_EQ(TutorialSystem::ShouldEnterTutorial(), GetParam().enter);
}

INSTANTIATE_TEST_SUITE_P(, FirstRun,
                         ::testing::Values(EnterCase{{}, true}, EnterCase{{TutorialStep::FirstBox, TutorialStep::Rank}, true},
                                           EnterCase{{TutorialStep::Intro}, false},
                                           EnterCase{{TutorialStep::Handling}, false},
                                           EnterCase{{TutorialStep::FirstRace}, false}));

// Stored lists hold these names, so a renamed key would make a step that was finished under the
// old name look open.
TEST(TutorialKeys, EachStepIsStoredByItsName) {
    EXPECT_EQ(TutorialSystem::GetKey(TutorialStep::Intro), "Intro");
    EXPECT_EQ(TutorialSystem::GetKey(TutorialStep::InstallPart), "InstallPart");
    EXPECT_EQ(TutorialSystem::GetKey(TutorialStep::Review), "Review");
    EXPECT_EQ(TutorialSystem::GetKey(TutorialStep::Count), "");
}

TEST(TutorialLevel, TheHandlingLevelIsAShortMapOfItsOwn) {
    auto config = Game::DefaultGameConfiguration::Load();
    const Game::LicenseLevel& level = config->tutorialSystem.initialLevel;
    EXPECT_EQ(level.name, "Handling");
    // `map` and `track` are indices into the lists of the configuration. Each is asserted before
    // its use, since an index past the end would be undefined behaviour.
    ASSERT_LT(level.map, static_cast<int>(config->maps.size()));
    const Game::Map& map = config->maps[static_cast<size_t>(level.map)];
    EXPECT_EQ(map.scenePath, "Handling");
    ASSERT_LT(level.track, static_cast<int>(map.tracks.size()));
    EXPECT_LE(map.tracks[static_cast<size_t>(level.track)].segments.size(), 2u);
}

} // namespace

namespace {

TEST(TutorialIntro, TheConfigurationGivesTheIntroARunAndACameraScript) {
    auto config = Game::DefaultGameConfiguration::Load();
    const Game::TutorialSystemConfig& tutorial = config->tutorialSystem;
    ASSERT_FALSE(tutorial.ghosts.empty());
    const std::vector<Game::RecordEntry> run = tutorial.ghosts[0].GetRecords();
    // With two samples or more, the first and the last are different ones and the comparisons
    // below mean something.
    ASSERT_GE(run.size(), 2u);
    EXPECT_EQ(run.front().time, 0.0f);
    // Strictly rising: two samples with the same time fail as well.
    for (size_t i = 1; i < run.size(); ++i) EXPECT_GT(run[i].time, run[i - 1].time) << "samples in time order";
    EXPECT_GT(run.back().position.z, run.front().position.z + 50.0f) << "the run drives on along the road";
    ASSERT_FALSE(tutorial.cameraSequence.empty());
    EXPECT_EQ(tutorial.cameraSequence[0].dialogue, "INTRO_NARRATION_1");
}

} // namespace
