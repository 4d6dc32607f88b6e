// The tournament screen from its packaged template, over a real storage file: the stars won on the raced
// tour lighting one by one with their sounds, the ladder's bar and its total, the refresh button that
// waits for the whole ladder, and the paid refresh.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/SoundTestSupport.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/menus/TourCard.h"
#include "game/menus/TourRewardCard.h"
#include "game/menus/TournamentWindow.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/Tournament.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/track/MapManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::SoundManager;
using Game::TourCard;
using Game::Tournament;
using Game::TournamentWindow;

// These tests instantiate the packaged tournament window on a canvas and drive it frame by frame,
// checking cards, ladder, sounds and currency. State flows through the statics of Tournament,
// ShopSystem and UIRequests, so the fixture resets or restores what it replaces there around each
// test. A test first calls Board to put known stars on the tours, then Make to build the window,
// then Show to let it read them. The rewards built here carry a payout in coins and the total of
// stars at which they fall due.
Tournament::Reward Coins(int coins, int minStars) {
    Tournament::Reward reward;
    reward.coins = coins;
    reward.minStars = minStars;
    return reward;
}

// A player past the first race, five open slots of six, the ladder at 5, 10 and 15 stars paying coins.
class TournamentPage : public Vantrel::UI::Testing::UITest {
protected:
    // The engine host runs once for the whole suite, while the storage, configuration and window
    // are made afresh for each test.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    // The order matters: storage is opened and the static state reset before the configuration is
    // built, and the configuration is active before MapManager is reset and ShopSystem
    // initialised. The first race is marked finished last of the game state, so the window opens
    // for a player past that tutorial step.
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        storage.Open("tournament");
        Game::UIManager::ResetStaticState();
        Tournament::ResetStaticState();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        Tournament& tournament = config->tournament;
        tournament.toursAmount = 6;
        // One entry per slot: the first five need level index 0 and are open at once, while slot 5
        // needs index 3 and stays locked for the new player of these tests.
        tournament.tourExpLevels = {0, 0, 0, 0, 0, 3};
        tournament.refreshGems = 10;
        // The steps are totals of stars, not stars per step, and each is 5 wide. The fill values
        // in the tests follow from that: the bar gives each step a third of its length.
        tournament.starRewards = {Coins(300, 5), Coins(400, 10), Coins(500, 15)};
        // Two maps of three tracks give six map and track pairs, as many as toursAmount asks for.
        for (int id : {1, 2}) {
            Game::Map map;
            map.id = id;
            map.enabled = true;
            for (int t = 0; t < 3; ++t) {
                Game::Track track;
                track.id = t;
                track.version = 1;
                map.tracks.push_back(track);
            }
            config->maps.push_back(map);
        }
        Game::DefaultGameConfiguration::SetActive(config);
        Game::MapManager::Reset();
        Game::ShopSystem::Init();
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::FirstRace);
        // Popups are recorded by title instead of opened, and true is returned to the caller. The
        // lambda captures this fixture, so TearDown has to put the saved handler back before the
        // fixture goes away.
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            popups.push_back(request.title);
            return true;
        };
        Engine::SceneFile::RegisterLoaders();
        sound = Game::Testing::MakeSoundManager();
    }
    // Undoes SetUp for the statics that outlive a test. The configuration is deactivated before
    // MapManager is reset, and the base fixture is torn down last because the others were set up
    // on top of it.
    void TearDown() override {
        Game::UIRequests::ShowInfoPopup = savedPopup;
        Tournament::ResetStaticState();
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        Game::MapManager::Reset();
        storage.Close();
        UITest::TearDown();
    }

    // A built board (so nothing is rebuilt) of tours with these stars.
    static void Board(const std::vector<int>& stars) {
        // Called for its effect: it makes the board exist first, so that the tours set below
        // replace it and are not themselves replaced by a later build.
        Tournament::GetTours();
        std::vector<Tournament::Tour> tours;
        for (std::size_t i = 0; i < stars.size(); ++i) {
            Game::Match match;
            match.map = 1;
            // The remainder keeps the track within the three tracks of map 1: slots 0 to 4 get
            // tracks 0, 1, 2, 0, 1.
            match.track = static_cast<int>(i % 3);
            match.carType = 0;
            // A different potential per slot lets a test tell the cards apart: slot 1 gets 101,
            // which its card shows as "101+".
            match.potential = 100 + static_cast<int>(i);
            Tournament::Tour tour(match);
            tour.stars = stars[i];
            tours.push_back(tour);
        }
        Tournament::SetCurrentTours(tours);
    }
    void Make() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Tournament");
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        Engine::GameObject* window = Engine::Instantiate(*prefab, canvas->transform());
        page = window->GetComponent<TournamentWindow>();
        ASSERT_NE(page, nullptr);
        BindInstantly(page);
        Step(2);
    }
    void Show() {
        page->Show();
        Settle();
        ASSERT_TRUE(page->IsVisible());
    }
    void Hide() {
        page->Hide();
        Settle();
    }
    // A source counts only if it is playing and holds the clip of that sound, so a finished sound
    // or another clip on the same source does not match. Without a sound manager the answer is
    // false.
    bool Playing(SoundManager::Sound which) const {
        if (!sound) return false;
        for (int i = 0; i < sound->SfxSourceCount(); ++i)
            if (sound->SfxSource(i)->isPlaying() && sound->SfxSource(i)->clip() == sound->SfxClip(which)) return true;
        return false;
    }
    TourCard* Card(int slot) const { return page->Cards().at(static_cast<std::size_t>(slot)).get(); }
    // Stars are counted from zero here, so a tour with two stars has 0 and 1 lit and 2 dark.
    static bool Lit(const TourCard* card, int star) { return card->stars.at(static_cast<std::size_t>(star))->enabled(); }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeSelf(); }

    StorageTesting::TemporaryStorage storage;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    TournamentWindow* page = nullptr;
    SoundManager* sound = nullptr;
    std::vector<std::string> popups;
    // Initialised when the fixture is constructed, before SetUp installs its own handler, so it
    // holds the handler that was there before the test.
    decltype(Game::UIRequests::ShowInfoPopup) savedPopup = Game::UIRequests::ShowInfoPopup;
};

