// The chapters window from its packaged template, over a real storage file: the page it opens on, the
// locked and coming-soon pages, the play button and its race, the move to a claimable goal, and claims
// that show and fly one reward while paying all of them.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/menus/ChapterCard.h"
#include "game/menus/ChapterGoalCard.h"
#include "game/menus/ChaptersWindow.h"
#include "game/menus/UIManager.h"
#include "game/progression/ChapterSystem.h"
#include "game/progression/ShopSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::ChapterCard;
using Game::ChapterGoalCard;
using Game::ChapterSystem;
using Game::ChaptersWindow;
using Game::CounterType;
using Game::CurrencyType;
using GoalState = ChapterSystem::GoalState;

// Every goal built here has the same type and differs only in what it pays, so a test states just
// the rewards: Goal(0, 0, true) pays a normal key and nothing else.
ChapterSystem::Goal Goal(int coins, int gems, bool normalKey = false, Game::BoxType box = Game::BoxType::None) {
    ChapterSystem::Goal goal;
    goal.type = ChapterSystem::GoalType::PassChapter;
    goal.coins = coins;
    goal.gems = gems;
    goal.normalKey = normalKey;
    goal.box = box;
    return goal;
}

// Corner 1 is taken as a top corner and corner 0 as a bottom one. One corner's y stands for the
// whole edge, which holds while the rect is not rotated.
float TopOf(Engine::RectTransform* rect) {
    std::array<Engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return corners[1].y;
}
float BottomOf(Engine::RectTransform* rect) {
    std::array<Engine::Vector3, 4> corners;
    rect->GetWorldCorners(corners);
    return corners[0].y;
}

// What the replaced StartRace hook was asked for. Map and track start at -1, a value no chapter of
// the fixture uses, so an unset field cannot pass for a real one.
struct StartedRace {
    Game::GameMode mode{};
    int map = -1;
    int track = -1;
};

