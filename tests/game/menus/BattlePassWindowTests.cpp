// The battle-pass window from its packaged template over a real storage file: the header, the cards'
// states, where the list scrolls, the reasons a tap cannot claim, claims through the cards (coins that
// fly, a box or a car revealed by the reward popup), buying the rest of a level, the season's reset
// and the countdown.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/ScrollHelper.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/GarageTestSupport.h"
#include "game/menus/BattlePassCard.h"
#include "game/menus/BattlePassWindow.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/menus/RewardItemCard.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/BattlePass.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/RewardPopupCard.h"
#include "game/progression/PopupUITestSupport.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Game::BattlePass;
using Game::BattlePassCard;
using Game::BattlePassWindow;
using Game::CurrencyType;
using Game::RewardItemCard;
using Reward = BattlePass::Reward;
using Status = RewardItemCard::Status;

// Fourteen levels ten flags apart: coins on the free track, gems on the premium one.
std::vector<Reward> Ladder() {
    // Level 3, for example, starts at 30 flags and gives 130 coins on the free track and 13 gems
    // on the premium one. The pairs are in the order free, premium. Ids equal positions in the
    // list, so the tests can change level 0 through `rewards[0]`.
    std::vector<Reward> levels;
    for (int id = 0; id < 14; ++id) {
        Reward reward;
        reward.id = id;
        reward.minFlags = 10 * id;
        reward.coins = {100 + 10 * id, 0};
        reward.gems = {0, 10 + id};
        levels.push_back(reward);
    }
    return levels;
}

