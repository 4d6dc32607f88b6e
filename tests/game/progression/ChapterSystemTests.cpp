// Chapter races through the real race flow: what a race pays by the stages reached, what it saves,
// which chapters it unlocks, and the revive offer.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/Time.h"
#include "game/core/RaceEvent.h"
#include "game/core/RaceEventManager.h"
#include "game/racing/RaceTimeManager.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ExpSystem.h"
#include "game/online/MatchClient.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/core/RecordPath.h"
#include "game/menus/RaceSummaryWindow.h"
#include "game/menus/RevivePopup.h"
#include "game/progression/ShopSystem.h"
#include "game/racing/CollectibleCoin.h"
#include "game/track/RaceHooks.h"
#include "game/racing/StageCheckpoint.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Game::ChapterSystem;
using Game::CurrencyType;
using Game::GameManager;
using Game::GameState;
using Game::ShopSystem;

// Fixture that plays chapter races through the real race manager. SetUp installs a small
// configuration, RaceTo starts a race and passes the stages asked for, and Win or Lose ends it and
// closes the summary. The tests then compare what ChapterSystem, ExpSystem and ShopSystem report
// with the pay expected from the stages. Those systems are reached through static calls, so their
// state outlives a test and TearDown has to put it back.
class ChapterRaces : public RaceFlowTesting::RaceFlow {
protected:
    void SetUp() override {
        RaceFlow::SetUp();
        CreateGame();
        // Three chapters on the test map; rewards of 10 experience and 100 coins a stage.
        auto config = std::make_shared<Game::DefaultGameConfiguration>(Game::DefaultGameConfiguration::Active());
        // The thresholds are 0, 100 and 250: a test that sets 100 experience starts at the second
        // level, one that leaves it at 0 starts at the first.
        config->expLevels = {{0, {}, {}}, {100, {}, {}}, {250, {}, {}}};
        config->chapterSystem = {};
        for (int id = 0; id < 3; ++id) {
            ChapterSystem::Chapter chapter;
            chapter.id = id;
            chapter.stages = 5;
            // The order of the goals matters, as tests address them by index: goal 0 is passing
            // the chapter and pays 50 coins and a normal key, goal 1 asks for three destroyed
            // enemies.
            chapter.goals = {{ChapterSystem::GoalType::PassChapter, 0, 50, 0, true, false, Game::BoxType::None},
                             {ChapterSystem::GoalType::DestroyEnemy, 3, 0, 5, false, false, Game::BoxType::None}};
            config->chapterSystem.chapters.push_back(chapter);
        }
        Game::DefaultGameConfiguration::SetActive(config);
        // Both systems are initialised after the new configuration is active, so that GetChapter
        // finds the three chapters made above.
        ShopSystem::Init();
        ChapterSystem::Init();
        // The handler is kept in a member so that TearDown can hand the same one to Remove.
        endHandler = [this] { ++chapterEnds; };
        ChapterSystem::OnChapterEnd.Add(endHandler);
    }
    // The handler goes first because it captures this fixture, which is about to be destroyed. The
    // default configuration is put back before the two systems are initialised again, so the three
    // chapters don't reach the next test, and the base is torn down last.
    void TearDown() override {
        ChapterSystem::OnChapterEnd.Remove(endHandler);
        ChapterSystem::DetachEvents();
        ChapterSystem::SetCurrentChapter(nullptr);
        ChapterSystem::SetSummaryData(nullptr);
        Game::DefaultGameConfiguration::SetActive(std::make_shared<Game::DefaultGameConfiguration>());
        ChapterSystem::Init();
        ShopSystem::Init();
        RaceFlow::TearDown();
    }