TEST_F(TournamentPage, TheBoardShowsItsToursThenTheLockedSlots) {
    Board({0, 2, 0, 0, 0});
    Make();
    Show();
    ASSERT_EQ(page->Cards().size(), 6u);
    for (int slot = 0; slot < 5; ++slot) {
        EXPECT_TRUE(Shown(Card(slot)->matchPanel.get())) << slot;
        EXPECT_FALSE(Shown(Card(slot)->lockedPanel.get())) << slot;
    }
    EXPECT_EQ(Card(1)->potentialLabel->text(), "101+");
    EXPECT_TRUE(Lit(Card(1), 1));
    EXPECT_FALSE(Lit(Card(1), 2));
    EXPECT_FALSE(Shown(Card(5)->matchPanel.get()));
    EXPECT_TRUE(Shown(Card(5)->lockedPanel.get()));
    EXPECT_EQ(Card(5)->levelLabel->LabelController().NonLocalizedText(), "4") << "level index 3 shows as level 4";
}

TEST_F(TournamentPage, AFirstPlaceOnAOneStarTourLightsTheTwoNewStarsThenGrantsTheReward) {
    // Four stars in all, one short of the first step, so the first Show grants nothing and the
    // later reward can only come from the race.
    Board({3, 1, 0, 0, 0});
    Make();
    Show();
    ASSERT_TRUE(Lit(Card(1), 0));
    ASSERT_FALSE(Lit(Card(1), 1));
    Hide();
    ASSERT_NE(sound, nullptr);

    // The race: a first place on tour 1 gives it 3 stars, 6 in all, past the first step at 5.
    Tournament::CurrentTours()[1].stars = 3;
    Tournament::SaveCurrentTours();
    // Names the tour just raced, so that the next Show animates the new stars of card 1. The
    // window sets it back to -1 once used.
    Tournament::SetLastTourIndex(1);
    const int coins = Game::ShopSystem::Coins();
    page->Show();
    int lit2 = -1, lit3 = -1, grows = 0;
    bool star2Sound = false, star3Sound = false, wasAnimating = false;
    // 180 frames are 3 s at 60 frames a second, enough for both stars, the bar and the reward.
    // Each star's first lit frame is kept, and its sound is checked on that same frame, since it
    // may have ended later.
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        if (lit2 < 0 && Lit(Card(1), 1)) {
            lit2 = frame;
            star2Sound = Playing(SoundManager::Sound::Star2);
        }
        if (lit3 < 0 && Lit(Card(1), 2)) {
            lit3 = frame;
            star3Sound = Playing(SoundManager::Sound::Star3);
        }
        const bool animating = page->rewardsProgress->Animating();
        // Counts only the change from still to moving, so one long animation counts once and a
        // restart would count again.
        if (animating && !wasAnimating) ++grows;
        wasAnimating = animating;
    }
    ASSERT_GE(lit2, 0) << "star 2 lit";
    ASSERT_GE(lit3, 0) << "star 3 lit";
    EXPECT_NEAR(lit3 - lit2, 24, 2) << "0.4 s apart at 60 frames a second";
    EXPECT_TRUE(star2Sound);
    EXPECT_TRUE(star3Sound);
    EXPECT_EQ(grows, 1) << "the bar grows once";
    // Six stars fill the first step and one fifth of the second: (0.2 + 1) / 3 = 0.4 of the bar.
    EXPECT_NEAR(page->rewardsProgress->fillValue, (1.0f / 5.0f + 1.0f) / 3.0f, 1e-5f);
    EXPECT_EQ(Tournament::LastTourIndex(), -1) << "consumed";
    // The granted reward is an index into starRewards: 0 is the first step, and -1 means none yet.
    EXPECT_EQ(Tournament::GrantedReward(), 0);
    EXPECT_EQ(Game::ShopSystem::Coins() - coins, 300);
    EXPECT_TRUE(Shown(page->RewardCards().at(0)->checkIcon.get()));
    EXPECT_FALSE(Shown(page->RewardCards().at(1)->checkIcon.get()));
    EXPECT_TRUE(page->AllowRefreshing());
}

