// The race summary from its packaged template, over a real storage file: the chapter panel's reason of a
// failure, the licence level's big stars lit one by one, and the match panel's rows revealed in real
// time, a tournament's stars, the cup change counted with its sign, the OK that flies the rewards and
// leaves the race once, a late finish that re-sorts the rows, and names that show exactly as typed.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/ui/Label.h"
#include "game/PlayerCarTestAccess.h"
#include "game/SoundTestSupport.h"
#include "game/core/RaceFlow.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/menus/ChapterSummary.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/LevelGoalWidget.h"
#include "game/menus/LevelSummary.h"
#include "game/menus/MatchSummary.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/RaceSummaryWindow.h"
#include "game/menus/SummaryRankingCard.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/LevelSystem.h"
#include "game/racing/RaceTimeManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::GameMode;
using Game::GameResult;
using Game::MatchSummary;
using Game::SoundManager;
using Game::SummaryRankingCard;

// Stands as the time of a racer who has not finished; it compares greater than every finite time
// and so sorts to the end.
constexpr float kUnfinished = std::numeric_limits<float>::infinity();

// The race that just ended, as the game manager leaves it.
struct RaceNow : Game::RaceFlow {
    // Deriving from RaceFlow gives access to its state `s`. Both flags default to false and are
    // written on every call, so Set(GameMode::None) also clears a cancellation left by a test.
    static void Set(GameMode mode, bool cancelled = false, bool byUser = false) {
        s.currentMode = mode;
        s.gameCanceled = cancelled;
        s.gameCanceledByUser = byUser;
    }
};

// The user id is "id-" plus the name, which lets a test address a racer later, as with "id-late".
// A smaller time is a better finish.
std::shared_ptr<Game::RaceGhost> Ghost(const std::string& name, float time, int potential = 100) {
    auto ghost = std::make_shared<Game::RaceGhost>();
    ghost->user = Game::UserData{std::string("id-") + name, std::nullopt, name};
    ghost->time = time;
    ghost->potential = potential;
    ghost->visuals = std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return ghost;
}