class BattlePassScreen : public Vantrel::UI::Testing::UITest {
protected:
    // The engine host starts once for the whole suite; the storage, the configuration and the
    // windows are made anew for each test.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        // A phone's landscape screen, the windows' root covering it: the list shows a few level cards
        // at once.
        Engine::Screen::SetSize(1280, 720);
        canvas->transform()->Find("Windows")->GetComponent<Engine::RectTransform>()->Set(
            {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        storage.Open("pass");
        Game::TutorialSystem::FinishTutorial(Game::TutorialStep::FirstBox);

        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->battlePass.rewards = Ladder();
        config->carsVersion = "1";
        // The catalogue holds one car, and it is Rare. A draw for a Rare car can therefore only
        // give car 0, and a draw for an Epic one finds nothing.
        config->carSystem.cars = {GarageTesting::Car(0, Game::CarType::Road, Game::CarRarity::Rare,
                                                     {0.2f, 100, 10, 100}, {0.5f, 160, 30, 130})};
        config->expLevels = {{0, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
        Game::BoxConfig normal;
        normal.type = Game::BoxType::Normal;
        // The box's 50 coins differ from the 100 of level 0, so the balance tells which of the two
        // was paid.
        normal.coins = 50;
        config->boxes = {normal};
        Game::DefaultGameConfiguration::SetActive(config);
        Game::CarSystem::Init();
        Game::PartSystem::Init();
        Game::ShopSystem::Init();

        // The global requests are replaced by recorders that capture this fixture. `TearDown()`
        // has to restore the saved ones, or later calls would reach a destroyed object.
        Game::UIRequests::ShowGeneralTip = [this](const std::string& key, float) { tips.push_back(key); };
        Game::UIRequests::ShowInterface = [this](Game::InterfaceType type, bool) { shown.push_back(type); };
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            infoPopups.push_back(request.title + " " + request.titleParameter);
            return true;
        };
        Game::UIRequests::PlayCounter = [this](Game::CounterType type, int number, float, Engine::Transform* from,
                                               Engine::Transform* to, std::function<void()> done) {
            counters.push_back({type, number, from, to});
            // The counter reports its end immediately, so whatever waits for the flight to finish
            // runs within the same tap and needs no frames.
            if (done) done();
            return 1;
        };
        boxHandler = [this](Game::BoxType type, const std::string& source) {
            opened.push_back(std::to_string(static_cast<int>(type)) + " " + source);
        };
        // The handler is kept in a member because `TearDown()` needs the same one to remove it.
        Game::BoxSystem::OnBoxOpen.Add(boxHandler);

        Engine::SceneFile::RegisterLoaders();
        const auto popupPrefab = Engine::Resources::Load<Engine::Prefab>("UI/RewardPopup");
        // A fatal failure here makes GoogleTest skip the test's body but still run `TearDown()`.
        ASSERT_TRUE(popupPrefab);
        popup = Engine::Instantiate(*popupPrefab, canvas->transform())->GetComponent<Game::RewardPopup>();
        ASSERT_NE(popup, nullptr);
        BindInstantly(popup);
        ui.popup = popup;
    }
    void TearDown() override {
        Game::BoxSystem::OnBoxOpen.Remove(boxHandler);
        Game::UIRequests::ShowGeneralTip = savedTip;
        Game::UIRequests::ShowInterface = savedShow;
        Game::UIRequests::ShowInfoPopup = savedInfo;
        Game::UIRequests::PlayCounter = savedCounter;
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UITest::TearDown();
    }

    // Creates the window from its template and shows it.
    void Open() {
        // Flags, grants and changes to the rewards belong before this call when a test checks
        // where the list opens, because the window picks its target while it is being shown.
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/BattlePass");
        ASSERT_TRUE(prefab);
        window = Engine::Instantiate(*prefab, canvas->transform())->GetComponent<BattlePassWindow>();
        ASSERT_NE(window, nullptr);
        BindInstantly(window);
        window->Show();
        Settle();
        Step(240); // the list's animated jump
        ASSERT_TRUE(window->IsVisible());
    }

    BattlePassCard* Card(int id) const { return window->Card(id); }
    // A null component counts as not shown. `activeInHierarchy` also covers parents, so an active
    // object under a hidden one is not shown either.
    static bool Shown(const Engine::Component* component) {
        return component && component->gameObject()->activeInHierarchy();
    }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeInHierarchy(); }
    static std::string Text(const Engine::Ref<Vantrel::UI::Label>& label) {
        // A missing label gives a text that no test expects, so the comparison fails with a
        // readable message instead of a crash.
        return label ? label->LabelController().NonLocalizedText() : std::string("<no label>");
    }
    // The vertical middle of a rectangle on the screen.
    static float MiddleY(Engine::RectTransform* rect) {
        // Corners 0 and 1 are the two ends of one vertical side, so the mean of their heights is
        // the middle, as long as the rectangle is not rotated.
        std::array<Engine::Vector3, 4> corners;
        rect->GetWorldCorners(corners);
        return (corners[0].y + corners[1].y) * 0.5f;
    }
    // The levels whose free or premium card zooms.
    std::vector<int> Zooming(bool premium) const {
        // The ids come in the order of the cards. Comparing with a list of one id therefore also
        // proves that no other card of that track zooms.
        std::vector<int> ids;
        for (const auto& card : window->Cards()) {
            RewardItemCard* reward = premium ? card->premiumCard.get() : card->freeCard.get();
            if (reward->Zooming()) ids.push_back(card->RewardId());
        }
        return ids;
    }
    // The click is raised on the button itself, without a pointer. A card scrolled out of view can
    // be tapped too.
    void Tap(const Engine::Ref<RewardItemCard>& card) { card->button->onClick.Invoke(); }

    struct Counter {
        Game::CounterType type;
        int number;
        Engine::Transform* from;
        Engine::Transform* to;
    };

    StorageTesting::TemporaryStorage storage;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    GameTesting::PopupUI ui;
    Game::RewardPopup* popup = nullptr;
    BattlePassWindow* window = nullptr;
    std::vector<std::string> tips;
    std::vector<Game::InterfaceType> shown;
    std::vector<std::string> infoPopups;
    std::vector<Counter> counters;
    std::vector<std::string> opened;
    Engine::Event<Game::BoxType, const std::string&>::Handler boxHandler;
    // The initialisers run when GoogleTest constructs the fixture, before `SetUp()` replaces the
    // requests, so these hold the values to restore.
    decltype(Game::UIRequests::ShowGeneralTip) savedTip = Game::UIRequests::ShowGeneralTip;
    decltype(Game::UIRequests::ShowInterface) savedShow = Game::UIRequests::ShowInterface;
    decltype(Game::UIRequests::ShowInfoPopup) savedInfo = Game::UIRequests::ShowInfoPopup;
    decltype(Game::UIRequests::PlayCounter) savedCounter = Game::UIRequests::PlayCounter;
};

TEST_F(BattlePassScreen, TheHeaderAndTheCardsShowTheLevelsAroundTheCurrentOne) {
    BattlePass::SetFlags(42); // level 4, 2 of 10 toward level 5
    BattlePass::SetGrantedFreeRewardId(1);
    Open();
    ASSERT_EQ(window->Cards().size(), 14u);
    // Ids count from 0 but the label counts from 1, so level 4 reads "5".
    EXPECT_EQ(Text(window->levelLabel), "5");
    EXPECT_EQ(Text(window->flagsLabel), "2/10");
    ASSERT_FALSE(window->titleLabel->Parameters().empty());
    EXPECT_EQ(window->titleLabel->Parameters()[0], std::to_string(BattlePass::CurrentSeason()));
    // The bar counts in levels: 4 complete ones plus 2 of the 10 flags to the next give 4.2.
    EXPECT_NEAR(window->progressBar->fillValue, 4.2f, 0.001f);

    for (const auto& card : window->Cards()) {
        const int id = card->RewardId();
        SCOPED_TRACE("level " + std::to_string(id));
        EXPECT_EQ(Shown(card->separator.get()), id == 4);
        EXPECT_EQ(Shown(card->unlockButton), id == 4);
        EXPECT_EQ(Shown(card->flagIcon.get()), id == 0);
        EXPECT_EQ(Shown(card->progressBar.get()), id != 13) << "no bar after the last level";
        // With level 4 reached and the free track claimed up to 1, cards 0 and 1 are granted, 2 to
        // 4 available and 5 to 13 locked.
        const Status free = id > 4 ? Status::Locked : id <= 1 ? Status::Granted : Status::Available;
        EXPECT_EQ(card->freeCard->CurrentStatus(), free);
        EXPECT_EQ(card->premiumCard->CurrentStatus(), Status::Locked) << "the premium track is off";
        if (id > 4) {
            EXPECT_EQ(card->idLabel->color(), BattlePassCard::LockedIdColor);
        }
    }
    // One gem for each missing flag: level 5 starts at 50, and 50 - 42 = 8.
    EXPECT_EQ(Text(Card(4)->unlockPrice), "8");
    EXPECT_FLOAT_EQ(Card(3)->progressBar->fillValue, 1.0f);
    EXPECT_FLOAT_EQ(Card(5)->progressBar->fillValue, 0.0f);
}

TEST_F(BattlePassScreen, ItOpensOnTheLowestClaimAndOnlyTheNextClaimOfEachTrackZooms) {
    BattlePass::SetFlags(35); // level 3
    BattlePass::SetGrantedFreeRewardId(2);
    BattlePass::SetPremiumActivated(true);
    BattlePass::SetGrantedPremiumRewardId(0);
    Open();
    // The next free claim is level 3 and the next premium one level 1; the lower of the two wins.
    // Premium levels 2 and 3 are reached as well but must not zoom before level 1 is claimed.
    EXPECT_EQ(window->JumpTarget(), 1);
    EXPECT_EQ(Zooming(false), std::vector<int>{3});
    EXPECT_EQ(Zooming(true), std::vector<int>{1});
}

TEST_F(BattlePassScreen, WithNothingToClaimItCentresTheNextLevelOrTheLastAtTheEnd) {
    BattlePass::SetFlags(62); // level 6, every reward up to it claimed
    BattlePass::SetGrantedFreeRewardId(6);
    Open();
    EXPECT_EQ(window->JumpTarget(), 7);
    // The middle of the next level's card, from the cards the window laid out, meets the viewport's.
    auto* viewport = window->scrollHelper->ScrollRect()->viewport();
    auto* card = Card(7)->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(MiddleY(card), MiddleY(viewport), 1.0f);
    EXPECT_TRUE(Zooming(false).empty());

    // 162 flags are beyond the 130 of level 13. As there is no level 14 to centre, the target
    // stays on the last one.
    BattlePass::AddFlags(100); // the last level, still nothing to claim there until tapped
    BattlePass::SetGrantedFreeRewardId(13);
    window->JumpToCurrentItem();
    EXPECT_EQ(window->JumpTarget(), 13);
}

TEST_F(BattlePassScreen, ATapThatCannotClaimSaysWhy) {
    BattlePass::SetFlags(12); // level 1, nothing claimed
    Open();
    // 12 flags are too few for level 3, which needs 30. Level 1 is reached, but level 0 below it
    // is still unclaimed, so the second tap gets the other reason.
    Tap(Card(3)->freeCard);
    Tap(Card(1)->freeCard);
    EXPECT_EQ(tips, (std::vector<std::string>{"NOT_ENOUGH_FLAGS", "CLAIM_PREVIOUS_REWARD_TIP"}));
    tips.clear();
    // Level 0 needs no flags and has no level before it, so the inactive premium track is the only
    // obstacle.
    Tap(Card(0)->premiumCard);
    EXPECT_EQ(tips, std::vector<std::string>{"PREMIUM_REQUIRED_TIP"}) << "only the premium reason";
    // -1 means that nothing has been claimed yet, as 0 is already the id of the first level.
    EXPECT_EQ(BattlePass::GrantedFreeRewardId(), -1);
    EXPECT_EQ(BattlePass::GrantedPremiumRewardId(), -1);
}

TEST_F(BattlePassScreen, ClaimedCoinsFlyFromTheCardToTheTopBarAndTheListMovesOn) {
    BattlePass::SetFlags(12);
    Open();
    Tap(Card(0)->freeCard);
    EXPECT_EQ(Game::ShopSystem::Coins(), 100);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].type, Game::CounterType::Coins);
    EXPECT_EQ(counters[0].number, 100);
    EXPECT_EQ(counters[0].from, Card(0)->freeCard->transform());
    EXPECT_EQ(counters[0].to, nullptr) << "to the top bar's counter";
    EXPECT_EQ(Card(0)->freeCard->CurrentStatus(), Status::Granted);
    EXPECT_EQ(Zooming(false), std::vector<int>{1});
    EXPECT_EQ(window->JumpTarget(), 1);
}