TEST_F(TournamentPage, SevenStarsReadSevenOfTenHalfwayAlongTheBar) {
    Board({3, 3, 1, 0, 0});
    Make();
    Show();
    auto* label = page->rewardsProgressLabel.get();
    EXPECT_EQ(label->LabelController().NonLocalizedText(), "7/10");
    auto* rect = label->GetComponent<Engine::RectTransform>();
    // The label's anchor is the middle of the second third, while the fill for seven stars is (0.4
    // + 1) / 3, about 0.467. The label therefore does not sit at the end of the fill.
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.5f);
    EXPECT_NEAR(page->rewardsProgress->fillValue, (2.0f / 5.0f + 1.0f) / 3.0f, 1e-5f);
    // The reward cards sit at the end of their shares, the last at the bar's end.
    ASSERT_EQ(page->RewardCards().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(page->RewardCards()[static_cast<std::size_t>(i)]->GetComponent<Engine::RectTransform>()->anchorMin().x,
                        static_cast<float>(i + 1) / 3.0f);
}

TEST_F(TournamentPage, TheRefreshButtonShowsOnlyOnceTheLastRewardIsGranted) {
    // Fifteen stars reach all three steps at once, yet each grant moves the ladder by one step, so
    // it takes Show and two calls of GiveReward to get to the last.
    Board({3, 3, 3, 3, 3});
    Make();
    Show(); // grants the first step
    EXPECT_EQ(Tournament::GrantedReward(), 0);
    EXPECT_FALSE(Shown(page->refreshButton.get()));
    page->GiveReward();
    EXPECT_EQ(Tournament::GrantedReward(), 1);
    EXPECT_FALSE(Shown(page->refreshButton.get()));
    page->GiveReward();
    EXPECT_EQ(Tournament::GrantedReward(), 2);
    EXPECT_TRUE(Shown(page->refreshButton.get()));
}

TEST_F(TournamentPage, ThePaidRefreshTakesItsGemsOrOpensTheNotEnoughPopup) {
    Board({3, 3, 3, 3, 3});
    Make();
    Show();
    page->GiveReward();
    page->GiveReward();

    // Short of gems: the popup, and nothing else changes.
    const int gems = Game::ShopSystem::Gems();
    // Brings the balance to exactly 5 whatever a new player starts with: 50 gems would lose 45,
    // and 2 would gain 3. That is half the price of 10.
    if (gems > 5) Game::ShopSystem::TakeCurrency(Game::CurrencyType::Gem, gems - 5, Game::CurrencySource::RefreshTours);
    if (gems < 5) Game::ShopSystem::GiveCurrency(Game::CurrencyType::Gem, 5 - gems, Game::GameMode::None);
    ASSERT_EQ(Game::ShopSystem::Gems(), 5);
    page->RefreshTours();
    EXPECT_EQ(popups, std::vector<std::string>{"NOT_ENOUGH"});
    EXPECT_EQ(Game::ShopSystem::Gems(), 5);
    EXPECT_EQ(Tournament::TotalStars(), 15);
    EXPECT_EQ(Tournament::GrantedReward(), 2);
    EXPECT_FALSE(page->Refreshing());

    // Paid: a new board at once, drawn 0.8 s later; the ladder starts over and the button hides.
    Game::ShopSystem::GiveCurrency(Game::CurrencyType::Gem, 10, Game::GameMode::None);
    page->RefreshTours();
    EXPECT_EQ(Game::ShopSystem::Gems(), 5);
    EXPECT_EQ(popups.size(), 1u);
    EXPECT_TRUE(page->Refreshing());
    EXPECT_TRUE(Shown(page->refreshing.get()));
    EXPECT_FALSE(Shown(page->refreshButton.get()));
    EXPECT_EQ(Tournament::TotalStars(), 0);
    EXPECT_EQ(Tournament::GrantedReward(), -1);
    // 60 frames are 1 s, past the 0.8 s wait. The label then reads against the first step again.
    Step(60);
    EXPECT_FALSE(page->Refreshing());
    EXPECT_FALSE(Shown(page->refreshing.get()));
    EXPECT_EQ(page->rewardsProgressLabel->LabelController().NonLocalizedText(), "0/5");
}

} // namespace