// Loads the packaged summary window on a test canvas. A test first sets the race mode and the
// summary data, then calls Make() and Show(), because the window takes what it shows from that
// static state.
class RaceSummary : public Vantrel::UI::Testing::UITest {
protected:
    // The engine host is started once for a whole suite and shared by its tests, so whatever a
    // test leaves in static state would reach the next one unless TearDown resets it. The
    // parameterized suites derived from this fixture start and stop their own.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        storage.Open("summary");
        Game::UIManager::ResetStaticState();
        Engine::SceneFile::RegisterLoaders();
        sound = Game::Testing::MakeSoundManager();
        // Leaving the race is counted here instead of being carried out, so a test can see how
        // often the window asked for it.
        Game::RaceFlow::PostGameOver = [this] { ++postGameOvers; };
        // Far beyond the finite ghost times used in these tests, which lie between 40 and 60, so
        // those racers count as finished unless a test sets the clock back.
        Game::RaceTimeManager::SetCurrentTime(1000.0f);
    }
    void TearDown() override {
        // One test stops game time altogether; without this the following tests would run at scale
        // zero.
        Engine::Time::SetTimeScale(1.0f);
        // The counting lambda captures this fixture, so it has to be replaced before the fixture
        // is destroyed.
        Game::RaceFlow::PostGameOver = savedPostGameOver;
        RaceNow::Set(GameMode::None);
        Game::MatchSystem::SetSummaryData(nullptr);
        Game::ChapterSystem::SetSummaryData(nullptr);
        Game::LevelSystem::SetSummaryData(nullptr);
        Game::LevelSystem::SetCurrentLevel(nullptr);
        Game::RaceTimeManager::ResetClock();
        // The animation list is static and can outlive the test, so its callbacks are dropped
        // before they could run on objects that are gone.
        for (const auto& animation : Game::CounterAnimation::Animations()) animation->callback = nullptr;
        Game::UIManager::ResetStaticState();
        storage.Close();
        UITest::TearDown();
    }
    // Builds the window from its template but does not show it. `window` stays null when an
    // assertion fails here, as that ends this helper and not the test.
    void Make() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/RaceSummary");
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        Engine::GameObject* go = Engine::Instantiate(*prefab, canvas->transform());
        window = go->GetComponent<Game::RaceSummaryWindow>();
        ASSERT_NE(window, nullptr);
        BindInstantly(window);
        Step(2);
    }
    void Show() {
        window->Show();
        Step();
        // Accepts a window still in its transition: a single frame after Show() it need not have
        // arrived yet.
        ASSERT_TRUE(window->IsVisible() || window->IsShowing());
    }
    // `racers` is the whole field in finishing order with the player included, hence one ghost
    // fewer than racers: three racers make two ghosts. The size has to be read before the list is
    // moved away.
    static std::shared_ptr<Game::MatchSummaryData> Match(GameResult result, int ranking,
                                                         std::vector<std::shared_ptr<Game::RaceGhost>> racers) {
        auto summary = std::make_shared<Game::MatchSummaryData>();
        summary->result = result;
        summary->ranking = ranking;
        summary->ghosts = static_cast<int>(racers.size()) - 1;
        summary->racers = std::move(racers);
        return summary;
    }
    // True when at least one effect source is playing the clip right now. A short sound can be
    // over a few frames later, so callers ask on the very frame they expect it.
    bool Playing(SoundManager::Sound which) const {
        if (!sound) return false;
        for (int i = 0; i < sound->SfxSourceCount(); ++i)
            if (sound->SfxSource(i)->isPlaying() && sound->SfxSource(i)->clip() == sound->SfxClip(which)) return true;
        return false;
    }
    // Requires the object and all its parents to be active, while On() looks at the object's own
    // switch alone. A null object counts as not shown in both.
    static bool Shown(const Engine::GameObject* object) { return object && object->activeInHierarchy(); }
    // Switched on in its row, whether or not the rows are on screen yet.
    static bool On(const Engine::GameObject* object) { return object && object->activeSelf(); }
    template <class T> static bool On(const Engine::Ref<T>& component) {
        return component && component->gameObject()->activeSelf();
    }
    template <class T> static bool Shown(const Engine::Ref<T>& component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    // Steps until the shown panel's buttons are up; false when they never come.
    bool StepToButtons(int frames = 600) {
        // The condition is tested before stepping, so buttons that are already up cost no frame.
        // The default of 600 frames is 10 s at 60 frames a second.
        for (int i = 0; i < frames; ++i) {
            if (Game::RaceSummaryWindow::ButtonsShown() || ButtonsOf()) return true;
            Step();
        }
        return false;
    }
    // Asks the three panels directly and skips those that are missing or switched off, so a panel
    // that does not belong to this race cannot end the wait.
    bool ButtonsOf() const {
        return (window->chapterSummary && window->chapterSummary->gameObject()->activeSelf() &&
                window->chapterSummary->ButtonsShown()) ||
               (window->levelSummary && window->levelSummary->gameObject()->activeSelf() &&
                window->levelSummary->ButtonsShown()) ||
               (window->matchSummary && window->matchSummary->gameObject()->activeSelf() &&
                window->matchSummary->ButtonsShown());
    }
    // Looks a row up by its current place, so the same index can give another card after a
    // re-sort; keep the pointer to follow one card. A row that does not exist throws from at().
    static SummaryRankingCard* Row(int i) { return MatchSummary::SummaryRankingCards().at(static_cast<std::size_t>(i)).get(); }

    StorageTesting::TemporaryStorage storage;
    Game::RaceSummaryWindow* window = nullptr;
    SoundManager* sound = nullptr;
    int postGameOvers = 0;
    // Initialized when the fixture is constructed, before SetUp installs the counting lambda, so
    // it holds the original callback.
    decltype(Game::RaceFlow::PostGameOver) savedPostGameOver = Game::RaceFlow::PostGameOver;
};

// ---- the chapter panel -------------------------------------------------------------------------------

struct ChapterCase {
    const char* name;
    GameResult result;
    bool byUser;
    float hp; // the player car's health as the race ended
    // The reason the panel should give. At most one is true, and a win has none.
    bool damaged, timeout, quit;
};
class ChapterFailure : public RaceSummary, public ::testing::WithParamInterface<ChapterCase> {};

