// The ranks window from its packaged template, over a real storage file: the cards, the cup markers
// placed from the laid-out geometry, the claim tips, the highlight of the first claim, the season end
// while open and the countdown.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/TimeZone.h"
#include "engine/core/WallClock.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/menus/RankBadge.h"
#include "game/menus/RankCard.h"
#include "game/menus/RanksWindow.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/menus/RewardItemCard.h"
#include "game/progression/BattlePass.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/RankSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/race/hud/AlphaTip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Game::RankCard;
using Game::RankConfig;
using Game::RankSystem;
using Game::RanksWindow;
using Game::RewardItemCard;

// Fills only the three fields a ladder needs; rewards stay at RankConfig's defaults until a test
// sets them. A tier of -1 makes an intermediate rank, whose card shows the bare cup count, while 0
// and up name a tier.
RankConfig Rank(int id, int minCups, int tier) {
    RankConfig rank;
    rank.id = id;
    rank.minCups = minCups;
    rank.tier = tier;
    return rank;
}

// World corners let a card be compared with the view although the two have different parents. Y
// grows upwards, so index 1 gives the upper edge and index 0, read by Bottom, the lower one.
float Top(Engine::Component* component) {
    std::array<Engine::Vector3, 4> corners;
    component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return corners[1].y;
}
float Bottom(Engine::Component* component) {
    std::array<Engine::Vector3, 4> corners;
    component->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
    return corners[0].y;
}

// Five ranks, 100 cups apart: rank 1 pays coins, 2 gems, 3 a box (and coins, never paid), 4 a part.
class RanksPage : public Vantrel::UI::Testing::UITest {
protected:
    // Static, so the host starts once for all tests of the fixture and stops after the last one;
    // what differs from test to test belongs in SetUp.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        // A fixed screen size keeps the geometry the same in each run, which the comparisons of
        // card and view edges below rely on.
        Engine::Screen::SetSize(1920, 1080);
        storage.Open("ranks");
        Game::UIManager::ResetStaticState();