TEST_F(BattlePassScreen, ALevelWithCoinsAndABoxPaysOnlyTheBoxInTheRewardPopup) {
    // The free track gets a normal box, the premium track none. The coins of level 0 stay
    // configured, which is what lets the test see that the box replaces them. Level 0 can be
    // claimed with no flags at all.
    config->battlePass.rewards[0].box = {Game::BoxType::Normal, Game::BoxType::None};
    Open();
    Tap(Card(0)->freeCard);
    EXPECT_EQ(opened, std::vector<std::string>{"0 BattlePass"});
    EXPECT_EQ(Game::ShopSystem::Coins(), 50) << "the box's coins, not the level's";
    EXPECT_TRUE(counters.empty());
    Settle();
    EXPECT_TRUE(popup->IsVisible());
    EXPECT_EQ(BattlePass::GrantedFreeRewardId(), 0);
}

TEST_F(BattlePassScreen, ACarRewardRevealsOneCardAndADrawThatFindsNothingStillCountsTheClaim) {
    // The gems are removed so that the car is the premium track's only reward. In the car's pair,
    // -1 leaves the free track without one.
    config->battlePass.rewards[0].gems = {0, 0};
    config->battlePass.rewards[0].car = {-1, static_cast<int>(Game::CarRarity::Rare)};
    config->battlePass.rewards[1].gems = {0, 0};
    config->battlePass.rewards[1].car = {-1, static_cast<int>(Game::CarRarity::Epic)}; // none in the catalogue
    BattlePass::SetFlags(12);
    BattlePass::ActivatePremiumPass();
    Open();
    Tap(Card(0)->premiumCard);
    Settle();
    EXPECT_TRUE(popup->IsVisible());
    ASSERT_EQ(popup->RewardCount(), 1);
    EXPECT_EQ(popup->Cards()[0]->Type(), Game::RewardPopupCard::ItemType::Car);
    EXPECT_EQ(Game::CarSystem::GetCarModel(0)->bpAmount, 1);
    // The first reveal is closed before the next claim, so the second tap does not meet an open
    // popup.
    popup->HideWithoutTransition();
    Settle();

    // Collecting starts only now, so the single warning expected below comes from the draw that
    // found no car.
    StorageTesting::Warnings warnings;
    Tap(Card(1)->premiumCard);
    EXPECT_EQ(BattlePass::GrantedPremiumRewardId(), 1) << "recorded, so the levels above stay claimable";
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("level 1 (premium)"), std::string::npos) << warnings.lines[0];
}

