// Match races through the real race flow: what the started match stores, whether the pause menu offers
// a restart, and the summary of a race the player leaves.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/ui/RectTransform.h"
#include "game/core/storage/Storage.h"
#include "game/online/MatchSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/Qualifying.h"
#include "game/race/hud/PauseMenu.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Game::GameMode;
using Game::GameState;
using Game::MatchSystem;

// Drives each test through a whole race: a match is started, the game is stepped until it reaches
// Gameplay, the race is ended, and the game is stepped back to Menu, where the summary can be
// read. The match, qualifying and tutorial systems keep their state in statics that outlive a
// test, so TearDown resets them before the base fixture goes.
class MatchRace : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::Handling);
    }
    void TearDown() override {
        MatchSystem::ResetStaticState();
        Game::Qualifying::ResetStaticState();
        Game::TutorialSystem::Reset();
        RaceFlow::TearDown();
    }

    // Sets the mode alone; the map and the other fields keep the defaults of Game::Match.
    static std::shared_ptr<Game::Match> MatchOfMap0(GameMode mode) {
        auto match = std::make_shared<Game::Match>();
        match->mode = mode;
        return match;
    }
    Game::PauseMenu* MakeMenu() {
        return RaceFlowTesting::MakePauseMenu();
    }
};

TEST_F(MatchRace, AQualifyingRaceHidesRestartAndALeftRaceIsACancelledMatch) {
    const auto match = MatchOfMap0(GameMode::Qualifying);
    match->map = 0;
    // The empty list means no ghost car drives along, which is why the ranking below is 1.
    Game::Qualifying::StartMatch(match, {});
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::Qualifying) << "stored while the race runs";
    EXPECT_EQ(MatchSystem::CurrentMatch(), match);
    EXPECT_FALSE(MatchSystem::Restartable());
    Game::PauseMenu* menu = MakeMenu();
    // The button states are worked out by Refresh, so it has to run after the race has started.
    menu->Refresh();
    EXPECT_FALSE(menu->restartBtn->activeSelf());
    EXPECT_TRUE(menu->quitBtn->activeSelf());

    manager->EndRace(true, 0.0f, Game::CameraType::Static);
    ASSERT_TRUE(StepUntil(GameState::Menu));
    const auto summary = MatchSystem::SummaryData();
    ASSERT_TRUE(summary) << "the summary screen shows it";
    EXPECT_EQ(summary->result, Game::GameResult::Cancel);
    // A cancelled race puts the player behind all ghosts; with none that is place 0 + 1 = 1.
    EXPECT_EQ(summary->ranking, 1) << "no ghost car";
    EXPECT_EQ(summary->rewardExps, 0);
    EXPECT_EQ(summary->rewardCoins, 0);
    // The stored mode is cleared at the end of the race, so a later start finds no match to
    // settle.
    EXPECT_EQ(MatchSystem::StartedMatch(), GameMode::None);
    manager->PostGameOver(); // the summary's OK button
    // Summary and match stay readable until PostGameOver drops both; the local pointer still holds
    // the old summary.
    EXPECT_FALSE(MatchSystem::SummaryData());
    EXPECT_FALSE(MatchSystem::CurrentMatch());
}

TEST_F(MatchRace, ALocalRaceMayBeRestartedAndAFreeRaceToo) {
    MatchSystem::StartLocalRace(MatchOfMap0(GameMode::League));
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    EXPECT_TRUE(MatchSystem::Restartable());
    Game::PauseMenu* menu = MakeMenu();
    menu->Refresh();
    EXPECT_TRUE(menu->restartBtn->activeSelf());
    manager->EndRace(true, 0.0f, Game::CameraType::Static);
    ASSERT_TRUE(StepUntil(GameState::Menu));
    // Drops the league match, so the race started next runs without a current match.
    manager->PostGameOver();

    StartToGameplay(GameMode::None);
    // The menu of the first race is used again, and only a new Refresh makes it answer for the
    // second one.
    menu->Refresh();
    EXPECT_TRUE(menu->restartBtn->activeSelf()) << "no match: the game manager restarts it";
}

TEST_F(MatchRace, AFinishedMatchPaysTheMatchExperience) {
    const auto match = MatchOfMap0(GameMode::Qualifying);
    // Read before the race, because the check is on the gain and not on the total.
    const int exp = Game::ExpSystem::Exp();
    Game::Qualifying::StartMatch(match, {});
    ASSERT_TRUE(StepUntil(GameState::Gameplay));
    // With no ghosts the player is first, so this counts as a win and pays 10, where the race left
    // early paid 0.
    manager->WinRace();
    ASSERT_TRUE(StepUntil(GameState::Menu));
    const auto summary = MatchSystem::SummaryData();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->result, Game::GameResult::Win);
    EXPECT_EQ(summary->rewardExps, 10);
    EXPECT_EQ(Game::ExpSystem::Exp(), exp + 10);
    manager->PostGameOver();
}

} // namespace