        config = std::make_shared<Game::DefaultGameConfiguration>();
        // Each id equals its index, which Card() depends on. With these thresholds 250 cups make
        // rank 2 the current one, since 200 <= 250 < 300, and leave rank 3 as the next.
        config->rankSystem.ranks = {Rank(0, 0, 0), Rank(1, 100, -1), Rank(2, 200, -1), Rank(3, 300, 1),
                                    Rank(4, 400, -1)};
        auto& ranks = config->rankSystem.ranks;
        ranks[1].coins = 100;
        ranks[2].gems = 10;
        ranks[3].box = Game::BoxType::Normal;
        ranks[3].coins = 900;
        ranks[4].part = Game::PartRarity::Common;
        Game::BoxConfig normal;
        normal.type = Game::BoxType::Normal;
        config->boxes = {normal};
        Game::DefaultGameConfiguration::SetActive(config);
        // The hook captures this fixture, so TearDown has to put the earlier one back; left in
        // place, it would point at a destroyed object. Only the key is kept, as the tests compare
        // keys and not durations.
        Game::UIRequests::ShowGeneralTip = [this](const std::string& key, float) { tips.push_back(key); };
        Engine::SceneFile::RegisterLoaders();
    }
    // The hook, the static UI state and the active configuration are put back before the storage
    // closes, and the base class, whose canvas holds the window, goes last.
    void TearDown() override {
        Game::UIRequests::ShowGeneralTip = savedTip;
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UITest::TearDown();
    }

    // Makes the window from the packaged template (its cards come from the ladder then).
    void Make() {
        // The configuration and the cups must be in place before this call, because the cards are
        // built from the ladder as it stands then. A test that wants another ladder changes config
        // first.
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Ranks");
        ASSERT_TRUE(prefab);
        FillCanvasWithRoot();
        Engine::GameObject* window = Engine::Instantiate(*prefab, canvas->transform());
        page = window->GetComponent<RanksWindow>();
        ASSERT_NE(page, nullptr);
        BindInstantly(page);
        Step(2);
    }
    void Open(int cups) {
        // The cups are added, not set. Each test opens its own storage and starts from zero, so
        // the argument is also the total: Open(250) gives a ladder progress of 2.5.
        RankSystem::AddCups(cups);
        Make();
        page->Show();
        Settle();
        ASSERT_TRUE(page->IsVisible());
        // Opening may start a jump to a card, so positions are read once it has ended.
        ScrollUntilStill();
    }
    void ScrollUntilStill() {
        // The bound of 600 frames turns a jump that never ends into a failed expectation later on,
        // not into a test that hangs. The two frames after it let the layout and the tips follow
        // the final position.
        for (int i = 0; i < 600 && page->scrollHelper->IsJumping(); ++i) Step(1);
        Step(2);
    }
    // Looks up by index, which works as long as ids run from 0 without gaps. An id past the ladder
    // throws from at() instead of reading beyond the list.
    RankCard* Card(int id) const { return page->Cards().at(static_cast<std::size_t>(id)).get(); }
    Engine::RectTransform* View() const { return page->scrollHelper->GetComponent<Engine::RectTransform>(); }
    // Reads the object's own flag, not whether its parents are active, so a part can count as
    // shown inside a hidden card. A null reference counts as hidden.
    static bool Shown(const Engine::Component* component) {
        return component && component->gameObject()->activeSelf();
    }
    static bool Shown(const Engine::GameObject* object) { return object && object->activeSelf(); }

    StorageTesting::TemporaryStorage storage;
    // Shared with the active configuration, so a change made here before Open reaches the window;
    // the empty ladder test clears the ranks this way.
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    // Set by Make and null until then. The object belongs to the canvas it was instantiated under,
    // so the fixture doesn't destroy it.
    RanksWindow* page = nullptr;
    std::vector<std::string> tips;
    // The initializer runs when the fixture is constructed, before SetUp installs the recording
    // hook, so this holds the hook that was there before the test.
    decltype(Game::UIRequests::ShowGeneralTip) savedTip = Game::UIRequests::ShowGeneralTip;
};

TEST_F(RanksPage, OneCardPerRankTheHighestOnTop400UnitsApart) {
    Open(250);
    ASSERT_EQ(page->Cards().size(), 5u);
    for (int id = 0; id + 1 < 5; ++id) {
        EXPECT_GT(Top(Card(id + 1)), Top(Card(id))) << "rank " << id + 1 << " stands above rank " << id;
    }
    // The vertical distance between neighbouring cards must be the window's own constant, because
    // the cup tip is placed on the same scale.
    const float step = Card(3)->GetComponent<Engine::RectTransform>()->anchoredPosition().y -
                       Card(2)->GetComponent<Engine::RectTransform>()->anchoredPosition().y;
    EXPECT_FLOAT_EQ(step, RanksWindow::CardStep);
}