// Chapters 0 to 2 on maps 1 to 3 (track 0, 1, 0); only chapter 0 has been won.
class ChaptersPage : public Vantrel::UI::Testing::UITest {
protected:
    // The engine host is started once for the whole suite, while storage, configuration and hooks
    // are set up again for each test.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        // Storage is opened before the shop and chapter systems are initialised, and TearDown
        // closes it only after its last chapter Init.
        storage.Open("chapters");
        Game::UIManager::ResetStaticState();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->appStoreUrl = "https://store.example/racer";
        config->discordUrl = "https://community.example/racer";
        for (int id = 0; id < 3; ++id) {
            ChapterSystem::Chapter chapter;
            chapter.id = id;
            chapter.map = id + 1;
            chapter.track = id == 1 ? 1 : 0;
            chapter.stages = 5;
            // Goal 0 pays two currencies at once, goal 1 only gems and goal 2 only a key. The
            // claim test relies on goal 0 being the mixed one.
            chapter.goals = {Goal(100, 5), Goal(0, 10), Goal(0, 0, true)};
            config->chapterSystem.chapters.push_back(chapter);
        }
        // The configuration has to be active before ChapterSystem::Init. A test that edits the
        // chapters later must call Init again, as the eight-goal test does.
        Game::DefaultGameConfiguration::SetActive(config);
        Game::ShopSystem::Init();
        ChapterSystem::Init();
        Engine::SceneFile::RegisterLoaders();
        Engine::Device::ClearHistory();
        // Records the counter instead of flying it and runs the callback at once, so nothing has
        // to wait for an animation. The returned number is the count of counters so far, 1 for the
        // first.
        Game::UIRequests::PlayCounter = [this](CounterType type, int number, float, Engine::Transform*,
                                               Engine::Transform*, std::function<void()> callback) {
            counters.push_back({type, number});
            if (callback) callback();
            return static_cast<int>(counters.size());
        };
        // Records the request and reports success, so no race is loaded. The rule and the list of
        // strings are dropped because no test checks them.
        Game::RaceFlow::StartRace = [this](Game::GameMode mode, Game::GameRule, int map, int track,
                                           std::vector<std::string>) {
            races.push_back({mode, map, track});
            return true;
        };
    }
    // The hooks are put back first because the lambdas hold this fixture's address and must not
    // outlive it. The current chapter and the active configuration are static state too, so they
    // are cleared before the next test.
    void TearDown() override {
        Game::UIRequests::PlayCounter = savedCounter;
        Game::RaceFlow::StartRace = savedStart;
        ChapterSystem::DetachEvents();
        ChapterSystem::SetCurrentChapter(nullptr);
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        ChapterSystem::Init();
        storage.Close();
        UITest::TearDown();
    }

    // The id doubles as the position in the list, which holds because SetUp adds ids 0, 1 and 2 in
    // order.
    static ChapterSystem::Chapter& Chapter(int id) { return *ChapterSystem::Chapters().at(static_cast<std::size_t>(id)); }
    // Winning a chapter unlocks the one after it. The tests call this before Open so that the
    // window is built from the finished state.
    static void Win(int id) { Chapter(id).State().finished = true; }
    // Grows the list of states only when it is too short: goal 6 on an empty list makes seven
    // entries, with 0 to 5 Idle and 6 set to the given state. Existing entries are kept.
    static void SetGoal(int id, int goal, GoalState state) {
        auto& states = Chapter(id).GoalStates();
        if (static_cast<int>(states.size()) <= goal) states.resize(static_cast<std::size_t>(goal) + 1, GoalState::Idle);
        states[static_cast<std::size_t>(goal)] = state;
    }

    // Leaves the window shown and at rest, so any progress a test needs must be set before the
    // call. The wait for the slider is capped at 300 steps, so one that never stops cannot hang
    // the test.
    void Open() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Chapters");
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
        window = root->GetComponent<ChaptersWindow>();
        ASSERT_NE(window, nullptr);
        BindInstantly(window);
        Step(2);
        window->Show();
        Settle();
        ASSERT_TRUE(window->IsVisible());
        // The slider and the goal lists ease into place.
        for (int i = 0; i < 300 && window->slider->Scrolling(); ++i) Step(1);
        // The loop above watches only the slider, so the goal lists get a fixed 60 steps of their
        // own.
        Step(60);
    }
    // Cards follow the order of the chapters, with the coming-soon card after them at index 3.
    // That card has no chapter, so Row is meant for indexes 0 to 2.
    ChapterCard* Card(int index) const { return window->Cards().at(static_cast<std::size_t>(index)).get(); }
    ChapterGoalCard* Row(int chapter, int goal) const {
        return Card(chapter)->Cards().at(static_cast<std::size_t>(goal)).get();
    }
    // Moves to the page without waiting for a scroll to finish, unlike Open: two steps later the
    // tests already read the result.
    void Page(int index) {
        window->slider->ShowItem(index, false);
        Step(2);
    }
    bool PlayShown() const { return window->playBtn->activeSelf(); }
    // A null reference counts as not shown. Only the object's own flag is read, so a hidden parent
    // makes no difference.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }

    StorageTesting::TemporaryStorage storage;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    ChaptersWindow* window = nullptr;
    std::vector<std::pair<CounterType, int>> counters;
    std::vector<StartedRace> races;
    // These initialisers run when the fixture is constructed, before SetUp replaces the hooks, so
    // they hold the originals that TearDown restores.
    decltype(Game::UIRequests::PlayCounter) savedCounter = Game::UIRequests::PlayCounter;
    decltype(Game::RaceFlow::StartRace) savedStart = Game::RaceFlow::StartRace;
};

