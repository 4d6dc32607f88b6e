// Reward boxes against a real storage file and a small catalogue: what a box rolls and pays, the cards
// the reward popup is handed, the boxes kept for later, the content check, and the popup's taps.
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/ui/Label.h"
#include "game/core/UIRequests.h"
#include "game/core/storage/StorageTestSupport.h"
#include "game/flow/DefaultGameConfiguration.h"
#include "game/garage/GarageTestSupport.h"
#include "game/menus/UIManager.h"
#include "game/progression/BoxSystem.h"
#include "game/progression/RewardPopupCard.h"
#include "game/progression/PopupUITestSupport.h"
#include "game/progression/RewardPopup.h"
#include "game/progression/ShopSystem.h"
#include "game/race/tutorial/TutorialSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Game::BoxConfig;
using Game::BoxSource;
using Game::BoxSystem;
using Game::BoxType;
using Game::CarRarity;
using Game::CarSystem;
using Game::RewardPopupCard;
using Game::PartRarity;
using Game::PartSystem;
using Game::PartType;
using Game::RewardPopup;
using Game::TutorialStep;
using Game::TutorialSystem;

// The guaranteed counts start at Rare, then Epic, then Limited; Common has no entry. The
// guaranteed ones count toward `cars`: Box(3, 0, {1, 1}) gives one Rare, one Epic and 3 - 2 = 1
// random blueprint.
BoxConfig Box(int cars, int parts, std::vector<int> guaranteed, int coins = 0, int gems = 0) {
    BoxConfig box;
    box.type = BoxType::Normal;
    box.coins = coins;
    box.gems = gems;
    box.cars = cars;
    box.parts = parts;
    box.newCarChance = 0.0f; // every random blueprint goes to an owned car
    box.carChances = {1.0f}; // of rarity Common
    box.guaranteedCars = std::move(guaranteed);
    return box;
}