    // A start stage triggers by itself when gameplay begins; for the others the caller has to call
    // Trigger.
    static Game::StageCheckpoint* MakeStage(bool start) {
        auto* stage = Engine::GameObject::Create("Stage")->AddComponent<Game::StageCheckpoint>();
        stage->time = 1000.0f;
        stage->triggerOnStart = start;
        return stage;
    }
    // Starts the chapter and passes `stages` stage checkpoints, the start one included (0: the start
    // checkpoint never triggers).
    void RaceTo(int chapter, int stages) {
        // The ASSERT macros need a function returning void, and a failing one leaves only this
        // helper: the calling test goes on.
        ChapterSystem::StartChapter(ChapterSystem::GetChapter(chapter));
        ASSERT_TRUE(StepUntil(GameState::Countdown));
        // The start checkpoint is created during the countdown, so it is in place when gameplay
        // begins.
        MakeStage(true);
        // For a race with no stage at all the hook is swapped for one that answers false, which
        // keeps the start checkpoint from triggering.
        const std::function<bool()> inGameplay = Game::RaceHooks::InGameplay;
        if (stages == 0) Game::RaceHooks::InGameplay = [] { return false; };
        const bool started = StepUntil(GameState::Gameplay);
        // The hook is restored before the result is asserted, since a failed assert would return
        // with the replacement still installed.
        Game::RaceHooks::InGameplay = inGameplay;
        ASSERT_TRUE(started);
        // Counting starts at 1 because the start checkpoint is the first stage: 5 stages need four
        // more triggers, 0 or 1 need none.
        for (int i = 1; i < stages; ++i) {
            MakeStage(false)->Trigger();
        }
        ASSERT_EQ(Game::StageCheckpoint::PassedCount(), stages);
    }
    void Win() {
        // The payout has been made by the time the menu state is reached. The summary data is
        // still there after PostGameOver, and callers read it once this returns.
        manager->WinRace();
        ASSERT_TRUE(StepUntil(GameState::Menu));
        manager->PostGameOver(); // the summary's OK button
    }
    void Lose(bool byUser = false) {
        // With byUser false the chapter result is Lose, with true it is Cancel, which is paid
        // differently at the first level.
        manager->EndRace(byUser, 0.0f, Game::CameraType::Static);
        ASSERT_TRUE(StepUntil(GameState::Menu));
        manager->PostGameOver();
    }

    // Counts OnChapterEnd: one for a race won or lost, none for a replay.
    int chapterEnds = 0;
    Engine::Event<>::Handler endHandler;
};

// The exps and coins here are what the race adds, not totals. Coins picked up on the track are
// left out and added by the test.
struct PayCase {
    const char* name;
    bool won;
    int stages;
    // Decides the level the race is run at: 0 is the first level, 100 the second.
    int startExp;
    int exps;
    int coins;
};
class ChapterPay : public ChapterRaces, public ::testing::WithParamInterface<PayCase> {};

TEST_P(ChapterPay, CountsTheStagesReachedButNotTheOneLostIn) {
    const PayCase& c = GetParam();
    Game::ExpSystem::SetExp(c.startExp);
    RaceTo(0, c.stages);
    c.won ? Win() : Lose();
    const auto summary = ChapterSystem::SummaryData();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->result, c.won ? Game::GameResult::Win : Game::GameResult::Lose);
    EXPECT_EQ(summary->reachedStages, c.stages);
    EXPECT_EQ(summary->rewardExps, c.exps);
    // No coin lies on the test map: what another test's race picked up is still counted.
    const int collected = Game::CollectibleCoin::CollectedAmount();
    EXPECT_EQ(summary->rewardCoins, collected + c.coins);
    // The total must move by exactly the reward in the summary, so a race paid twice would fail
    // here or at the coins below.
    EXPECT_EQ(Game::ExpSystem::Exp(), c.startExp + c.exps);
    EXPECT_EQ(ShopSystem::Coins(), collected + c.coins);
    EXPECT_EQ(chapterEnds, 1);
}

