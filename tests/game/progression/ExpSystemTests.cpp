// Experience levels from configured thresholds, against a real preference file.
#include "game/core/storage/StorageTestSupport.h"

#include "game/flow/DefaultGameConfiguration.h"
#include "game/progression/ExpSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Game::ExpSystem;

// Thresholds 0, 100 and 250.
class ExpLevels : public StorageTesting::StorageFile {
protected:
    // The configuration is replaced for the whole process, and the handler is added last, so
    // levelChanges counts only what the test itself does.
    void SetUp() override {
        StorageFile::SetUp();
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        // The second list of each level holds the chance of each car class by index: the first
        // level draws class 0 or 1 evenly, the second only class 1, the third only class 2.
        config->expLevels = {{0, {0.5f, 0.5f}, {}}, {100, {0.0f, 1.0f}, {}}, {250, {0.0f, 0.0f, 1.0f}, {}}};
        Game::DefaultGameConfiguration::SetActive(config);
        handler = [this] { ++levelChanges; };
        ExpSystem::OnLevelChange.Add(handler);
    }
    // The handler captures this fixture, so it is removed before anything else goes.
    void TearDown() override {
        ExpSystem::OnLevelChange.Remove(handler);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        StorageFile::TearDown();
    }
    int levelChanges = 0;
    Engine::Event<>::Handler handler;
};

struct LevelCase {
    int exp;
    int id;
    // The whole part is the level's index and the fraction the share of the way to the next
    // threshold.
    float progress;
};
class LevelOfExp : public ExpLevels, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelOfExp, IsTheLastThresholdReachedWithTheWayToTheNext) {
    ExpSystem::SetExp(GetParam().exp);
    EXPECT_EQ(ExpSystem::CurrentId(), GetParam().id);
    EXPECT_FLOAT_EQ(ExpSystem::Progress(), GetParam().progress);
    EXPECT_EQ(ExpSystem::NextLevel() == nullptr, GetParam().id == 2);
}

// With 175 the level is 1 and the progress 1 + (175 - 100) / 150 = 1.5. Exactly 250 already counts
// as level 2, which has no next level, so its progress stays at 2.999 however much is added.
INSTANTIATE_TEST_SUITE_P(, LevelOfExp,
                         ::testing::Values(LevelCase{0, 0, 0.0f}, LevelCase{99, 0, 0.99f}, LevelCase{175, 1, 1.5f},
                                           LevelCase{250, 2, 2.999f}, LevelCase{9000, 2, 2.999f}));

TEST_F(ExpLevels, JumpingTwoLevelsRaisesOneChangeAndSetsTheFlagOnce) {
    ExpSystem::AddExp(50);
    EXPECT_EQ(levelChanges, 0) << "a gain within the level";
    EXPECT_FALSE(ExpSystem::NewLevelReached());
    // The total goes from 50 to 300, past both 100 and 250 in one call.
    ExpSystem::AddExp(250);
    EXPECT_EQ(ExpSystem::Exp(), 300);
    EXPECT_EQ(ExpSystem::CurrentId(), 2);
    EXPECT_EQ(levelChanges, 1);
    EXPECT_TRUE(ExpSystem::NewLevelReached());
}

TEST_F(ExpLevels, TheTotalAndTheFlagSurviveARestart) {
    // 175 passes the threshold of 100, which sets the flag that has to be found again after the
    // restart.
    ExpSystem::AddExp(175);
    Restart();
    EXPECT_EQ(ExpSystem::Exp(), 175);
    EXPECT_TRUE(ExpSystem::NewLevelReached());
    EXPECT_NE(OnDisk("Storage$$General").find("\"PlayerExp\":\"175\""), std::string::npos) << OnDisk("Storage$$General");
}

TEST_F(ExpLevels, ResetGoesBackToZeroAndAnnouncesIt) {
    ExpSystem::AddExp(120);
    // Reaching level 1 has already raised the event, so the counter is cleared to leave only the
    // reset's own calls.
    levelChanges = 0;
    ExpSystem::ResetData();
    EXPECT_EQ(ExpSystem::Exp(), 0);
    EXPECT_FALSE(ExpSystem::NewLevelReached());
    EXPECT_EQ(levelChanges, 2) << "the level change, then once more";
}

TEST_F(ExpLevels, CarClassesDrawFromTheLevelsChances) {
    ExpSystem::SetExp(100);
    // Class 1 has the whole chance at this level, so each draw must give it despite being random.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ExpSystem::GetRandomType(), 1);
    EXPECT_EQ(ExpSystem::GetRandomType(&ExpSystem::ExpLevels()[2]), 2);
    EXPECT_EQ(ExpSystem::GetLevelByType(0), 0);
    EXPECT_EQ(ExpSystem::GetLevelByType(2), 2);
    // No level has a chance for class 3, which is answered with -1.
    EXPECT_EQ(ExpSystem::GetLevelByType(3), -1);
}

} // namespace