TEST_F(BattlePassScreen, BuyingTheRestOfALevelTakesAGemAFlagOrOpensTheNotEnoughPopup) {
    BattlePass::SetFlags(23); // 7 short of level 3
    // One gem less than the 7 needed: the purchase is refused as a whole, with neither gems nor
    // flags changed.
    Game::ShopSystem::SetCurrency(CurrencyType::Gem, 6);
    Open();
    Card(2)->UnlockLevel();
    EXPECT_EQ(infoPopups, std::vector<std::string>{"NOT_ENOUGH GEMS"});
    EXPECT_EQ(Game::ShopSystem::Gems(), 6);
    EXPECT_EQ(BattlePass::Flags(), 23);

    Game::ShopSystem::SetCurrency(CurrencyType::Gem, 7);
    // The exact price is enough, and 23 + 7 flags land precisely on the start of level 3.
    Card(2)->UnlockLevel();
    EXPECT_EQ(Game::ShopSystem::Gems(), 0);
    EXPECT_EQ(BattlePass::Flags(), 30);
    EXPECT_EQ(BattlePass::CurrentId(), 3);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0].type, Game::CounterType::Flags);
    EXPECT_EQ(counters[0].number, 7);
    EXPECT_EQ(counters[0].to, window->flagIcon.get());
    EXPECT_TRUE(Shown(Card(3)->separator.get())) << "the window follows the level";
    // The free rewards from level 0 up are still unclaimed, yet after a purchase the list goes to
    // the level just reached and not to the lowest claim.
    EXPECT_EQ(window->JumpTarget(), 3);
}