// A win pays for each stage reached, 5 x 10 experience and 5 x 100 coins. A loss leaves out the
// stage it happened in, so five reached pay 4 x 10 and 4 x 100. With no stage reached the pay
// stays at 0 instead of going below it, except that at the first level 10 experience is still
// given.
INSTANTIATE_TEST_SUITE_P(
    , ChapterPay,
    ::testing::Values(PayCase{"WonInFiveStages", true, 5, 0, 50, 500}, PayCase{"LostInStageFive", false, 5, 0, 40, 400},
                      PayCase{"LostBeforeAnyStageAtTheFirstLevel", false, 0, 0, 10, 0},
                      PayCase{"LostBeforeAnyStageHigherUp", false, 0, 100, 0, 0},
                      PayCase{"LostInTheFirstStageHigherUp", false, 1, 100, 0, 0}),
    [](const ::testing::TestParamInfo<PayCase>& param) { return std::string(param.param.name); });

// The player has no experience yet, the level at which a lost race with no finished stage still
// pays 10. Ending the race as the user turns the result into Cancel and the pay stays 0.
TEST_F(ChapterRaces, AQuitRaceAtTheFirstLevelPaysNoFloorOfExperience) {
    RaceTo(0, 1);
    Lose(/*byUser=*/true);
    EXPECT_EQ(ChapterSystem::SummaryData()->result, Game::GameResult::Cancel);
    EXPECT_EQ(ChapterSystem::SummaryData()->rewardExps, 0);
    EXPECT_EQ(Game::ExpSystem::Exp(), 0);
}

// The two cases differ only in who ended the race: the pay must be the same, the result and the
// summary's wording must not.
struct EndCase {
    const char* name;
    bool byUser;
    Game::GameResult result;
    bool quit; // what the summary calls it
};
class ChapterEnd : public ChapterRaces, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ChapterEnd, AQuitRaceIsSummedUpAsQuitAndPaysTheStagesBeforeTheOneLeft) {
    const EndCase& c = GetParam();
    Game::ExpSystem::SetExp(100);
    RaceTo(0, 4);
    // The race is ended here rather than through Lose, which would also press OK: the summary
    // window's result is read before PostGameOver.
    manager->EndRace(c.byUser, 0.0f, Game::CameraType::Static);
    ASSERT_TRUE(StepUntil(GameState::Menu));
    const auto summary = ChapterSystem::SummaryData();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->result, c.result);
    const int collected = Game::CollectibleCoin::CollectedAmount();
    EXPECT_EQ(summary->rewardExps, 30) << "three stages finished, the fourth left";
    EXPECT_EQ(summary->rewardCoins, collected + 300);
    // The fourth stage was entered but not finished, so 3 x 10 experience comes on top of the 100
    // set at the start.
    EXPECT_EQ(Game::ExpSystem::Exp(), 130);
    EXPECT_EQ(ShopSystem::Coins(), collected + 300);
    const Game::RaceSummaryWindow::Result shown = Game::RaceSummaryWindow::CurrentResult();
    EXPECT_FALSE(shown.won);
    EXPECT_EQ(shown.quit, c.quit);
    EXPECT_EQ(shown.exp, 30);
    manager->PostGameOver();
}

INSTANTIATE_TEST_SUITE_P(, ChapterEnd,
                         ::testing::Values(EndCase{"QuitFromThePauseMenu", true, Game::GameResult::Cancel, true},
                                           EndCase{"Lost", false, Game::GameResult::Lose, false}),
                         [](const ::testing::TestParamInfo<EndCase>& param) { return std::string(param.param.name); });

