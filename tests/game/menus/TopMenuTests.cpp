// The top bar from its packaged template over a real storage file: the wallet's counters counting to the
// balance after a reward (with the counting sound only on the way up, and not at all without a game
// manager), the level, points and bar of the experience, the coin and gem buttons opening the shop's
// section from a lasting screen only; and a frame read back headless on a phone's landscape screen.
#include "engine/ui/UITestSupport.h"
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"
#include "game/SoundTestSupport.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Resources.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AnimatedEffectButton.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/TopMenu.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ExpSystem.h"
#include "game/progression/RankSystem.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Game::CurrencyType;
using Game::InterfaceType;
using Game::ShopSystem;
using Game::TopMenu;
using Section = Game::ShopWindow::Section;

// Levels from 0, 100 and 300 points of experience; a rank that pays 250 coins and one that pays 15 gems.
std::shared_ptr<Game::DefaultGameConfiguration> Configuration() {
    auto config = std::make_shared<Game::DefaultGameConfiguration>();
    // The first number of each entry is the experience at which the level starts, so level 2
    // covers 100 to 300. The expected progress values further down are worked out from these.
    config->expLevels = {
        {0, {1, 0, 0, 0}, {1, 0, 0}}, {100, {1, 0, 0, 0}, {1, 0, 0}}, {300, {1, 0, 0, 0}, {1, 0, 0}}};
    Game::RankConfig first, coins, gems;
    first.id = 0;
    coins.id = 1;
    coins.minCups = 10;
    coins.coins = 250;
    gems.id = 2;
    gems.minCups = 20;
    gems.gems = 15;
    // The ranks stand in the order of their ids, because RankReward uses the id as an index into
    // this list.
    config->rankSystem.ranks = {first, coins, gems};
    return config;
}

// A missing animator or a missing text yields a marker string, so a comparison fails with a
// readable message instead of following a null pointer.
std::string Shown(const Engine::Ref<Game::NumberAnimator>& amount) {
    Engine::Text* text = amount ? amount->Text() : nullptr;
    return text ? text->text() : std::string("<no label>");
}

// The window of the packaged template, shown in a window hierarchy of its own.
class TopBar : public Vantrel::UI::Testing::UITest {
protected:
    // The host runs once per suite. The parameterized fixtures below derive from this class, so
    // each of their suites starts and stops it as well.
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
        storage.Open("topmenu");
        Game::UIManager::ResetStaticState();
        // The configuration is made active before ShopSystem::Init runs.
        Game::DefaultGameConfiguration::SetActive(Configuration());
        ShopSystem::Init();
        // The flag is read at each call and not copied, so a test can take the manager away after
        // the bar has opened.
        Game::RaceFlow::HasManager = [this] { return hasManager; };
        // Requests for a screen are recorded here instead of being carried out, which lets the
        // shop tests check the request alone.
        Game::UIRequests::ShowInterface = [this](InterfaceType type, bool) { interfaces.push_back(type); };
        sound = Game::Testing::MakeSoundManager();
        ASSERT_NE(sound, nullptr);
        Engine::SceneFile::RegisterLoaders();
    }
    void TearDown() override {
        // Both hooks hold a pointer to this fixture, so they must be put back before it is
        // destroyed, or a later call would reach a dead object.
        Game::RaceFlow::HasManager = savedHasManager;
        Game::UIRequests::ShowInterface = savedShowInterface;
        Game::UIManager::ResetStaticState();
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UITest::TearDown();
    }

    // Balances and experience have to be set before this is called when a test expects them as the
    // starting numbers, since the bar shows them at once on opening. The window is added and bound
    // to the hierarchy, then initialized, then shown, and Settle runs before visibility is
    // checked.
    void Open() {
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/TopMenu");
        ASSERT_TRUE(prefab);
        Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
        bar = root->GetComponent<TopMenu>();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(TopMenu::Instance(), bar);
        hierarchy->AddWindow(bar);
        bar->BindToHierarchy(hierarchy.get(), 5, true);
        bar->TryInitialize();
        bar->Show();
        Settle();
        ASSERT_TRUE(bar->IsVisible());
    }
    // Steps `frames` frames, gathering the texts a counter shows and the counting sound's voices.
    std::vector<std::string> Watch(const Engine::Ref<Game::NumberAnimator>& amount, int frames) {
        // The text is taken once before the first step, so 40 frames give 41 entries and the front
        // one is what the counter showed before it moved.
        std::vector<std::string> texts{Shown(amount)};
        for (int i = 0; i < frames; ++i) {
            Step();
            texts.push_back(Shown(amount));
            // The voices are looked at after every frame, so a sound that ends before the last one
            // is still caught. The set is keyed by voice id, so one voice heard over many frames
            // counts once.
            for (const Engine::AudioVoice& voice : world->Extension<Engine::AudioMixer>().voices())
                if (voice.clip && voice.clip == sound->SfxClip(Game::SoundManager::Sound::Counter))
                    counting.insert(voice.id);
        }
        return texts;
    }
    // Returns null when the bar has no child of that name, which Tap then reports as a failure.
    // The node called Bar itself must exist.
    Game::AnimatedEffectButton* Button(const std::string& name) const {
        Engine::Transform* node = bar->transform()->Find("Bar")->Find(name);
        return node ? node->GetComponent<Game::AnimatedEffectButton>() : nullptr;
    }
    // Calls the click handler directly, without a raycast, so the button's place on the screen
    // plays no part.
    static void Tap(Game::AnimatedEffectButton* button) {
        ASSERT_NE(button, nullptr);
        Engine::PointerEventData click(nullptr);
        button->OnPointerClick(click);
    }

    StorageTesting::TemporaryStorage storage;
    TopMenu* bar = nullptr;
    Game::SoundManager* sound = nullptr;
    bool hasManager = true;
    std::vector<InterfaceType> interfaces;
    // Only grows during a test, so repeated calls of Watch add to the same set.
    std::set<std::uint64_t> counting;
    // These initializers run when the fixture is constructed, before SetUp replaces the hooks, so
    // they hold the values to go back to.
    decltype(Game::RaceFlow::HasManager) savedHasManager = Game::RaceFlow::HasManager;
    decltype(Game::UIRequests::ShowInterface) savedShowInterface = Game::UIRequests::ShowInterface;
};