TEST_F(BattlePassScreen, AtTheLastLevelThereIsNothingToBuy) {
    BattlePass::SetFlags(200);
    Game::ShopSystem::SetCurrency(CurrencyType::Gem, 50);
    Open();
    EXPECT_FALSE(Shown(Card(13)->unlockButton));
    // The button is hidden, so both methods are called directly. Each has to do nothing on its
    // own: no gems taken, no flags added, no popup opened.
    Card(13)->OnUnlockClick();
    Card(13)->UnlockLevel();
    EXPECT_EQ(Game::ShopSystem::Gems(), 50);
    EXPECT_EQ(BattlePass::Flags(), 200);
    EXPECT_TRUE(infoPopups.empty());
}

TEST_F(BattlePassScreen, ASeasonResetWhileOpenShowsTheLobby) {
    Open();
    BattlePass::ResetSeason();
    // Comparing the whole list also shows that the lobby was requested exactly once.
    EXPECT_EQ(shown, std::vector<Game::InterfaceType>{Game::InterfaceType::Lobby});
}

TEST_F(BattlePassScreen, TheCountdownShowsZeroOnceAndStaysThere) {
    BattlePass::SetRefreshTime(Engine::WallClock::UtcNow() + std::chrono::milliseconds(2500));
    Open(); // some 4 s of frames: the season's time has run out
    ASSERT_FALSE(window->countdownLabel->Parameters().empty());
    EXPECT_EQ(window->countdownLabel->Parameters()[0], "00:00");
    // The marker would be overwritten by any later drawing of the countdown, so finding it after
    // 30 frames shows that the label was left alone.
    window->countdownLabel->SetParameter(0, "kept");
    Step(30);
    EXPECT_EQ(window->countdownLabel->Parameters()[0], "kept") << "0 is not drawn again";

    // A new end time must bring the countdown back to life after it stopped at zero. 65 seconds
    // read as one minute and five seconds.
    BattlePass::SetRefreshTime(Engine::WallClock::UtcNow() + std::chrono::seconds(65));
    Step();
    EXPECT_EQ(window->countdownLabel->Parameters()[0], "01:05");
}

} // namespace