TEST_F(ChapterRaces, AChapterUnlocksOnlyOnceTheOneBeforeWasWon) {
    EXPECT_TRUE(ChapterSystem::GetChapter(0)->Unlocked());
    EXPECT_FALSE(ChapterSystem::GetChapter(1)->Unlocked());
    EXPECT_EQ(ChapterSystem::LatestChapter()->id, 0);
    RaceTo(0, 3);
    // A loss comes first to show that an attempt alone unlocks nothing, while it does count as an
    // attempt and a failure.
    Lose();
    EXPECT_FALSE(ChapterSystem::GetChapter(1)->Unlocked());
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Attempts(), 1);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Failures(), 1);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->GoalStates().size(), 0u) << "a lost race judges no goal";
    // The same chapter is then won, which adds a second attempt, leaves the failures at 1 and
    // records the four stages as its top stage.
    RaceTo(0, 4);
    Win();
    EXPECT_TRUE(ChapterSystem::GetChapter(1)->Unlocked());
    EXPECT_FALSE(ChapterSystem::GetChapter(2)->Unlocked());
    EXPECT_EQ(ChapterSystem::LatestChapter()->id, 1);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->TopStage(), 4);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Failures(), 1);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Attempts(), 2);
    EXPECT_TRUE(ChapterSystem::RewardsUnclaimed()) << "passing the chapter is a goal";

    // What the storage holds is what a new process finds.
    Restart();
    ChapterSystem::Init();
    EXPECT_TRUE(ChapterSystem::GetChapter(1)->Unlocked());
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Attempts(), 2);
    // The states keep the order of the configured goals: passing the chapter is Finished, the
    // enemies are still Idle.
    EXPECT_EQ(ChapterSystem::GetChapter(0)->GoalStates(),
              (std::vector<ChapterSystem::GoalState>{ChapterSystem::GoalState::Finished, ChapterSystem::GoalState::Idle}));
}

TEST_F(ChapterRaces, AFinishedGoalPaysOnceWhenClaimed) {
    RaceTo(0, 2);
    Win();
    auto chapter = ChapterSystem::GetChapter(0);
    EXPECT_FALSE(ChapterSystem::GiveGoalRewards(*chapter, 1)) << "three enemies were not destroyed";
    // The balance is taken after the race has paid its own coins, so the difference below is the
    // goal's reward alone.
    const int coins = ShopSystem::Coins();
    EXPECT_TRUE(ChapterSystem::GiveGoalRewards(*chapter, 0));
    EXPECT_EQ(ShopSystem::Coins(), coins + 50);
    EXPECT_EQ(ShopSystem::NormalKeys(), 1);
    EXPECT_FALSE(ChapterSystem::GiveGoalRewards(*chapter, 0)) << "a second tap pays nothing";
    EXPECT_EQ(ShopSystem::NormalKeys(), 1);
    // The enemy goal is still open but not achieved, so it doesn't count as an unclaimed reward.
    EXPECT_FALSE(ChapterSystem::RewardsUnclaimed());
}