// ---- the wallet ------------------------------------------------------------------------------------------

struct WalletCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    CurrencyType currency;
    // Run after the bar has opened, so that the counter has an old number to start from.
    std::function<void()> change; // what earns or spends, and ends with the bar's update
    int balance;                  // from 500 coins and 40 gems
    bool counterSound;
};

// A rank's reward claimed from its card: paid, then flown to the bar (at once without the counter overlay).
void RankReward(int id) {
    // The index is not checked: the id must be that of a rank in Configuration, 0 to 2.
    Game::RankSystem::GiveReward(Game::RankSystem::Ranks()[static_cast<std::size_t>(id)], nullptr);
}

class WalletCounters : public TopBar, public ::testing::WithParamInterface<WalletCase> {};

TEST_P(WalletCounters, TheCounterCountsToTheNewBalanceWithTheSoundOnlyOnTheWayUp) {
    // Both balances are set whichever currency the case changes, because the other counter is
    // checked at the end.
    ShopSystem::SetCurrency(CurrencyType::Coin, 500);
    ShopSystem::SetCurrency(CurrencyType::Gem, 40);
    Open();
    const bool coins = GetParam().currency == CurrencyType::Coin;
    const Engine::Ref<Game::NumberAnimator>& amount = coins ? bar->coinsAmount : bar->gemsAmount;
    const std::string before = coins ? "500" : "40";
    ASSERT_EQ(Shown(amount), before) << "set at once when the bar starts";

    GetParam().change();
    // The stored balance is already the new one here, before a frame has passed; what follows is
    // about the label catching up.
    ASSERT_EQ(ShopSystem::GetCurrency(GetParam().currency), GetParam().balance);
    const std::vector<std::string> texts = Watch(amount, 40);
    EXPECT_EQ(texts.front(), before) << "it counts from the number shown";
    EXPECT_EQ(texts.back(), std::to_string(GetParam().balance));
    // Counts frames that show neither the old nor the final number, not distinct numbers. A jump
    // straight to the balance would give 0.
    int between = 0;
    for (const std::string& text : texts)
        if (text != before && text != texts.back()) ++between;
    EXPECT_GE(between, 20) << "over the frames of a count, not at once";
    // Counting up from 500 to 750 must start exactly one voice, so a sound restarted on every
    // frame would fail too. Counting down from 500 to 300 must start none.
    EXPECT_EQ(counting.size(), GetParam().counterSound ? 1u : 0u);
    EXPECT_EQ(Shown(coins ? bar->gemsAmount : bar->coinsAmount), coins ? "40" : "500") << "the other stays";
}