TEST_F(RanksPage, TheCardsShowTheLadderTiersAndRewards) {
    Open(250);
    // Progress: none below rank 0, full up to the current rank, the way to the next, then empty.
    EXPECT_FALSE(Shown(Card(0)->progressBar.get()));
    EXPECT_FALSE(Shown(Card(0)->rankCups.get()));
    EXPECT_FLOAT_EQ(Card(2)->progressBar->fillValue, 1.0f);
    EXPECT_FALSE(Card(2)->progressBar->cycledValue);
    // The bar on the way to the next rank gets the progress of the whole ladder, not a fraction:
    // 250 cups are rank 2 plus (250 - 200) / (300 - 200) = 0.5, so 2.5. That is why cycledValue is
    // on here and off for the full bar of rank 2.
    EXPECT_FLOAT_EQ(Card(3)->progressBar->fillValue, 2.5f);
    EXPECT_TRUE(Card(3)->progressBar->cycledValue);
    EXPECT_FLOAT_EQ(Card(4)->progressBar->fillValue, 0.0f);
    // Tiers: a badge and a name for a named tier, the cups alone for an intermediate rank.
    EXPECT_TRUE(Shown(Card(3)->rankCard.get()));
    EXPECT_FALSE(Shown(Card(3)->cupsLabel.get()));
    EXPECT_EQ(Card(3)->rankName->LocalizedStringKey(), "TIER_1");
    EXPECT_EQ(Card(3)->rankBadge->Tier(), 1);
    EXPECT_EQ(Card(3)->rankCups->LabelController().NonLocalizedText(), "300");
    EXPECT_FALSE(Shown(Card(2)->rankCard.get()));
    EXPECT_EQ(Card(2)->cupsLabel->LabelController().NonLocalizedText(), "200");
    // Rewards: rank 0 has none; a box outranks coins and makes the card taller.
    EXPECT_FALSE(Shown(Card(0)->rewardCard.get()));
    EXPECT_EQ(Card(1)->rewardCard->Type(), RewardItemCard::ItemType::Currency);
    EXPECT_EQ(Card(1)->rewardCard->Amount(), 100);
    EXPECT_EQ(Card(3)->rewardCard->Type(), RewardItemCard::ItemType::Box);
    EXPECT_FLOAT_EQ(Card(3)->rewardCard->GetComponent<Engine::RectTransform>()->sizeDelta().y, RankCard::BoxCardHeight);
    EXPECT_EQ(Card(4)->rewardCard->Type(), RewardItemCard::ItemType::Part);
    // The status follows the cups alone: rank 2 is reached (200 <= 250) and Available although
    // rank 1 is still unclaimed, and rank 3 (300 > 250) is Locked. The order of claims is enforced
    // on the tap.
    EXPECT_EQ(Card(2)->rewardCard->CurrentStatus(), RewardItemCard::Status::Available);
    EXPECT_EQ(Card(3)->rewardCard->CurrentStatus(), RewardItemCard::Status::Locked);
}

TEST_F(RanksPage, TheMiddleCupTipStandsAtTheLadderPositionOfTheCups) {
    Open(250);
    ASSERT_FLOAT_EQ(RankSystem::Progress(), 2.5f);
    auto* tip = page->middleCupsTip->GetComponent<Engine::RectTransform>();
    // With cards 400 apart, the points of ranks 2 and 3 lie at -1150 and -750, and a progress of
    // 2.5 is halfway, at -950. The literal pins the absolute place; the comparison below ties it
    // to the cards as laid out.
    EXPECT_FLOAT_EQ(tip->anchoredPosition().y, -950.0f);
    // Halfway between the points of ranks 2 and 3 on the ladder, 150 below their cards' centres.
    const float rank2 = Card(2)->GetComponent<Engine::RectTransform>()->anchoredPosition().y - 150.0f;
    const float rank3 = Card(3)->GetComponent<Engine::RectTransform>()->anchoredPosition().y - 150.0f;
    EXPECT_FLOAT_EQ(tip->anchoredPosition().y, (rank2 + rank3) / 2.0f);
    EXPECT_TRUE(page->middleCupsTip->Active());
    EXPECT_EQ(page->middleCupsTip->Text(), "250");
    // The label carries the cup count even while the tip is inactive, so the text is right in the
    // first frame the tip appears.
    EXPECT_EQ(page->bottomCupsTip->info->LabelController().NonLocalizedText(), "250") << "shown when it shows";
    EXPECT_FALSE(page->bottomCupsTip->Active()) << "the current card is in the view";
}

TEST_F(RanksPage, AtZeroCupsTheMiddleTipStaysHidden) {
    Open(0);
    // Checks both the tip's own state and the flag of its object, so a tip that merely calls
    // itself inactive but stays on screen would fail.
    EXPECT_FALSE(page->middleCupsTip->Active());
    EXPECT_FALSE(Shown(page->middleCupsTip.get()));
}