TEST_F(ChapterRaces, EveryEndingButAReplayPostsThePlayersRun) {
    // A registered player, so the only requests are the runs; a client whose every request is counted
    // as it starts and then goes nowhere.
    Game::MatchSystem::SetUser({std::string("me-id"), std::string("d"), "Nadia"});
    int posts = 0;
    // The second argument stands in for whatever would run the request: it counts the routine,
    // drops it and returns an empty one, so nothing is sent to the host.
    Game::MatchClient::UseClient(std::make_unique<Game::EncryptedClient>(
        Game::EncryptedClient::Settings{.host = "https://127.0.0.1:9", .allowPlain = true},
        [&posts](Engine::Routine) {
            ++posts;
            return Engine::Routine();
        }));
    // Each race leaves a run of two samples and a time, as the recorder and the race clock would.
    struct Restore {
        // The hooks are shared by the whole process, so they are put back in a destructor, which
        // also runs when an ASSERT leaves the test early. This object is declared after posts and
        // therefore destroyed before it, so the client that refers to the counter is replaced
        // while the counter still exists.
        decltype(Game::RaceRecording::Records) records = Game::RaceRecording::Records;
        decltype(Game::RaceGhost::LastRaceTime) lastTime = Game::RaceGhost::LastRaceTime;
        ~Restore() {
            Game::RaceRecording::Records = records;
            Game::RaceGhost::LastRaceTime = lastTime;
            Game::MatchClient::UseClient(nullptr);
        }
    } restore;
    const std::vector<Game::RecordEntry> samples{{0.0f, 0, 0, 0, 0, 0, 0, false, false},
                                                 {1.0f, 0, 0, 5, 0, 0, 0, false, false}};
    // The hook hands out a pointer to the local vector, which stays in scope for all three races.
    Game::RaceRecording::Records = [&samples] { return &samples; };
    Game::RaceGhost::LastRaceTime = [] { return 12.5f; };
    RaceTo(0, 1);
    Win();
    EXPECT_EQ(posts, 1);
    // Chapter 1 can be raced now because the win above unlocked it.
    RaceTo(1, 1);
    Lose(true);
    EXPECT_EQ(posts, 2) << "a quit race is posted too";
    RaceTo(1, 1);
    // Playback is switched on after the race has started in the usual way and stays on until the
    // menu, so the whole ending runs as a replay's.
    Game::PlaybackSystem::SetPlayback(true);
    manager->WinRace();
    ASSERT_TRUE(StepUntil(GameState::Menu));
    Game::PlaybackSystem::SetPlayback(false);
    EXPECT_EQ(posts, 2) << "a replay is not";
}

// Outside playback this race would pay 50 experience and 500 coins, count an attempt and unlock
// chapter 1, so each zero below shows a step that a replay must skip.
TEST_F(ChapterRaces, AReplayChangesNothing) {
    RaceTo(0, 5);
    Game::PlaybackSystem::SetPlayback(true);
    manager->WinRace();
    ASSERT_TRUE(StepUntil(GameState::Menu));
    Game::PlaybackSystem::SetPlayback(false);
    EXPECT_EQ(chapterEnds, 0);
    EXPECT_FALSE(ChapterSystem::SummaryData());
    EXPECT_EQ(ShopSystem::Coins(), 0);
    EXPECT_EQ(Game::ExpSystem::Exp(), 0);
    EXPECT_EQ(ChapterSystem::GetChapter(0)->Attempts(), 0);
    EXPECT_FALSE(ChapterSystem::GetChapter(1)->Unlocked());
}

// A game storage on the real preference file whose process dies at the n-th flush after it is armed,
// before that flush is written, as a kill there would leave the file. Each process opens the file for
// itself: a database connection does not cross a fork.
class KilledAtFlush final : public Tamsol::Storage::IStorageProvider {
public:
    // Exit code of a killed process. It has to differ from KilledPayout::kDone and from the 1 a
    // failing step exits with, or the parent could not tell them apart.
    static constexpr int kKilled = 9;
    // Only the path is stored; the file is opened at the first access, by the process that makes
    // it.
    explicit KilledAtFlush(std::filesystem::path file) : _file(std::move(file)) {}

    std::string Get(std::string_view key) override { return Store().GetString(key); }
    void Set(std::string_view key, std::string_view value) override { Store().SetString(key, value); }
    void Delete(std::string_view key) override { Store().DeleteKey(key); }
    // Traced with KillAt(2): the first flush counts to 1 and is written, the second counts to 2
    // and ends the process, so the file holds the first only. Unarmed, _killAt is 0 and flushes
    // are neither counted nor stopped. _Exit runs no destructors or exit handlers, so nothing is
    // tidied up on the way out.
    bool Save() override {
        if (_killAt > 0 && ++_flushes == _killAt) std::_Exit(kKilled);
        return Store().Save();
    }
    // The count restarts here, so flushes made while the test was being set up don't shift the
    // numbering.
    void KillAt(int flush) {
        _killAt = flush;
        _flushes = 0;
    }

private:
    Engine::PreferenceStore& Store() {
        // After a fork the child still has the parent's _pid, which no longer equals getpid, so
        // its first access opens a connection of its own. The very first access takes the same
        // path, because _pid starts at 0.
        if (_pid != ::getpid()) {
            // The parent's connection is left alone: closing it in the child would touch the file.
            (void)_store.release();
            _store = std::make_unique<Engine::PreferenceStore>(_file);
            _pid = ::getpid();
        }
        return *_store;
    }