// The balances follow from 500 coins and 40 gems: 500 + 250 = 750, 40 + 15 = 55, 500 - 200 = 300
// and 40 - 25 = 15. The rewards move the bar on their own, while the two charges ask for the
// update explicitly.
INSTANTIATE_TEST_SUITE_P(
    , WalletCounters,
    ::testing::Values(WalletCase{"RankCoins", CurrencyType::Coin, [] { RankReward(1); }, 750, true},
                      WalletCase{"RankGems", CurrencyType::Gem, [] { RankReward(2); }, 55, true},
                      WalletCase{"CoinsCharged", CurrencyType::Coin,
                                 [] {
                                     // A charge is a gift of a negative amount.
                                     ShopSystem::GiveCurrency(CurrencyType::Coin, -200,
                                                              Game::CurrencySource::UpgradeCar);
                                     Game::UIRequests::UpdateCoins();
                                 },
                                 300, false},
                      WalletCase{"GemsCharged", CurrencyType::Gem,
                                 [] {
                                     ShopSystem::GiveCurrency(CurrencyType::Gem, -25,
                                                              Game::CurrencySource::RefreshTours);
                                     Game::UIRequests::UpdateGems();
                                 },
                                 15, false}),
    [](const ::testing::TestParamInfo<WalletCase>& param) { return std::string(param.param.name); });

TEST_F(TopBar, WithoutAGameManagerAnUpdateLeavesTheCountersButARefreshStillShowsTheBalance) {
    ShopSystem::SetCurrency(CurrencyType::Coin, 500);
    Open();
    // Cleared after Open, so the bar has started normally and shows 500 before updates are
    // blocked.
    hasManager = false;
    RankReward(1);
    // The reward is paid all the same, bringing the balance to 750; only the label stays behind.
    EXPECT_EQ(Watch(bar->coinsAmount, 40).back(), "500");
    EXPECT_TRUE(counting.empty());
    // 750 - 50 = 700. No frame is stepped before the label is read, so the number must have been
    // set directly and not counted to.
    ASSERT_TRUE(ShopSystem::TakeCurrency(CurrencyType::Coin, 50, Game::CurrencySource::Shop));
    EXPECT_EQ(Shown(bar->coinsAmount), "700") << "a payment refreshes the bar at once";
}

// ---- experience ------------------------------------------------------------------------------------------

struct ExpCase {
    int exp;
    const char* level;
    // Whole levels completed plus the fraction of the current one, so the integer part is one less
    // than the level shown.
    float progress;
};

class ExpRefresh : public TopBar, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(ExpRefresh, TheLevelShowsFromOneWithItsPointsAndTheBarTheWayThroughIt) {
    // Set before Open, so the values come from the bar's first refresh, without an animation.
    Game::ExpSystem::SetExp(GetParam().exp);
    Open();
    ASSERT_TRUE(bar->expLevel);
    EXPECT_EQ(bar->expLevel->LabelController().NonLocalizedText(), GetParam().level);
    EXPECT_EQ(Shown(bar->expsAmount), std::to_string(GetParam().exp));
    EXPECT_NEAR(bar->expProgress->fillValue, GetParam().progress, 0.001f);
    EXPECT_FALSE(bar->expProgress->Animating()) << "set at once";
}

// 150 points are 50 of the 200 between 100 and 300, so the bar stands at 1 + 0.25 = 1.25 on level
// 2. 400 points are past the last threshold, where the value stops just short of 3.
INSTANTIATE_TEST_SUITE_P(, ExpRefresh,
                         ::testing::Values(ExpCase{0, "1", 0.0f}, ExpCase{150, "2", 1.25f},
                                           ExpCase{400, "3", 2.999f}),
                         [](const ::testing::TestParamInfo<ExpCase>& param) {
                             return "Exp" + std::to_string(param.param.exp);
                         });

// Going from 50 to 150 crosses the threshold at 100, so the level changes from 1 to 2 along with
// the points.
TEST_F(TopBar, AnExperienceUpdateCountsThePointsMovesTheBarAndSetsTheNewLevel) {
    Game::ExpSystem::SetExp(50);
    Open();
    Game::ExpSystem::AddExp(100);
    bar->UpdateExps();
    // Read before a frame has passed: the level switches at once, while the points and the bar
    // take time.
    EXPECT_EQ(bar->expLevel->LabelController().NonLocalizedText(), "2");
    EXPECT_TRUE(bar->expProgress->Animating());
    EXPECT_EQ(Watch(bar->expsAmount, 40).back(), "150");
    EXPECT_EQ(counting.size(), 1u);
    // Has to come after Watch, whose 40 frames also carry the bar's animation to its end.
    EXPECT_NEAR(bar->expProgress->fillValue, 1.25f, 0.001f);
}