TEST_F(RanksPage, TappingALaterRewardAsksForTheEarlierOneWhichZooms) {
    Open(250);
    // At 250 cups ranks 1 and 2 are both reached and unclaimed. Rewards are claimed in ladder
    // order, so this tap grants nothing, the granted id stays at -1, and rank 1's card draws the
    // eye instead.
    Card(2)->rewardCard->button->onClick.Invoke();
    EXPECT_EQ(tips, (std::vector<std::string>{"CLAIM_PREVIOUS_REWARD_TIP"}));
    EXPECT_EQ(RankSystem::GrantedRewardId(), -1);
    EXPECT_TRUE(Card(1)->rewardCard->Zooming());
    EXPECT_FALSE(Card(2)->rewardCard->Zooming());

    // Rank 1 is still unclaimed here too, but rank 3 needs 300 cups, and the shortage of cups is
    // the message that wins.
    Card(3)->rewardCard->button->onClick.Invoke();
    EXPECT_EQ(tips.back(), "NOT_ENOUGH_TROPHIES");

    // Read before the claim and compared as a difference, so the test doesn't depend on the coins
    // a new player starts with. The 100 added are rank 1's reward.
    const int coins = Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin);
    Card(1)->rewardCard->button->onClick.Invoke();
    EXPECT_EQ(Game::ShopSystem::GetCurrency(Game::CurrencyType::Coin), coins + 100);
    EXPECT_EQ(RankSystem::GrantedRewardId(), 1);
    EXPECT_EQ(Card(1)->rewardCard->CurrentStatus(), RewardItemCard::Status::Granted);
    EXPECT_TRUE(Card(2)->rewardCard->Zooming()) << "the window follows the claim";
    // Still the two tips of the refused taps: a claim that succeeds shows none.
    EXPECT_EQ(tips.size(), 2u);
}

TEST_F(RanksPage, RankOnesUnclaimedRewardIsHighlightedAndTheListHeldStill) {
    // 150 cups reach rank 1 and no further, so its reward is the first one the player can ever
    // claim. Disabling the scroll rect keeps the highlighted card in place, and the claim must
    // enable it again or the list would stay stuck.
    Open(150);
    EXPECT_TRUE(page->RewardHighlighted());
    EXPECT_FALSE(page->scrollHelper->ScrollRect()->enabled());
    Card(1)->rewardCard->button->onClick.Invoke();
    EXPECT_FALSE(page->RewardHighlighted());
    EXPECT_TRUE(page->scrollHelper->ScrollRect()->enabled());
}

TEST_F(RanksPage, TheBottomTipShowsWhileTheCurrentCardIsBelowTheViewAndScrollsThere) {
    Open(50); // rank 0, nothing to claim: the list opens on rank 1
    Engine::RectTransform* view = View();
    // A precondition of the test: if all cards fitted into the view, scrolling to the top couldn't
    // push rank 0's card out and the tip would have no reason to appear.
    ASSERT_GT(Top(Card(4)) - Bottom(Card(0)), Top(view) - Bottom(view)) << "the list is taller than the view";
    // The card counts as in view as soon as its upper edge reaches the view's lower edge; partly
    // visible is enough to keep the tip away.
    EXPECT_GE(Top(Card(0)), Bottom(view)) << "rank 0's card reaches into the view";
    EXPECT_FALSE(page->bottomCupsTip->Active());

    page->scrollHelper->JumpToTop(false);
    Step(2);
    ASSERT_LT(Top(Card(0)), Bottom(view)) << "scrolled to the top, rank 0's card is below the view";
    EXPECT_TRUE(page->bottomCupsTip->Active());

    page->bottomCupsTip->GetComponent<Engine::Button>()->onClick.Invoke();
    // The tip's tap starts a jump that runs over several frames, so the position is checked after
    // ScrollUntilStill and not right after the click.
    EXPECT_TRUE(page->scrollHelper->IsJumping());
    ScrollUntilStill();
    EXPECT_GE(Top(Card(0)), Bottom(view));
    // Half a unit of tolerance absorbs rounding in the final scroll position; above it, the whole
    // card has to fit between both edges.
    EXPECT_GE(Bottom(Card(0)), Bottom(view) - 0.5f) << "the card is wholly in the view";
    EXPECT_LE(Top(Card(0)), Top(view) + 0.5f);
    EXPECT_FALSE(page->bottomCupsTip->Active());
}