    std::filesystem::path _file;
    std::unique_ptr<Engine::PreferenceStore> _store;
    // The process that opened _store, or 0 before anything was opened.
    pid_t _pid = 0;
    int _killAt = 0;
    int _flushes = 0;
};

// What a new process finds of a payout in the file.
struct Payout {
    int exp = 0;
    std::vector<int> wallet; // padded to the four currencies
    int attempts = 0;        // of chapter 0
    std::vector<int> goals;  // chapter 0's goal states

    // Compares all four fields, so a payout with only some of its parts written equals neither the
    // state before nor the one after.
    bool operator==(const Payout&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Payout& p) {
        out << "exp " << p.exp << ", wallet " << nlohmann::json(p.wallet).dump() << ", attempts " << p.attempts
            << ", goals " << nlohmann::json(p.goals).dump();
        return out;
    }
};

// The parameter is the number of the flush at which the child process is killed.
class KilledPayout : public ChapterRaces, public ::testing::WithParamInterface<int> {
protected:
    // Exit code of a child that got through the step, which happens when the step makes fewer
    // flushes than the parameter.
    static constexpr int kDone = 3;

    void SetUp() override {
        // The child goes on from the parent's very state: a re-run of the test would make its own folder.
        GTEST_FLAG_SET(death_test_style, "fast");
        ChapterRaces::SetUp();
    }
    std::shared_ptr<Tamsol::Storage::IStorageProvider> MakeProvider() override {
        // Kept under its own type as well, since KillAt is not part of the storage interface.
        provider = std::make_shared<KilledAtFlush>(folder / "preferences.db");
        return provider;
    }

    // Reads the file rather than the game's memory, because the child's changes in memory never
    // reach the parent. Parsing is set not to throw: a missing or unreadable record gives a value
    // that is no object, and its fields keep their zeros. The values are strings inside the
    // record, so the wallet and the chapter states are parsed a second time.
    Payout OnDiskNow() const {
        Payout payout;
        const auto general = nlohmann::json::parse(OnDisk("Storage$$General"), nullptr, false);
        if (general.is_object() && general.contains("PlayerExp"))
            payout.exp = std::stoi(general["PlayerExp"].get<std::string>());
        if (general.is_object() && general.contains("Currencies"))
            payout.wallet = nlohmann::json::parse(general["Currencies"].get<std::string>()).get<std::vector<int>>();
        // A wallet that was never saved would be empty; padded, it equals one of four zeros.
        payout.wallet.resize(4, 0);
        const auto chapters = nlohmann::json::parse(OnDisk("Storage$$Chapters"), nullptr, false);
        if (chapters.is_object() && chapters.contains("ChapterStates")) {
            for (const auto& state : nlohmann::json::parse(chapters["ChapterStates"].get<std::string>())) {
                if (state["configId"] != 0) continue;
                payout.attempts = state["attempts"];
                payout.goals = state["goalStates"].get<std::vector<int>>();
            }
        }
        return payout;
    }

    // Runs `step` in a child process killed at the n-th flush of the storage; what the file holds then is
    // all of the step or none of it.
    void ExpectWholeOrNothing(const std::function<void()>& step, const Payout& before, const Payout& after) {
        // If the two were equal, a step that did nothing would pass the check below.
        ASSERT_NE(before, after);
        // The block runs in a forked child, which starts with the race as the parent left it. The
        // parent stays at that point and sees only the exit status and the file.
        EXPECT_EXIT(
            {
                provider->KillAt(GetParam());
                step();
                std::_Exit(kDone);
            },
            [](int status) {
                // Both ends are accepted: killed at the flush, or finished before reaching it. An
                // exit code of 1 from the step, or death by a signal, fails the test.
                return WIFEXITED(status) &&
                       (WEXITSTATUS(status) == KilledAtFlush::kKilled || WEXITSTATUS(status) == kDone);
            },
            "");
        const Payout found = OnDiskNow();
        EXPECT_TRUE(found == before || found == after)
            << "killed at flush " << GetParam() << ": " << found << "; before " << before << "; after " << after;
    }