// ---- the shop buttons ------------------------------------------------------------------------------------

struct ScreenCase {
    InterfaceType screen;
    // False for a screen over which a tap must neither request the shop nor change the section it
    // will show.
    bool opensShop;
};

class ShopButtons : public TopBar, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ShopButtons, ATapOpensTheShopOnItsSectionExceptOverAPassingScreen) {
    Open();
    // Set after Open, so the screen named by the case is the current one when the buttons are
    // tapped.
    Game::UIManager::SetInterface(GetParam().screen);
    // The section is static state that an earlier test may have changed, so the blocked cases
    // compare with what was there and not with a fixed section.
    const Section before = Game::ShopWindow::SectionToShow();
    Tap(Button("Coins"));
    if (GetParam().opensShop) {
        EXPECT_EQ(interfaces, std::vector<InterfaceType>{InterfaceType::Shop});
        EXPECT_EQ(Game::ShopWindow::SectionToShow(), Section::Coins);
    } else {
        EXPECT_TRUE(interfaces.empty());
        EXPECT_EQ(Game::ShopWindow::SectionToShow(), before);
    }
    // Emptied so that the second tap is judged by its own request alone.
    interfaces.clear();
    Tap(Button("Gems"));
    if (GetParam().opensShop) {
        EXPECT_EQ(interfaces, std::vector<InterfaceType>{InterfaceType::Shop});
        EXPECT_EQ(Game::ShopWindow::SectionToShow(), Section::Gems);
    } else {
        EXPECT_TRUE(interfaces.empty());
        EXPECT_EQ(Game::ShopWindow::SectionToShow(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(, ShopButtons,
                         ::testing::Values(ScreenCase{InterfaceType::Lobby, true},
                                           ScreenCase{InterfaceType::Modify, true},
                                           ScreenCase{InterfaceType::Cars, true},
                                           ScreenCase{InterfaceType::Gameplay, false},
                                           ScreenCase{InterfaceType::FullCarPreview, false},
                                           ScreenCase{InterfaceType::RaceSummary, false},
                                           ScreenCase{InterfaceType::BattlePass, false}),
                         [](const ::testing::TestParamInfo<ScreenCase>& param) {
                             // The case is named after its screen, so a failure tells which one it
                             // was.
                             return std::string(Game::InterfaceTypeName(param.param.screen));
                         });

// ---- a frame read back
// -------------------------------------------------------------------------------------

const Engine::Color32 kExpGreen{77, 230, 102, 255};
const Engine::Color32 kCoinGold{255, 204, 51, 255};
// Differs from the green of the experience only in the blue channel, by 255 - 102 = 153, so the
// colour match has to stay well below that.
const Engine::Color32 kGemBlue{77, 230, 255, 255};

// The template on a 1280 x 720 screen showing the game's 1920 x 1080 canvas, as a phone shows it.
class TopBarPixels : public Engine::Testing::UIRenderTest {
protected:
    void SetUp() override {
        // The size is set before the base SetUp runs, so that it applies from the start.
        screenWidth = 1280;
        screenHeight = 720;
        UIRenderTest::SetUp();
        // A fatal failure in the base class returns from its own SetUp only; without this check
        // the rest would go on with no usable surface.
        if (HasFatalFailure()) return;
        storage.Open("topmenupixels");
        Game::DefaultGameConfiguration::SetActive(Configuration());
        ShopSystem::Init();
        Engine::SceneFile::RegisterLoaders();
        Engine::Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1920, 1080});
        // Matching the height gives a scale of 720 / 1080 = 2/3. The width agrees, as 1280 / 1920
        // is also 2/3, so the whole reference canvas fits the screen.
        scaler->SetMatchWidthOrHeight(1.0f);
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/TopMenu");
        ASSERT_TRUE(prefab);
        bar = Engine::Instantiate(*prefab, canvas->transform())->GetComponent<TopMenu>();
        ASSERT_NE(bar, nullptr);
        // No window hierarchy exists in this fixture to show the bar, so it is shown directly, and
        // without a transition that could leave it half drawn in the frame.
        if (!bar->gameObject()->activeInHierarchy()) bar->ShowWithoutTransition();
        Step(2);
    }
    void TearDown() override {
        Game::DefaultGameConfiguration::SetActive(nullptr);
        storage.Close();
        UIRenderTest::TearDown();
    }
    // The pixels of `color` inside an element's rectangle on the screen, and the rectangle's area.
    int Count(const std::string& path, const Engine::Color32& color, int* area = nullptr) {
        Engine::Transform* node = bar->transform()->Find(path);
        EXPECT_NE(node, nullptr) << path;
        // The expectation above does not end the function, so the missing node is caught here
        // before it is used.
        if (node == nullptr) return 0;
        std::array<Engine::Vector3, 4> corners;
        node->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right. The rectangle is drawn in by
        // about a pixel on each side, from 10.4 to 11 and from 50.6 to 49, which keeps blended
        // edge pixels out of the count.
        const int x0 = static_cast<int>(corners[0].x + 1), y0 = static_cast<int>(corners[0].y + 1);
        const int x1 = static_cast<int>(corners[2].x - 1), y1 = static_cast<int>(corners[2].y - 1);
        EXPECT_TRUE(x0 >= 0 && y0 >= 0 && x1 <= screenWidth && y1 <= screenHeight)
            << path << " is off the screen";
        // The area is that of the reduced rectangle, the same one whose pixels are counted, so a
        // full element can reach a ratio of 1.
        if (area) *area = (x1 - x0) * (y1 - y0);
        return CountPixels(x0, y0, x1, y1, color, 30);
    }

    StorageTesting::TemporaryStorage storage;
    TopMenu* bar = nullptr;
};

TEST_F(TopBarPixels, TheBarShowsTheLevelDiscItsFillAndTheTwoCurrenciesOnTheRight) {
    for (const float fraction : {0.25f, 0.75f}) {
        SCOPED_TRACE(fraction);
        // Level 2 runs from 100 to 300, so the fractions give 150 and 250 points. Both products
        // are exact, and the cast loses nothing.
        Game::ExpSystem::SetExp(100 + static_cast<int>(200 * fraction)); // level 2 of the test's ladder
        bar->RefreshExps();
        // The new fill has to be drawn before ReadScreen takes the picture that Count works on.
        Step(2);
        ReadScreen();
        int area = 0;
        const int filled = Count("Bar/ExpProgress", kExpGreen, &area);
        ASSERT_GT(area, 0);
        // For 0.25 this accepts about 0.17 to 0.33 and for 0.75 about 0.67 to 0.83, so a bar that
        // ignored the change would fail one of the two rounds.
        EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(area), fraction, 0.08f);
    }
    int disc = 0;
    EXPECT_GT(Count("Bar/Level", kExpGreen, &disc), disc / 2) << "the level's disc";
    // The icons are examined in the picture from the last round of the loop, as nothing is read
    // back after it.
    EXPECT_GT(Count("Bar/Coins/Icon", kCoinGold), 500);
    // The whole element is searched and not just its icon, so a gem icon placed in the coins' box
    // would be found.
    EXPECT_EQ(Count("Bar/Coins", kGemBlue), 0);
    EXPECT_GT(Count("Bar/Gems/Icon", kGemBlue), 500);
    EXPECT_EQ(Count("Bar/Gems", kCoinGold), 0);
    // The currencies sit in the right half, the level in the left, the whole bar along the top edge.
    std::array<Engine::Vector3, 4> coins, gems, level;
    bar->transform()->Find("Bar/Coins")->GetComponent<Engine::RectTransform>()->GetWorldCorners(coins);
    bar->transform()->Find("Bar/Gems")->GetComponent<Engine::RectTransform>()->GetWorldCorners(gems);
    bar->transform()->Find("Bar/Level")->GetComponent<Engine::RectTransform>()->GetWorldCorners(level);
    // The left edge is compared with the middle at x 640, so the whole element must lie to the
    // right of it.
    EXPECT_GT(coins[0].x, screenWidth / 2.0f);
    EXPECT_GT(gems[0].x, coins[2].x) << "the gems right of the coins";
    // Here it is the right edge, which puts the whole level to the left of the middle.
    EXPECT_LT(level[2].x, screenWidth / 2.0f);
    // World y grows upwards, so the lower edge must be above 720 * 0.85 = 612, within the top 108
    // pixels.
    EXPECT_GT(level[0].y, screenHeight * 0.85f);
}

} // namespace