TEST_F(ChaptersPage, OpensOnTheLastUnlockedChapterWithACardPerChapterAndComingSoonLast) {
    Win(0);
    Open();
    // Three configured chapters and the coming-soon card make four. With only chapter 0 won,
    // chapter 1 is the last unlocked, hence index 1 below.
    ASSERT_EQ(window->Cards().size(), 4u);
    EXPECT_EQ(window->slider->CurrentIndex(), 1);
    EXPECT_EQ(Card(1)->Chapter()->id, 1);
    EXPECT_EQ(Card(3)->Chapter(), nullptr);
    EXPECT_EQ(Card(0)->nameLabel->LocalizedStringKey(), "CHAPTER_0");
    EXPECT_EQ(Card(3)->nameLabel->LocalizedStringKey(), "COMING_SOON");
    EXPECT_EQ(Card(1)->stageLabel->Parameters().at(0), "0/5");
    EXPECT_TRUE(PlayShown());
}

TEST_F(ChaptersPage, ALockedChapterShowsItsTipAndNoGoals) {
    Win(0);
    Open();
    // Chapter 2 stays locked because chapter 1 has not been won. Card 1 serves as the contrast,
    // with tip and goals the other way round.
    EXPECT_TRUE(Shown(Card(2)->lockedTip));
    EXPECT_FALSE(Shown(Card(2)->goalList));
    EXPECT_FALSE(Shown(Card(1)->lockedTip));
    EXPECT_TRUE(Shown(Card(1)->goalList));
    EXPECT_FALSE(Shown(Card(1)->rateBtn));
}

TEST_F(ChaptersPage, ThePlayButtonShowsOnlyOnUnlockedChaptersPages) {
    Win(0);
    Open();
    const std::array<bool, 4> expected = {true, true, false, false};
    // The window opens on page 1, so starting at 2 makes each step a real change of page. The
    // button has to hide, stay hidden on 3, come back on 0 and remain on 1.
    for (int page : {2, 3, 0, 1}) {
        Page(page);
        EXPECT_EQ(PlayShown(), expected[static_cast<std::size_t>(page)]) << "page " << page;
    }
}

TEST_F(ChaptersPage, PlayStartsTheRaceOfTheChapterOnShow) {
    Win(0);
    Open();
    window->playBtn->GetComponent<Engine::Button>()->onClick.Invoke();
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].mode, Game::GameMode::Chapter);
    // The window opened on chapter 1, which SetUp put on map 1 + 1 = 2 and track 1. Neither number
    // equals its StartedRace default.
    EXPECT_EQ(races[0].map, 2);
    EXPECT_EQ(races[0].track, 1);
    ASSERT_NE(ChapterSystem::CurrentChapter(), nullptr);
    EXPECT_EQ(ChapterSystem::CurrentChapter()->id, 1);
}

TEST_F(ChaptersPage, TheComingSoonButtonsOpenTheRatingAndTheCommunity) {
    Open();
    Page(3);
    EXPECT_TRUE(Shown(Card(3)->rateBtn));
    EXPECT_TRUE(Shown(Card(3)->discordBtn));
    // The label's component is switched off rather than its object, so enabled() is checked here
    // and not activeSelf().
    EXPECT_FALSE(Card(3)->stageLabel->enabled());
    Card(3)->rateBtn->GetComponent<Engine::Button>()->onClick.Invoke();
    Card(3)->discordBtn->GetComponent<Engine::Button>()->onClick.Invoke();
    std::vector<std::string> urls;
    // The arguments of all recorded calls are pooled, so the test does not depend on which device
    // call opens a page. SetUp cleared the history, so earlier tests add nothing.
    for (const Engine::DeviceCall& call : Engine::Device::history())
        for (const std::string& argument : call.arguments) urls.push_back(argument);
    EXPECT_NE(std::find(urls.begin(), urls.end(), "https://store.example/racer?action=write-review"), urls.end());
    EXPECT_NE(std::find(urls.begin(), urls.end(), "https://community.example/racer"), urls.end());
}