TEST_P(ChapterFailure, ShowsTheReasonOfTheResult) {
    const ChapterCase& c = GetParam();
    auto* car = Engine::GameObject::Create("Car")->AddComponent<Game::PlayerCar>();
    // The health decides between the two ways of losing: at 0 of 100 the car was wrecked, at 40
    // the time ran out. It has to be set before the window is shown.
    Game::PlayerCarTestAccess::SetHp(*car, c.hp, 100);
    // Everything but a win is marked as cancelled, even the wreck and the timeout, so that flag
    // alone cannot tell a player's quit from a failure; `byUser` does.
    RaceNow::Set(GameMode::Chapter, c.result != GameResult::Win, c.byUser);
    Game::ChapterSystem::Summary summary;
    summary.result = c.result;
    // Two different numbers, so swapped labels would be noticed. The reached stage is shown as
    // literal text, the total as a parameter of a localized text.
    summary.reachedStages = 3;
    summary.totalStages = 5;
    summary.rewardCoins = 300;
    Game::ChapterSystem::SetSummaryData(std::make_shared<Game::ChapterSystem::Summary>(summary));
    Make();
    Show();
    Game::ChapterSummary* panel = window->chapterSummary.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(window->matchSummary->gameObject()->activeSelf());
    EXPECT_FALSE(window->levelSummary->gameObject()->activeSelf());
    // The panel builds up over time, so its labels are read once the buttons have appeared.
    ASSERT_TRUE(StepToButtons());
    EXPECT_EQ(Shown(panel->titleSuccess.get()), c.result == GameResult::Win);
    EXPECT_EQ(Shown(panel->titleFail.get()), c.result != GameResult::Win);
    EXPECT_EQ(Shown(panel->damagedLabel.get()), c.damaged);
    EXPECT_EQ(Shown(panel->damagedTip.get()), c.damaged);
    EXPECT_EQ(Shown(panel->timeoutLabel.get()), c.timeout);
    EXPECT_EQ(Shown(panel->timeoutTip.get()), c.timeout);
    EXPECT_EQ(Shown(panel->quitedLabel.get()), c.quit);
    EXPECT_EQ(panel->stageLabel->LabelController().NonLocalizedText(), "3");
    EXPECT_EQ(panel->totalStageLabel->Parameters(), std::vector<std::string>{"5"});
    // The summary pays 300 coins and sets no experience, so one reward shows and the other stays
    // hidden.
    EXPECT_TRUE(Shown(panel->coinsReward));
    EXPECT_FALSE(Shown(panel->expsReward)) << "no experience paid";
    EXPECT_EQ(Shown(panel->playbackBtn.get()), !c.byUser) << "a quit race has nothing to replay";
}

// The quit case also has a health of 0 but expects no damage text, so quitting takes precedence
// over the wreck. The instantiation has no prefix, so a test's name ends in the case name, such as
// "/WreckedAtZeroHp".
INSTANTIATE_TEST_SUITE_P(, ChapterFailure,
                         ::testing::Values(ChapterCase{"Won", GameResult::Win, false, 40, false, false, false},
                                           ChapterCase{"WreckedAtZeroHp", GameResult::Lose, false, 0, true, false, false},
                                           ChapterCase{"OutOfTimeWithHpLeft", GameResult::Lose, false, 40, false, true, false},
                                           ChapterCase{"QuitByThePlayer", GameResult::Cancel, true, 0, false, false, true}),
                         [](const ::testing::TestParamInfo<ChapterCase>& param) { return std::string(param.param.name); });

// ---- the licence level panel ---------------------------------------------------------------------------