// Each test runs on a fresh preferences file, a six-car catalogue and the packaged popup. A test
// gives a box, lets the popup settle, then compares the popup's cards with what the systems now
// hold. `order` logs popup requests and box openings in one list, so their sequence can be checked
// as well.
class Boxes : public Vantrel::UI::Testing::UITest {
public:
    static void SetUpTestSuite() { GameTesting::StartEngineHostOnly(); }
    static void TearDownTestSuite() { GameTesting::StopEngineHostOnly(); }
    void SetUp() override {
        UITest::SetUp();
        folder = StorageTesting::FreshTestFolder("boxes");
        Engine::Debug::SetConsoleEnabled(false);
        // Storage gets its file before the car, part and shop systems are initialised further
        // down.
        Restart();

        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carsVersion = "1";
        using Game::CarType;
        // All cars share the same performance, so only class and rarity tell them apart.
        const Game::CarPerf basic{0.2f, 100, 10, 100}, top{0.5f, 160, 30, 130};
        // Every draw of a class is Road, every part drawn is Common.
        config->carSystem.cars = {
            GarageTesting::Car(0, CarType::Road, CarRarity::Common, basic, top),
            GarageTesting::Car(1, CarType::Road, CarRarity::Rare, basic, top),
            GarageTesting::Car(2, CarType::Road, CarRarity::Epic, basic, top),
            GarageTesting::Car(3, CarType::Road, CarRarity::Limited, basic, top),
            GarageTesting::Car(4, CarType::Road, CarRarity::Limited, basic, top),
            GarageTesting::Car(5, CarType::Sports, CarRarity::Common, basic, top),
        };
        config->partSystem.parts = {
            GarageTesting::Part(10, PartType::Engine, PartRarity::Common),
            GarageTesting::Part(20, PartType::Armor, PartRarity::Common),
            GarageTesting::Part(30, PartType::Melee, PartRarity::Common),
        };
        // The first list weighs the car classes, starting with Road, and the second the part
        // rarities in the order Common, Rare, Epic. The Sports car therefore never comes out of a
        // draw here.
        config->expLevels = {{0, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}};
        config->boxes = {Box(1, 1, {})};
        // The configuration is made active before the three Init calls, so they run against this
        // catalogue.
        Game::DefaultGameConfiguration::SetActive(config);
        CarSystem::Init();
        PartSystem::Init();
        Game::ShopSystem::Init();

        // The packaged window, bound like the window service binds it.
        Engine::SceneFile::RegisterLoaders();
        const auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/RewardPopup");
        EXPECT_TRUE(prefab);
        if (prefab) {
            Engine::GameObject* window = Engine::Instantiate(*prefab, canvas->transform());
            popup = window->GetComponent<RewardPopup>();
        }
        // A fatal failure in SetUp skips the test body, so the tests can use the popup without a
        // check of their own.
        ASSERT_NE(popup, nullptr);
        // Without transition times the popup shows and hides without an animation to wait for.
        popup->showTransitionTime = 0.0f;
        popup->hideTransitionTime = 0.0f;
        hierarchy->AddWindow(popup);
        popup->BindToHierarchy(hierarchy.get(), 5, true);
        popup->TryInitialize();
        ui.popup = popup;

        openHandler = [this](BoxType type, const std::string& source) {
            order.push_back("open " + std::to_string(static_cast<int>(type)) + " " + source);
        };
        BoxSystem::OnBoxOpen.Add(openHandler);
        // The replacement logs the request and then passes it on to the manager, so the popup
        // really opens and closes.
        Game::UIRequests::SetCurrentPopup = [this](Game::PopupType type) {
            order.push_back("popup " + std::to_string(static_cast<int>(type)));
            Game::UIManager::SetCurrentPopup(type);
        };
    }
    void TearDown() override {
        // The hook and the event outlive the fixture, and both hold functions that capture it.
        Game::UIRequests::SetCurrentPopup = savedSetCurrentPopup;
        BoxSystem::OnBoxOpen.Remove(openHandler);
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::DefaultGameConfiguration::SetActive(nullptr);
        // The storage provider refers to the store, so storage lets go of it before the store is
        // destroyed. The folder goes last, once nothing has the file open.
        Tamsol::Storage::Storage::Reset();
        store.reset();
        Engine::Debug::SetConsoleEnabled(true);
        UITest::TearDown();
        std::filesystem::remove_all(folder);
    }

    // A new process on the same file.
    void Restart() {
        // Storage is reset first, as its provider refers to the old store.
        Tamsol::Storage::Storage::Reset();
        // Without this the old store would still be open while the new one is built on the same
        // file, since assignment destroys the old object only afterwards.
        store.reset();
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        Tamsol::Storage::Storage::Settings settings;
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
    }

    // Lets the popup show, then closes it.
    void Close() {
        // The popup must have finished showing before it is hidden. Hiding it directly skips the
        // taps through the cards and the summary.
        Settle();
        popup->HideWithoutTransition();
        Settle();
    }

    // Until this step is finished, the next box carries the tutorial parts, which would change the
    // cards a test expects.
    void FinishFirstBox() { TutorialSystem::FinishTutorial(TutorialStep::FirstBox); }

    // The amount is read from the live car model, so tests compare it before and after a box.
    int Blueprints(int car) const { return CarSystem::GetCarModel(car)->bpAmount; }