    std::shared_ptr<KilledAtFlush> provider;
};

TEST_P(KilledPayout, ARaceIsPaidWholeOrNotAtAll) {
    RaceTo(0, 5);
    // Taken after the race has started, so whatever starting it saved belongs to the state before.
    const Payout before = OnDiskNow();
    Payout after = before;
    after.exp += 50;
    // Slot 0 of the wallet holds the coins: five stages at 100 each, plus those picked up on the
    // track.
    after.wallet[0] += Game::CollectibleCoin::CollectedAmount() + 500;
    after.attempts = 1;
    // Passing the chapter is achieved; the enemies destroyed that the process still counts decide the other.
    after.goals = {1, Game::RaceEventManager::GetStatus(Game::RaceEvent::Type::DestroyEnemy).times >= 3 ? 1 : 0};
    ExpectWholeOrNothing(
        [this] {
            manager->WinRace();
            // A plain exit code is used because a failed assertion inside the child would not
            // reach the parent's results.
            if (!StepUntil(GameState::Menu)) std::_Exit(1);
        },
        before, after);
}

TEST_P(KilledPayout, AGoalIsPaidAndClaimedWholeOrNotAtAll) {
    RaceTo(0, 2);
    // The win is completed in the parent, so the goal is already finished in the file and the
    // child does nothing but claim it.
    Win();
    const Payout before = OnDiskNow();
    Payout after = before;
    after.wallet[0] += 50;
    // Slot 2 holds the normal keys; the goal pays one along with its 50 coins.
    after.wallet[2] += 1;
    ASSERT_FALSE(after.goals.empty());
    after.goals[0] = 2; // claimed
    ExpectWholeOrNothing(
        [] {
            if (!ChapterSystem::GiveGoalRewards(*ChapterSystem::GetChapter(0), 0)) std::_Exit(1);
        },
        before, after);
}

// Range leaves out its end, so each test runs for flushes 1 to 8. Numbers beyond the last flush of
// a step check the finished payout instead.
INSTANTIATE_TEST_SUITE_P(AtFlush, KilledPayout, ::testing::Range(1, 9));

// The revive offer, on the popup's own component.
class ReviveOffer : public ChapterRaces {
protected:
    void SetUp() override {
        ChapterRaces::SetUp();
        popup = Engine::GameObject::Create("RevivePopup")->AddComponent<Game::RevivePopup>();
        popup->key = "RevivePopup";
    }
    // A chapter race at its first empty health.
    void ReachEmptyHealth() {
        // The latest chapter is 0 on a fresh start and 1 after WinFirstChapter. TryRevive only
        // brings the game to Reviving here; each test shows the popup itself.
        RaceTo(ChapterSystem::LatestChapter()->id, 1);
        manager->TryRevive();
        ASSERT_EQ(GameManager::CurrentState(), GameState::Reviving);
    }
    // One stage is enough, as it is the win that ends the free offer. The race pays coins and no
    // gems, so tests set the gems themselves.
    void WinFirstChapter() {
        RaceTo(0, 1);
        Win();
    }
    Game::RevivePopup* popup = nullptr;
};