TEST_F(RaceSummary, ALevelWonWithTwoStarsLightsTheCentreThenTheLeftStarNeverTheRight) {
    RaceNow::Set(GameMode::License);
    auto level = std::make_shared<Game::LevelSystem::Level>();
    // Goals 0 and 1 succeed and goal 2 fails, which agrees with the two stars of the summary
    // below. The big stars and the small ones in the goal rows are checked separately.
    for (int k = 0; k < 3; ++k) {
        Game::LevelGoal goal;
        goal.DescText = "goal " + std::to_string(k);
        goal.State = k < 2 ? Game::GoalState::Succeeded : Game::GoalState::Failed;
        level->goals.push_back(goal);
    }
    Game::LevelSystem::SetCurrentLevel(level);
    Game::LevelSystem::Summary summary;
    summary.result = GameResult::Win;
    summary.stars = 2;
    summary.rewardExps = 10;
    Game::LevelSystem::SetSummaryData(std::make_shared<Game::LevelSystem::Summary>(summary));
    Make();
    Show();
    Game::LevelSummary* panel = window->levelSummary.get();
    ASSERT_NE(panel, nullptr);
    // -1 means the star has not been seen yet; otherwise these hold the first frame on which it
    // was visible.
    int centre = -1, left = -1;
    bool star1 = false, star2 = false, right = false;
    for (int frame = 0; frame < 240 && !panel->ButtonsShown(); ++frame) {
        Step();
        // The sound is sampled on the frame the star first appears, which ties it to this star and
        // not merely to the sequence.
        if (centre < 0 && Shown(panel->fullStarCenter)) {
            centre = frame;
            star1 = Playing(SoundManager::Sound::Star1);
        }
        if (left < 0 && Shown(panel->fullStarLeft)) {
            left = frame;
            star2 = Playing(SoundManager::Sound::Star2);
        }
        // Once true it stays true, so even a right star that lights for a single frame fails the
        // test.
        right = right || Shown(panel->fullStarRight);
    }
    ASSERT_GE(centre, 0);
    ASSERT_GE(left, 0);
    // 0.4 s times 60 is 24 frames, with two frames of tolerance for where the steps fall.
    EXPECT_NEAR(left - centre, 24, 2) << "0.4 s apart at 60 frames a second";
    EXPECT_TRUE(star1);
    EXPECT_TRUE(star2);
    EXPECT_FALSE(right);
    EXPECT_TRUE(panel->ButtonsShown());
    ASSERT_EQ(panel->goalWidgets.size(), 3u);
    // The small stars follow the goals in order: the first two are filled, and the failed third
    // shows its empty star instead.
    EXPECT_TRUE(Shown(panel->goalWidgets[0]->star.get()));
    EXPECT_TRUE(Shown(panel->goalWidgets[1]->star.get()));
    EXPECT_FALSE(Shown(panel->goalWidgets[2]->star.get()));
    EXPECT_TRUE(Shown(panel->goalWidgets[2]->emptyStar.get()));
}

// ---- the match panel -------------------------------------------------------------------------------------

TEST_F(RaceSummary, RowsAreRevealedATenthOfASecondApartInRealTimeAlsoAtTimeScaleZero) {
    RaceNow::Set(GameMode::Qualifying);
    Game::MatchSystem::SetSummaryData(Match(GameResult::Win, 1, {Ghost("me", 50), Ghost("b", 55), Ghost("c", 60)}));
    Make();
    // Set before Show(), so the whole reveal runs with game time standing still. A reveal timed in
    // scaled time would never reach its first row and the assertions below would find -1.
    Engine::Time::SetTimeScale(0.0f);
    Show();
    std::vector<int> revealed(3, -1);
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        // Records the first frame on which a row's effect is visible, so the gaps between rows can
        // be measured afterwards.
        for (int i = 0; i < 3; ++i)
            if (revealed[i] < 0 && Shown(Row(i)->effect)) revealed[i] = frame;
    }
    for (int i = 0; i < 3; ++i) ASSERT_GE(revealed[i], 0) << "row " << i;
    // 0.5 s in total makes 30 frames; the 0.1 s between rows makes 6.
    EXPECT_NEAR(revealed[0], 30, 3) << "after the title's 0.4 s and 0.1 s more";
    EXPECT_NEAR(revealed[1] - revealed[0], 6, 1);
    EXPECT_NEAR(revealed[2] - revealed[1], 6, 1);
    EXPECT_EQ(Row(0)->rankingLabel->LabelController().NonLocalizedText(), "1");
    // The player's own row uses a localized text with the name as its parameter, whereas another
    // racer's name is set as literal text.
    EXPECT_EQ(Row(0)->nameLabel->LocalizedStringKey(), "NAME_YOURSELF") << "the player's row";
    EXPECT_EQ(Row(0)->nameLabel->Parameters(), std::vector<std::string>{"me"});
    EXPECT_EQ(Row(1)->nameLabel->LabelController().NonLocalizedText(), "b");
}

struct StarsCase {
    const char* name;
    int ranking;
    bool cancelled;
    int lit; // -1: no tour stars at all
};
class TourStars : public RaceSummary, public ::testing::WithParamInterface<StarsCase> {};