    // The cards of the current opening.
    std::vector<RewardPopupCard*> Opening() const {
        std::vector<RewardPopupCard*> cards;
        // The popup keeps its cards in a pool that does not shrink, so only the first
        // RewardCount() of them belong to this opening.
        for (int i = 0; i < popup->RewardCount(); ++i) cards.push_back(popup->Cards()[static_cast<std::size_t>(i)].get());
        return cards;
    }
    // Cars are listed in card order, so a test can check which reward comes first. Car() is read
    // only after the card's type is known.
    std::vector<int> CardCars() const {
        std::vector<int> ids;
        for (RewardPopupCard* card : Opening())
            if (card->Type() == RewardPopupCard::ItemType::Car) ids.push_back(card->Car()->configId);
        return ids;
    }
    std::vector<CarRarity> CardRarities() const {
        std::vector<CarRarity> rarities;
        for (RewardPopupCard* card : Opening())
            if (card->Type() == RewardPopupCard::ItemType::Car) rarities.push_back(card->Car()->Rarity());
        return rarities;
    }
    std::vector<int> CardParts() const {
        std::vector<int> ids;
        for (RewardPopupCard* card : Opening())
            if (card->Type() == RewardPopupCard::ItemType::Part) ids.push_back(card->Part()->configId);
        return ids;
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine::PreferenceStore> store;
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    GameTesting::PopupUI ui;
    // The window belongs to the scene it was instantiated into; this is only a pointer to it.
    RewardPopup* popup = nullptr;
    std::vector<std::string> order;
    Engine::Event<BoxType, const std::string&>::Handler openHandler;
    // Taken when the fixture is built, before SetUp replaces the hook.
    Game::Hook<void(Game::PopupType)> savedSetCurrentPopup = Game::UIRequests::SetCurrentPopup;
};

// ---- what a box gives -----------------------------------------------------------------------------

struct GiveCase {
    const char* name;
    BoxConfig box;
    bool firstBoxDone;
    // `prepare` runs once, but `check` runs for each of three seeds on the same fixture. Amounts
    // paid under one seed are still there for the next, so a check compares with values it reads
    // itself.
    std::function<void(Boxes&)> prepare;
    std::function<void(Boxes&)> check;
};

// GoogleTest finds this function by its argument type and prints the case's name instead of the
// record's bytes.
void PrintTo(const GiveCase& c, std::ostream* os) {
    *os << c.name;
}

class GiveBox : public Boxes, public ::testing::WithParamInterface<GiveCase> {};

TEST_P(GiveBox, PaysOutAndHandsThePopupItsCards) {
    const GiveCase& c = GetParam();
    // The box list is swapped after the configuration became active, and BoxSystem::Boxes() reads
    // the new one.
    config->boxes = {c.box};
    if (c.firstBoxDone) FinishFirstBox();
    if (c.prepare) c.prepare(*this);
    // A case must hold whatever is drawn, so it runs with three different seeds.
    for (int seed : {1, 7, 42}) {
        SCOPED_TRACE(seed);
        Engine::Random::InitState(seed);
        // The log is emptied for each seed, as the previous one ended with its popup closing.
        order.clear();
        c.check(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rolls, GiveBox,
    ::testing::Values(
        GiveCase{"GuaranteedRareAndEpicThenOneRandom", Box(3, 0, {1, 1}), true, nullptr,
                 [](Boxes& b) {
                     // Read anew for each seed, because the boxes of earlier seeds have already
                     // added to these amounts.
                     const int before0 = b.Blueprints(0), before1 = b.Blueprints(1), before2 = b.Blueprints(2);
                     BoxSystem::GiveBox(&BoxSystem::Boxes()[0], "Shop");
                     b.Close();
                     EXPECT_EQ(b.CardRarities(), (std::vector<CarRarity>{CarRarity::Rare, CarRarity::Epic,
                                                                          CarRarity::Common}));
                     // Guaranteed blueprints come first, in order of rarity. The new car chance is
                     // 0, so the random one goes to car 0, which the player owns.
                     EXPECT_EQ(b.CardCars(), (std::vector<int>{1, 2, 0})) << "the random one to the owned Common";
                     EXPECT_EQ(b.Blueprints(0), before0 + 1);
                     EXPECT_EQ(b.Blueprints(1), before1 + 1);
                     EXPECT_EQ(b.Blueprints(2), before2 + 1);
                 }},
        GiveCase{"GuaranteedBeyondTheCarsLeaveNoRandomOne", Box(1, 0, {0, 0, 2}), true, nullptr,
                 [](Boxes& b) {
                     BoxSystem::GiveBox(&BoxSystem::Boxes()[0], "Shop");
                     b.Close();
                     // Two guaranteed blueprints exceed the box's one car: both are given and no
                     // random one follows. Cars 3 and 4 are both Limited, so the ids depend on the
                     // draw and only the rarities are compared.
                     EXPECT_EQ(b.CardRarities(), (std::vector<CarRarity>{CarRarity::Limited, CarRarity::Limited}));
                 }},
        GiveCase{"TheSameCarTwiceCountsOn", Box(2, 0, {}), true,
                 [](Boxes&) { CarSystem::GetCarModel(0)->bpAmount = 5; },
                 [](Boxes& b) {
                     // 5 for the first seed, then 7 and 9, since each box adds two.
                     const int n = b.Blueprints(0);
                     BoxSystem::GiveBox(&BoxSystem::Boxes()[0], "Shop");
                     b.Close();
                     const auto cards = b.Opening();
                     ASSERT_EQ(cards.size(), 2u);
                     EXPECT_EQ(cards[0]->OldBlueprints(), n);
                     EXPECT_EQ(cards[0]->NewBlueprints(), n + 1);
                     // The second card starts where the first ended. From 5 blueprints the cards
                     // go 5 to 6 and 6 to 7, and the second one reads "6/7".
                     EXPECT_EQ(cards[1]->OldBlueprints(), n + 1);
                     EXPECT_EQ(cards[1]->NewBlueprints(), n + 2);
                     EXPECT_EQ(cards[1]->AmountText(), std::to_string(n + 1) + "/" + std::to_string(n + 2));
                     EXPECT_EQ(b.Blueprints(0), n + 2);
                 }},
        GiveCase{"NoCurrencyCardsWithoutCoinsOrGems", Box(1, 1, {}), true, nullptr,
                 [](Boxes& b) {
                     BoxSystem::GiveBox(&BoxSystem::Boxes()[0], "Shop");
                     b.Close();
                     // One car and one part make two cards; a currency with amount 0 gets no card
                     // at all.
                     ASSERT_EQ(b.Opening().size(), 2u);
                     for (RewardPopupCard* card : b.Opening())
                         EXPECT_NE(card->Type(), RewardPopupCard::ItemType::Currency);
                 }},
        GiveCase{"CoinsAndGemsComeFirstAndArePaid", Box(1, 0, {}, 200, 10), true, nullptr,
                 [](Boxes& b) {
                     // The balances also grow from seed to seed, so the payment is checked as a
                     // difference.
                     const int coins = Game::ShopSystem::Coins(), gems = Game::ShopSystem::Gems();
                     BoxSystem::GiveBox(&BoxSystem::Boxes()[0], "Shop");
                     b.Close();
                     const auto cards = b.Opening();
                     // Coins, gems and one blueprint.
                     ASSERT_EQ(cards.size(), 3u);
                     EXPECT_EQ(cards[0]->Currency(), Game::CurrencyType::Coin);
                     EXPECT_EQ(cards[0]->Amount(), 200);
                     EXPECT_EQ(cards[1]->Currency(), Game::CurrencyType::Gem);
                     EXPECT_EQ(Game::ShopSystem::Coins(), coins + 200);
                     EXPECT_EQ(Game::ShopSystem::Gems(), gems + 10);
                 }},
        GiveCase{"OnBoxOpenFiresOnceAfterThePopupWasAsked", Box(1, 0, {}), true, nullptr,
                 [](Boxes& b) {
                     BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
                     // Compared before the popup is closed: both entries come from within GiveBox,
                     // the request for the popup first and the event after it.
                     EXPECT_EQ(b.order, (std::vector<std::string>{"popup 17", "open 0 Shop"}));
                     b.Close();
                     EXPECT_EQ(b.order.back(), "popup 0");
                 }}),
    [](const ::testing::TestParamInfo<GiveCase>& param) { return std::string(param.param.name); });

TEST_F(Boxes, TheFirstBoxCarriesTheTutorialPartsWithinItsCount) {
    config->boxes = {Box(0, 3, {})};
    // This test needs the first box still to come, so it does not call FinishFirstBox.
    ASSERT_FALSE(TutorialSystem::CheckFinished(TutorialStep::FirstBox));
    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Close();
    const std::vector<int> first = CardParts();
    ASSERT_EQ(first.size(), 3u) << "the tutorial parts count toward the box's parts";
    // The two tutorial parts lead in a fixed order. The third part is drawn and may be any of the
    // three Common ones, so its id is not checked.
    EXPECT_EQ(first[0], 20) << "Common Armor";
    EXPECT_EQ(first[1], 30) << "Common Melee";
    EXPECT_TRUE(TutorialSystem::CheckFinished(TutorialStep::FirstBox));
    // A part drawn twice still makes two entries, so the list grows by the number of cards: three
    // now, six after the second box.
    EXPECT_EQ(PartSystem::Parts().size(), 3u);

    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Close();
    EXPECT_EQ(CardParts().size(), 3u) << "three drawn parts, no tutorial ones on top";
    EXPECT_EQ(PartSystem::Parts().size(), 6u);
}

TEST_F(Boxes, ABoxTypeWithoutRecordGivesNothing) {
    // The configuration holds a record for Normal only. The third call below has a valid type, but
    // a source of None stops it too.
    BoxSystem::GiveBox(BoxType::Ultimate, BoxSource::Shop);
    BoxSystem::GiveBox(BoxType::None, BoxSource::Shop);
    BoxSystem::GiveBox(BoxType::Normal, Game::GameMode::None);
    // The log is empty, so neither the popup was requested nor OnBoxOpen raised.
    EXPECT_TRUE(order.empty());
    EXPECT_FALSE(popup->IsVisible());
}

TEST_F(Boxes, ADrawWithoutRecordLosesOnlyItsSlotWithAWarning) {
    FinishFirstBox();
    // No Rare Road car: the guaranteed blueprint is lost; Epic parts do not exist either.
    config->carSystem.cars.erase(config->carSystem.cars.begin() + 1);
    // All the weight for parts is on Epic, which the catalogue does not have.
    config->expLevels = {{0, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
    // The guaranteed Rare blueprint fails and one random Common remains. The lost slot is not
    // filled with another random blueprint, so a single car card is left.
    config->boxes = {Box(2, 2, {1})};
    Game::DefaultGameConfiguration::SetActive(config);
    StorageTesting::Warnings warnings;
    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Close();
    EXPECT_EQ(CardCars(), (std::vector<int>{0}));
    EXPECT_TRUE(CardParts().empty());
    // Counts the warnings that name both the box type and the given text.
    const auto named = [&](const std::string& text) {
        return std::count_if(warnings.lines.begin(), warnings.lines.end(), [&](const std::string& line) {
            return line.find("Normal") != std::string::npos && line.find(text) != std::string::npos;
        });
    };
    EXPECT_EQ(named("Road car of rarity Rare"), 1);
    // Each of the two part slots warns for itself.
    EXPECT_EQ(named("part of rarity Epic"), 2);
    EXPECT_EQ(order, (std::vector<std::string>{"popup 17", "open 0 Shop", "popup 0"})) << "the box still opens";
}

TEST_F(Boxes, TheContentCheckWarnsForRaritiesTheCatalogueLacks) {
    // Indexes 3 and 4 are the two Limited cars; the end of the range is not erased.
    config->carSystem.cars.erase(config->carSystem.cars.begin() + 3, config->carSystem.cars.begin() + 5);
    // Half the weight for parts is on Rare, while the catalogue's parts are all Common.
    config->expLevels = {{0, {1.0f}, {0.5f, 0.5f}}};
    BoxConfig limited = Box(2, 1, {0, 0, 1});
    limited.type = BoxType::Ultimate;
    // This box guarantees a Limited blueprint but has a car count of 0 and no parts, so the check
    // is expected to say nothing about it.
    BoxConfig carless = Box(0, 0, {0, 0, 1});
    carless.type = BoxType::Free;
    config->boxes = {Box(1, 1, {}), limited, carless};
    Game::DefaultGameConfiguration::SetActive(config);
    StorageTesting::Warnings warnings;
    // One warning for Normal, two for Ultimate and none for Free make three.
    EXPECT_EQ(BoxSystem::CheckContent(), 3) << "Normal: Rare parts; Ultimate: Limited cars and Rare parts";
    ASSERT_EQ(warnings.lines.size(), 3u);
    // Warnings follow the order of the boxes, and for one box the cars come before the parts.
    // Index 0 is Normal's, index 1 is Ultimate's missing Limited cars.
    EXPECT_NE(warnings.lines[1].find("Ultimate"), std::string::npos);
    EXPECT_NE(warnings.lines[1].find("Limited"), std::string::npos);
}

// ---- saved boxes ----------------------------------------------------------------------------------

TEST_F(Boxes, ASavedBoxNeverReplacesOneStillWaiting) {
    FinishFirstBox();
    BoxConfig licence = Box(1, 0, {});
    licence.type = BoxType::Advanced;
    config->boxes = {Box(1, 0, {}), licence};
    // The first box saved takes the waiting place, and the second goes to the queue behind it.
    BoxSystem::SaveBoxType(BoxType::Advanced, Game::GameMode::License);
    BoxSystem::SaveBoxType(BoxType::Normal, BoxSource::Ranks);
    EXPECT_EQ(BoxSystem::WaitingBox(), (Game::SavedBox{BoxType::Advanced, "License"}));

    // This opens the waiting box only. The Ranks box then moves up from the queue and is not
    // opened in the same call.
    BoxSystem::GiveSavedBox();
    Close();
    EXPECT_EQ(order, (std::vector<std::string>{"popup 17", "open 1 License", "popup 0"}));
    EXPECT_EQ(BoxSystem::WaitingBox(), (Game::SavedBox{BoxType::Normal, "Ranks"}));
    EXPECT_TRUE(BoxSystem::QueuedBoxes().empty());

    Restart();
    order.clear();
    // On a new run Init opens the waiting box by itself, with no call to GiveSavedBox.
    BoxSystem::Init();
    Close();
    EXPECT_EQ(order, (std::vector<std::string>{"popup 17", "open 0 Ranks", "popup 0"}));
    EXPECT_EQ(BoxSystem::WaitingBox().type, BoxType::None);

    // A third run shows that the box opened by Init was also taken out of the file.
    Restart();
    order.clear();
    BoxSystem::Init();
    EXPECT_TRUE(order.empty()) << "nothing left to open";
}

TEST_F(Boxes, ABoxSavedByAnOlderBuildStillOpens) {
    FinishFirstBox();
    config->boxes = {Box(1, 0, {})};
    // The type and the source are written straight to their own keys, without SaveBoxType, with -1
    // as the type's default.
    auto type = Tamsol::Storage::Storage::GetProperty<int>("SavedBoxType", -1, "General");
    type->SetValue(0);
    Tamsol::Storage::Storage::GetProperty<std::string>("SavedBoxSource", {}, "General")->SetValue("Chapter");
    // Restart drops what storage holds in memory, so the values must be in the file before it.
    Tamsol::Storage::Storage::Save("General");
    Restart();
    BoxSystem::GiveSavedBox();
    EXPECT_EQ(order, (std::vector<std::string>{"popup 17", "open 0 Chapter"}));
    EXPECT_EQ(BoxSystem::WaitingBox().type, BoxType::None);
}

// ---- the popup ------------------------------------------------------------------------------------

TEST_F(Boxes, TapsRevealTheCardsThenLayOutTheSummaryThenClose) {
    FinishFirstBox();
    // The coins, two blueprints and one part make four cards; gems are 0 and add none.
    config->boxes = {Box(2, 1, {}, 100, 0)};
    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Settle();
    ASSERT_TRUE(popup->IsVisible());
    ASSERT_EQ(popup->RewardCount(), 4);
    const auto cards = Opening();
    // Reads the active flags at each call, so the same lambda serves after every tap.
    auto shown = [&] {
        std::vector<bool> active;
        for (RewardPopupCard* card : cards) active.push_back(card->gameObject()->activeSelf());
        return active;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false})) << "the first card shows with the popup";
    // Card 0 is already up, so three taps reveal cards 1 to 3, each hiding the one before.
    // CurrentIndex is one past the card shown: after tap 1 card 1 is up and the index is 2.
    for (int tap = 1; tap < 4; ++tap) {
        popup->OnClick();
        EXPECT_EQ(popup->CurrentIndex(), tap + 1);
        std::vector<bool> expected(4, false);
        expected[static_cast<std::size_t>(tap)] = true;
        EXPECT_EQ(shown(), expected) << "tap " << tap;
    }
    EXPECT_FALSE(popup->SummaryShown());

    // No card is left to reveal, so the fourth tap lays out the summary.
    popup->OnClick();
    EXPECT_TRUE(popup->SummaryShown());
    EXPECT_TRUE(popup->boxName->gameObject()->activeSelf());
    // The box eases to 0.7 with real time, then the cards come in 0.1 s apart.
    Engine::Time::SetTimeScale(0.0f);
    // The time scale is 0 here, so the box reaches its size only if it runs on unscaled time. The
    // 60 frames keep the loop from running forever if it does not.
    for (int frame = 0; frame < 60 && std::abs(popup->boxIcon->transform()->localScale().x - 0.7f) > 0.01f; ++frame)
        Step();
    EXPECT_NEAR(popup->boxIcon->transform()->localScale().x, 0.7f, 0.011f);
    // One more frame brings in the first card.
    Step();
    const auto count = [&] { return std::count(shown().begin(), shown().end(), true); };
    // A card counts once it is active and more than half faded in, so one just starting its fade
    // does not count yet.
    const auto visible = [&] {
        int n = 0;
        for (RewardPopupCard* card : cards) n += card->gameObject()->activeSelf() && card->canvasGroup->alpha() > 0.5f;
        return n;
    };
    (void)count;
    EXPECT_EQ(visible(), 1);
    world->Step(1, 0.05);
    EXPECT_EQ(visible(), 1) << "half the gap";
    // 0.05 + 4 x 0.03 = 0.17 s after the first card: past the second card at 0.1 s, short of the
    // third at 0.2 s.
    world->Step(4, 0.03);
    EXPECT_EQ(visible(), 2);
    // Another 0.9 s is well past the fourth card at 0.3 s.
    world->Step(30, 0.03);
    EXPECT_EQ(visible(), 4);
    for (RewardPopupCard* card : cards) EXPECT_FALSE(card->DetailsShown());
    // The time scale is global and would carry over into later steps.
    Engine::Time::SetTimeScale(1.0f);

    popup->OnClick();
    Settle();
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
    // The log's length shows that the extra tap sends no popup request either.
    const std::size_t logged = order.size();
    popup->OnClick();
    Settle();
    EXPECT_FALSE(popup->IsVisible()) << "a tap after the close does nothing";
    EXPECT_EQ(order.size(), logged);
}

TEST_F(Boxes, ASmallerOpeningRevealsOnlyItsOwnCards) {
    FinishFirstBox();
    // Four blueprints grow the card pool to four before the smaller box is given.
    config->boxes = {Box(4, 0, {})};
    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Settle();
    Close();
    config->boxes = {Box(1, 0, {})};
    BoxSystem::GiveBox(BoxType::Normal, BoxSource::Shop);
    Settle();
    // The pool keeps all four cards while this opening uses one.
    ASSERT_EQ(popup->Cards().size(), 4u);
    EXPECT_EQ(popup->RewardCount(), 1);
    // The only card came up with the popup, so the first tap already leads to the summary.
    popup->OnClick(); // the summary
    EXPECT_TRUE(popup->SummaryShown());
    // 120 x 0.03 = 3.6 s is enough for the summary to bring in all four cards, if it went by the
    // pool's size instead of RewardCount().
    world->Step(120, 0.03);
    int active = 0;
    for (const auto& card : popup->Cards()) active += card->gameObject()->activeSelf();
    EXPECT_EQ(active, 1) << "the pool's other cards stay hidden";
    popup->OnClick();
    Settle();
    EXPECT_FALSE(popup->IsVisible());
}

} // namespace