TEST_F(ChaptersPage, AFinishedGoalMovesToItsChapterAndScrollsItsListToTheRow) {
    // Chapter 0 has eight goals, the seventh waiting to be claimed; chapter 1 is the last unlocked.
    config->chapterSystem.chapters[0].goals.assign(8, Goal(0, 3));
    // Init runs again to take in the eight goals, and before Win and SetGoal, which write their
    // states into the system's chapters.
    ChapterSystem::Init();
    Win(0);
    SetGoal(0, 6, GoalState::Finished);
    Open();
    // Chapter 1 would be the opening page, but the claimable goal in chapter 0 takes precedence.
    EXPECT_EQ(window->slider->CurrentIndex(), 0);
    ChapterGoalCard* row = Row(0, 6);
    ASSERT_TRUE(Shown(row->claimBtn));
    EXPECT_FALSE(Shown(Row(0, 5)->claimBtn));
    auto* view = Card(0)->scrollHelper->GetComponent<Engine::RectTransform>();
    auto* rect = row->GetComponent<Engine::RectTransform>();
    // The whole row must lie inside the list's view: its top no higher than the view's top and its
    // bottom no lower than the view's bottom, with half a unit allowed for rounding.
    EXPECT_LE(TopOf(rect), TopOf(view) + 0.5f);
    EXPECT_GE(BottomOf(rect), BottomOf(view) - 0.5f);
}

TEST_F(ChaptersPage, AGoalPayingCoinsAndGemsShowsAndFliesOnlyTheCoinsButPaysBoth) {
    Win(0);
    SetGoal(0, 0, GoalState::Finished);
    Open();
    ChapterGoalCard* row = Row(0, 0);
    EXPECT_TRUE(Shown(row->rewardCoins));
    EXPECT_FALSE(Shown(row->rewardGems));
    EXPECT_EQ(row->coinsLabel->LabelController().NonLocalizedText(), "100");
    // The balances are read before the claim so the checks compare differences and do not depend
    // on what a new player starts with.
    const int coins = Game::ShopSystem::GetCurrency(CurrencyType::Coin);
    const int gems = Game::ShopSystem::GetCurrency(CurrencyType::Gem);
    row->claimBtn->GetComponent<Engine::Button>()->onClick.Invoke();
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].first, CounterType::Coins);
    EXPECT_EQ(counters[0].second, 100);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(CurrencyType::Coin), coins + 100);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(CurrencyType::Gem), gems + 5);
    EXPECT_EQ(Chapter(0).GoalStates()[0], GoalState::Claimed);
    EXPECT_FALSE(Shown(row->claimBtn));
    EXPECT_TRUE(Shown(row->claimedTip));
    // A second tap on the claim changes nothing.
    row->OnClaimClick();
    EXPECT_EQ(counters.size(), 1u);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(CurrencyType::Coin), coins + 100);
    EXPECT_EQ(Game::ShopSystem::GetCurrency(CurrencyType::Gem), gems + 5);
}

// Pairs a goal with the single reward its row should display.
struct RewardCase {
    ChapterSystem::Goal goal;
    ChapterGoalCard::Reward shown;
};
class GoalRewards : public ::testing::TestWithParam<RewardCase> {};
// ShownReward needs only the goal, so this suite runs without a window, storage or the engine
// host.
TEST_P(GoalRewards, TheFirstRewardThatAppliesIsShown) {
    EXPECT_EQ(ChapterGoalCard::ShownReward(GetParam().goal), GetParam().shown);
}
// Fixes the order coins, gems, normal key, box. The first goal pays all four and shows coins; each
// later one lacks the reward that won before it, down to a goal that pays nothing and gives None.
INSTANTIATE_TEST_SUITE_P(
    , GoalRewards,
    ::testing::Values(RewardCase{Goal(100, 5, true, Game::BoxType::Rare), ChapterGoalCard::Reward::Coins},
                      RewardCase{Goal(0, 1, true), ChapterGoalCard::Reward::Gems},
                      RewardCase{Goal(0, 0, true, Game::BoxType::Rare), ChapterGoalCard::Reward::NormalKey},
                      RewardCase{Goal(0, 0, false, Game::BoxType::Rare), ChapterGoalCard::Reward::Box},
                      RewardCase{Goal(0, 0), ChapterGoalCard::Reward::None}));

} // namespace