// The number lit is 4 minus the ranking, so first place lights three and third place one. A
// cancelled race hides the whole group, whatever the ranking.
TEST_P(TourStars, LightOneStarPerPlaceAboveFourth) {
    const StarsCase& c = GetParam();
    RaceNow::Set(GameMode::Tournament, c.cancelled, c.cancelled);
    Game::MatchSystem::SetSummaryData(
        Match(c.cancelled ? GameResult::Cancel : GameResult::Lose, c.ranking, {Ghost("a", 40), Ghost("b", 50), Ghost("c", 60)}));
    Make();
    Show();
    MatchSummary* panel = window->matchSummary.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->tourStars.get()), c.lit >= 0);
    // With the group hidden, the state of the single stars says nothing, so the cancelled case
    // ends here.
    if (c.lit < 0) return;
    int lit = 0;
    for (std::size_t j = 0; j < panel->stars.size(); ++j) {
        // Exactly one image of a pair is enabled, the lit star or its grey counterpart, never both
        // and never neither.
        EXPECT_NE(panel->stars[j]->enabled(), panel->grayStars[j]->enabled()) << j;
        if (panel->stars[j]->enabled()) ++lit;
    }
    EXPECT_EQ(lit, c.lit);
}

// The cancelled case has ranking 2, which would otherwise light two stars, so it shows that the
// cancellation decides and not the place.
INSTANTIATE_TEST_SUITE_P(, TourStars,
                         ::testing::Values(StarsCase{"First", 1, false, 3}, StarsCase{"Second", 2, false, 2},
                                           StarsCase{"Third", 3, false, 1}, StarsCase{"Cancelled", 2, true, -1}),
                         [](const ::testing::TestParamInfo<StarsCase>& param) { return std::string(param.param.name); });

TEST_F(RaceSummary, ALossOfFiveCupsAloneShowsTheRewardsAndCountsFiveWithTheMinusFormat) {
    RaceNow::Set(GameMode::Qualifying);
    auto summary = Match(GameResult::Lose, 3, {Ghost("a", 40), Ghost("b", 50), Ghost("me", 60)});
    // The cups are the one reward set, and they are negative: a check for amounts above zero would
    // leave the rewards hidden.
    summary->rewardCups = -5;
    Game::MatchSystem::SetSummaryData(summary);
    Make();
    Show();
    MatchSummary* panel = window->matchSummary.get();
    ASSERT_TRUE(StepToButtons());
    Step(40); // the count's frames
    EXPECT_TRUE(Shown(panel->rewards));
    EXPECT_TRUE(Shown(panel->cupsReward));
    EXPECT_FALSE(Shown(panel->expsReward));
    EXPECT_FALSE(Shown(panel->coinsReward));
    // The counter runs up to the absolute value, 5, and the minus sign comes from the format,
    // which together give the text "-5".
    EXPECT_EQ(panel->cupsAmount->format, "-{0:N0}");
    EXPECT_FLOAT_EQ(panel->cupsAmount->Value(), 5.0f);
    EXPECT_EQ(panel->cupsAmount->Text()->text(), "-5");
    EXPECT_EQ(panel->posLabel->LabelController().NonLocalizedText().front(), '(');
    EXPECT_EQ(panel->rankingLose->LocalizedStringKey(), "NO_3_SIZED");
    EXPECT_EQ(panel->rankingLose->Parameters(), std::vector<std::string>{"320"});
}

TEST_F(RaceSummary, OkFliesTheExperienceCoinsAndCupsAndLeavesTheRaceOnce) {
    // The counter overlay, with a kind for each of the three rewards.
    Engine::RectTransform* overlayRect = Engine::RectTransform::Create("Counters", canvas->transform());
    // Switched off before the component is added and on again once its configs are filled, so it
    // does not become active with an empty list.
    overlayRect->gameObject()->SetActive(false);
    auto* overlay = overlayRect->gameObject()->AddComponent<Game::CounterAnimation>();
    for (Game::CounterType type : {Game::CounterType::Exps, Game::CounterType::Coins, Game::CounterType::Cups}) {
        Game::CounterAnimation::Config config;
        config.type = type;
        auto* icon = Engine::RectTransform::Create("Icon", canvas->transform())->gameObject()->AddComponent<Engine::Image>();
        config.icon = icon;
        overlay->configs.push_back(config);
    }
    overlayRect->gameObject()->SetActive(true);
    RaceNow::Set(GameMode::Qualifying);
    // All three rewards are above zero, so all three kinds are due to fly.
    auto summary = Match(GameResult::Win, 1, {Ghost("me", 40), Ghost("b", 50)});
    summary->rewardExps = 10;
    summary->rewardCoins = 200;
    summary->rewardCups = 3;
    Game::MatchSystem::SetSummaryData(summary);
    Make();
    Show();
    ASSERT_TRUE(StepToButtons());
    window->matchSummary->OnOkClick();
    // A second click must do nothing: one call to PostGameOver and three animations are expected,
    // not two and six.
    window->matchSummary->OnOkClick();
    EXPECT_EQ(postGameOvers, 1);
    std::vector<Game::CounterType> flown;
    for (const auto& animation : Game::CounterAnimation::Animations()) flown.push_back(animation->type);
    // The order matters as well as the count: experience first, then coins, then cups.
    EXPECT_EQ(flown, (std::vector<Game::CounterType>{Game::CounterType::Exps, Game::CounterType::Coins,
                                                     Game::CounterType::Cups}));
    // The animations are stopped before the overlay they belong to is destroyed, and the overlay
    // goes at once so that nothing of it remains for TearDown.
    Game::CounterAnimation::Stop();
    Engine::Object::DestroyImmediate(overlayRect->gameObject());
}