TEST_F(ReviveOffer, IsFreeUntilTheFirstChapterIsWonAndHoldsTheGame) {
    ReachEmptyHealth();
    EXPECT_EQ(Game::RevivePopup::Price(), 0);
    popup->ShowPopup();
    EXPECT_TRUE(popup->Offering());
    // The pause lasts from showing the popup to answering it, and the answer must lift it or the
    // race would stand still.
    EXPECT_TRUE(GameManager::TimeScalePaused());
    popup->OnOkClick();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    EXPECT_TRUE(manager->isRevived);
    EXPECT_FALSE(GameManager::TimeScalePaused());
    EXPECT_EQ(ShopSystem::Gems(), 0);
}

TEST_F(ReviveOffer, CostsTheConfiguredGemsOnceAChapterIsWon) {
    WinFirstChapter();
    // Exactly the price, so a balance of 0 afterwards shows that the full 30 were taken.
    ShopSystem::SetCurrency(CurrencyType::Gem, 30);
    ReachEmptyHealth();
    EXPECT_EQ(Game::RevivePopup::Price(), 30);
    popup->ShowPopup();
    popup->OnOkClick();
    EXPECT_EQ(GameManager::CurrentState(), GameState::Gameplay);
    EXPECT_EQ(ShopSystem::Gems(), 0);
}

TEST_F(ReviveOffer, WithoutTheGemsTheRaceEndsAsLostAtOnce) {
    WinFirstChapter();
    // One gem short of the price: showing the popup ends the race by itself, takes nothing, and
    // counts as a loss rather than as the user quitting.
    ShopSystem::SetCurrency(CurrencyType::Gem, 29);
    ReachEmptyHealth();
    popup->ShowPopup();
    EXPECT_FALSE(popup->Offering());
    EXPECT_TRUE(GameManager::GameCanceled());
    EXPECT_FALSE(GameManager::GameCanceledByUser());
    EXPECT_EQ(ShopSystem::Gems(), 29);
}

TEST_F(ReviveOffer, IsGrantedOnlyWhenItsPaymentSucceeds) {
    WinFirstChapter();
    ShopSystem::SetCurrency(CurrencyType::Gem, 30);
    ReachEmptyHealth();
    popup->ShowPopup();
    ASSERT_TRUE(popup->Offering());
    // The balance covers the price when the popup opens but not when OK is pressed, so the payment
    // has to be checked again at that point. A failed one takes nothing, ends the race and still
    // lifts the pause.
    ShopSystem::SetCurrency(CurrencyType::Gem, 10); // spent elsewhere while the offer stood
    popup->OnOkClick();
    EXPECT_FALSE(manager->isRevived);
    EXPECT_TRUE(GameManager::GameCanceled());
    EXPECT_EQ(ShopSystem::Gems(), 10);
    EXPECT_FALSE(GameManager::TimeScalePaused());
}

TEST_F(ReviveOffer, LettingSixSecondsOfRealTimePassDeclines) {
    ReachEmptyHealth();
    popup->ShowPopup();
    // At 60 steps a second this is 330 steps, or 5.5 seconds; the 60 further steps below make it
    // 6.5, so the two checks lie on either side of the six-second limit.
    world->Step(static_cast<int>(5.5f * 60));
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the game is held";
    EXPECT_TRUE(popup->Offering()) << "real time counts while the game is held";
    world->Step(60);
    EXPECT_FALSE(popup->Offering());
    EXPECT_TRUE(GameManager::GameCanceled());
    EXPECT_FALSE(manager->isRevived);
}

TEST_F(ReviveOffer, WithNoPopupTheRaceEndsAsLostHalfASecondLater) {
    RaceTo(0, 1);
    manager->TryRevive(); // the popup of this test is not the UI service's window
    EXPECT_EQ(GameManager::CurrentState(), GameState::Reviving);
    // The 120 steps are an upper limit of two seconds, well over the half second the ending takes.
    ASSERT_TRUE(StepUntil(GameState::Menu, 120));
    EXPECT_EQ(ChapterSystem::SummaryData()->result, Game::GameResult::Lose);
}

} // namespace