TEST_F(RanksPage, ASeasonChangeWhileOpenShowsTheLobby) {
    Open(250);
    // No frame runs between the event and the check, so the window has to switch the interface
    // within Invoke itself.
    RankSystem::OnSeasonChange.Invoke();
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::Lobby);
}

TEST_F(RanksPage, TheCountdownFollowsTheBattlePassEndAndShowsZeroOnce) {
    // A fixed zero offset makes the season's end independent of the time zone of the machine that
    // runs the test.
    Engine::TimeZone::SetLocal(Engine::TimeZone::Fixed(std::chrono::minutes(0)));
    const Engine::DateTime boundary = Engine::MakeDateTime(2024, 4, 1, 0, 0, 0, 0, Engine::DateTimeKind::Utc);
    // The manual clock moves only through Advance, so the frames that Open steps cost no time.
    // With 2.5 s left the label starts at "00:03": a started second counts as a whole one.
    Engine::ManualWallClock clock(boundary - std::chrono::milliseconds(2500));
    Engine::WallClockOverride useClock(clock);
    Open(0);
    std::vector<std::string> shown{page->countdownLabel->Parameters().at(0)};
    bool reset = false;
    // Frames of 250 ms reach the boundary on the tenth (10 * 250 = 2500) and leave four more, one
    // second, in the next season.
    for (int frame = 0; frame < 14; ++frame) {
        clock.Advance(std::chrono::milliseconds(250));
        // The menu frame's battle-pass check starts the next season once the end has passed.
        if (!reset && clock.UtcNow() >= boundary) {
            // Done before the frame steps, so the window already finds the new season in the frame
            // that passes the boundary. The flag is needed because the time condition stays true
            // in all later frames.
            Game::BattlePass::ResetSeason();
            reset = true;
        }
        Step(1);
        const std::string text = page->countdownLabel->Parameters().at(0);
        // Keeps changes of text only. Several frames show the same second, so a repeated entry
        // means the label went back to an earlier value.
        if (text != shown.back()) shown.push_back(text);
        // True for the frames with 750, 500 and 250 ms left; at exactly one second nothing is
        // expected yet.
        if (clock.UtcNow() < boundary && boundary - clock.UtcNow() < std::chrono::seconds(1)) {
            EXPECT_TRUE(page->Refreshing());
        }
    }
    // Put back before the first ASSERT, which would leave the test at once and carry the fixed
    // zone into later tests.
    Engine::TimeZone::SetLocal(Engine::TimeZone::System());
    // Four texts of the old season and at least one of the new. It also guards the begin() + 4
    // below.
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 4),
              (std::vector<std::string>{"00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "00:00"), 1);
    EXPECT_FALSE(page->Refreshing()) << "the next season counts down";
}

TEST_F(RanksPage, AnEmptyLadderShowsNoCards) {
    // Must come before Open, which builds the cards. Having cups but no ranks is the point:
    // neither tip has a card to refer to, so both stay inactive.
    config->rankSystem.ranks.clear();
    Open(40);
    EXPECT_TRUE(page->Cards().empty());
    EXPECT_FALSE(page->middleCupsTip->Active());
    EXPECT_FALSE(page->bottomCupsTip->Active());
}

} // namespace