TEST_F(RaceSummary, ALateFinishReSortsTheRowsAndThoseStillRacingStayLast) {
    RaceNow::Set(GameMode::Realtime);
    // The clock stands at 62 s: a finish at 50 already lies in the past, and so will the late one
    // at 58, while an infinite time is never reached.
    Game::RaceTimeManager::SetCurrentTime(62.0f);
    Game::MatchSystem::SetSummaryData(
        Match(GameResult::Win, 1, {Ghost("me", 50), Ghost("slow", kUnfinished), Ghost("late", kUnfinished)}));
    Make();
    Show();
    ASSERT_TRUE(StepToButtons());
    Game::UIManager::SetInterface(Game::InterfaceType::RaceSummary);
    // Keeps the cards themselves, so the checks after the re-sort can tell a moved card from one
    // that was merely refilled with other data.
    SummaryRankingCard* me = Row(0);
    SummaryRankingCard* slow = Row(1);
    SummaryRankingCard* late = Row(2);
    EXPECT_TRUE(On(me->timeLabel));
    EXPECT_FALSE(On(me->unfinishedLabel.get()));
    EXPECT_TRUE(On(slow->unfinishedLabel.get()));
    EXPECT_TRUE(On(late->unfinishedLabel.get()));
    EXPECT_FALSE(On(late->timeLabel));

    // The id is the one Ghost() builds from the name. With 58 s the order becomes 50, 58,
    // unfinished, so "late" overtakes "slow" although it was listed after it.
    MatchSummary::SetPlayerTime("id-late", 58.0f);
    Step();
    EXPECT_EQ(Row(0), me);
    EXPECT_EQ(Row(1), late);
    EXPECT_EQ(Row(2), slow);
    // The ranking numbers must be rewritten along with the move, as a card keeps its racer but not
    // its place.
    EXPECT_EQ(late->rankingLabel->LabelController().NonLocalizedText(), "2");
    EXPECT_EQ(slow->rankingLabel->LabelController().NonLocalizedText(), "3");
    // The position among the siblings has to change too; re-sorting the list alone would leave the
    // rows on screen in their old order.
    EXPECT_EQ(late->transform()->GetSiblingIndex(), 1);
    EXPECT_TRUE(On(late->timeLabel)) << "its time has come on the race clock";
    EXPECT_FALSE(On(late->unfinishedLabel.get()));
    EXPECT_TRUE(On(slow->unfinishedLabel.get()));
}

TEST_F(RaceSummary, AnotherPlayersNameShowsExactlyAsTyped) {
    RaceNow::Set(GameMode::Qualifying);
    // Holds both a rich-text tag and a format placeholder, so the name would come out changed if
    // it were read as markup or passed through text formatting.
    const std::string typed = "<color=red>{0}</color>";
    Game::MatchSystem::SetSummaryData(Match(GameResult::Lose, 2, {Ghost(typed, 40), Ghost("me", 50)}));
    Make();
    Show();
    ASSERT_TRUE(StepToButtons());
    Engine::Text* name = Row(0)->nameLabel.get();
    EXPECT_EQ(name->text(), typed);
    // The full string alone is not enough: with rich text on, the text would still hold the tags
    // but draw the name in red without them.
    EXPECT_FALSE(name->supportRichText());
    EXPECT_EQ(Row(1)->nameLabel->Parameters(), std::vector<std::string>{"me"});
}

} // namespace
