// The modify page from its packaged template over a real storage file: the star upgrade with its wallet
// checks and its flight, the upgrade button's faces, the page that never stays locked, the part slots,
// installing from the parts list and the part-installation tutorial.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GrayscaleEffect.h"
#include "engine/ui/Image.h"
#include "framework/localization/ILocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/RaceFlow.h"
#include "game/core/UIRequests.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/core/storage/Storage.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PartSystem.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/VisualSystem.h"
#include "game/menus/CardPopup.h"
#include "game/menus/ConfirmPopup.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/ItemCard.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/UIManager.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"
#include "game/progression/ShopWindow.h"
#include "game/race/sound/SoundManager.h"
#include "game/race/tutorial/TutorialSystem.h"
#include "game/showroom/CarPresentation.h"
#include "game/showroom/ModifyWindow.h"
#include "game/showroom/PartDetailCard.h"
#include "game/showroom/PartsPopup.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Game::CarModel;
using Game::CurrencyType;
using Game::ModifyWindow;
using Game::PartType;
using Game::ShopSystem;

// An unusual green that the fixture gives the graphic manager, so an arrow in this colour must
// have taken it from there.
const Engine::Color Healthy{0.1f, 0.9f, 0.2f, 1.0f};

// Position n of each list prices star n+1. For the lists 10/20/30, 100/200/300 and 5/6/7, a car
// with one star pays 20 blueprints, 200 coins and 6 gems for its second. The length of the lists
// sets the maximum, so three entries mean three stars.
Game::CarConfig Car(int id, std::vector<int> bp, std::vector<int> coins, std::vector<int> gems) {
    Game::CarConfig config;
    config.id = id;
    config.type = Game::CarType::Road;
    config.rarity = Game::CarRarity::Rare;
    config.basicPerf = {1.0f, 100, 10, 10};
    config.topPerf = {2.0f, 300, 30, 30};
    config.bpCosts = std::move(bp);
    config.coinCosts = std::move(coins);
    config.gemCosts = std::move(gems);
    return config;
}

// The parts made here share all their numbers and differ in id, type and rarity. One performance
// value is non-zero, so a fitted part moves a single readout.
Game::PartConfig Part(int id, PartType type, Game::PartRarity rarity) {
    Game::PartConfig part;
    part.id = id;
    part.type = type;
    part.rarity = rarity;
    part.basicPerf = {0.0f, 50, 0, 0};
    part.topPerf = {0.0f, 110, 0, 0};
    part.stageExps = {0, 100, 200, 400};
    part.coinCostFactor = 0.5f;
    return part;
}

// Car 0 (in use, 1 of 3 stars, 5 blueprints of 10) and car 1 (locked), each star asking coins and gems;
// an armor and an engine part in the catalogue, none owned. The page, the card popup, the parts list
// and the toast come from their templates.
class ModifyPage : public RaceFlowTesting::RaceFlow {
protected:
    // The two popups are loaded here but the page is not: Make builds it later, after a test has
    // set the stars, blueprints, wallet and prices it should start from.
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        // The texts keep their "{0}" places, and the tests that care about the filled-in result
        // bring a table that fills them.
        localization.translations = {{"NOT_ENOUGH", "Not enough {0}"},
                                     {"BLUEPRINTS", "blueprints"},
                                     {"NOT_ENOUGH_UPGRADE_BP_DESC", "{0} more blueprints"}};
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carSystem.cars = {Car(0, {10, 20, 30}, {100, 200, 300}, {5, 6, 7}),
                                  Car(1, {10, 20}, {100, 200}, {5, 6})};
        config->partSystem.parts = {Part(0, PartType::Armor, Game::PartRarity::Common),
                                    Part(1, PartType::Engine, Game::PartRarity::Common)};
        Game::DefaultGameConfiguration::SetActive(config);
        // The loop gives each car the config id equal to its position. Car 0 is unlocked with one
        // star, car 1 is locked with none, and both hold five blueprints.
        for (int id = 0; id < 2; ++id) {
            auto car = std::make_shared<CarModel>();
            car->configId = id;
            car->unlocked = id == 0;
            car->stars = id == 0 ? 1 : 0;
            car->bpAmount = 5;
            cars.push_back(car);
        }
        Game::CarSystem::SetCars(cars, 0);
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        graphics->healthyColor = Healthy;
        // The sound checks ask the sound manager's instance, so one has to exist before a click
        // can play anything.
        Game::Testing::MakeSoundManager();
        savedTemplates = Game::RaceFlow::CarTemplates;
        Game::RaceFlow::CarTemplates = [] {
            return std::vector<std::shared_ptr<Engine::Prefab>>{
                Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Thunder")};
        };
        player = Engine::GameObject::Create("PlayerCar")->AddComponent<Game::PlayerCar>();
        savedInfo = Game::UIRequests::ShowInfoPopup;
        // Requests for the information popup are collected instead of shown, and the answer true
        // tells the caller that the request was taken. The tests can then read the title and run
        // the buttons' callbacks themselves.
        Game::UIRequests::ShowInfoPopup = [this](Game::PopupRequest request) {
            infos.push_back(std::move(request));
            return true;
        };
        // The handler is kept in a member because TearDown must pass the same one to Remove; it
        // captures this fixture and must not outlive it.
        currencyHandler = [this](CurrencyType type, const std::string& source, int amount) {
            changes.emplace_back(type, source, amount);
        };
        ShopSystem::OnCurrencyChange.Add(currencyHandler);
        // Statuses of other tutorial steps are dropped, so the recorded list can be compared as a
        // whole.
        tutorialHandler = [this](Game::TutorialStep step, const std::string& status) {
            if (step == Game::TutorialStep::InstallPart) statuses.push_back(status);
        };
        Game::TutorialSystem::OnTutorialChange.Add(tutorialHandler);
        cardPopup = Load<Game::CardPopup>("UI/CardPopup");
        partsPopup = Load<Game::PartsPopup>("UI/PartsPopup");
        world->Step();
    }
    // The two handlers go first, so nothing that happens while the objects are destroyed is
    // recorded into the fixture. The hooks and static state follow once the objects are gone, and
    // the base fixture comes last.
    void TearDown() override {
        ShopSystem::OnCurrencyChange.Remove(currencyHandler);
        Game::TutorialSystem::OnTutorialChange.Remove(tutorialHandler);
        for (Engine::Component* c : std::vector<Engine::Component*>{page, cardPopup, partsPopup, graphics, player})
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIRequests::ShowInfoPopup = savedInfo;
        Game::RaceFlow::CarTemplates = savedTemplates;
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        // Parts handed out by Give live in the part system and not in the fixture, so they are
        // cleared here or the next test would start with them owned.
        Game::PartSystem::ResetData();
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path, true); }
    // The page from its template, started and about to show.
    void Make() {
        // The ASSERT macros return from the function they stand in, which is why this helper
        // returns nothing and leaves its result in the page member.
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/Modify");
        ASSERT_TRUE(prefab);
        page = Engine::Instantiate(*prefab)->GetComponent<ModifyWindow>();
        ASSERT_NE(page, nullptr);
        // One frame lets the page start and register itself as the instance, which is checked
        // before it is told that it is about to show. Settings made after this point need a
        // further refresh to be seen.
        world->Step();
        ASSERT_EQ(ModifyWindow::Instance(), page);
        page->InvokeWillShow();
    }
    // Both amounts are set each time, so a test does not depend on a starting balance.
    static void SetWallet(int coins, int gems) {
        ShopSystem::SetCurrency(CurrencyType::Coin, coins);
        ShopSystem::SetCurrency(CurrencyType::Gem, gems);
    }
    // What the wallet holds on disk.
    static std::vector<int> StoredWallet() {
        // The list follows the order of the currency types used here: position 0 holds the coins
        // and position 1 the gems.
        return Tamsol::Storage::Storage::GetProperty<std::vector<int>>(ShopSystem::CurrenciesKey, {},
                                                                        ShopSystem::DataContainerKey)
            ->Value();
    }
    // A sound counts as playing when the manager has a source for it, so this has to be asked soon
    // after the click.
    bool Playing(Game::SoundManager::Sound sound) const {
        return Game::SoundManager::Instance()->GetSfxSource(sound) != nullptr;
    }
    bool Interactable() const { return page->CanvasGroup()->interactable(); }
    // This looks at the object's own switch and not at its parents, so a button can count as shown
    // while the panel around it is hidden. A null reference counts as not shown.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
    // The id doubles as the position in the catalogue, which works because SetUp lists part 0
    // first and part 1 second. Each call gives another copy, so calling it twice with 0 yields two
    // separate armor parts.
    std::shared_ptr<Game::CarPart> Give(int configId) {
        return Game::PartSystem::GivePart(config->partSystem.parts[static_cast<size_t>(configId)],
                                          Game::PartStatusSource::Debug);
    }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::shared_ptr<CarModel>> cars;
    Game::GraphicManager* graphics = nullptr;
    Game::PlayerCar* player = nullptr;
    // Null until Make has run.
    ModifyWindow* page = nullptr;
    Game::CardPopup* cardPopup = nullptr;
    Game::PartsPopup* partsPopup = nullptr;
    Game::Hook<std::vector<std::shared_ptr<Engine::Prefab>>()> savedTemplates;
    Game::Hook<bool(Game::PopupRequest)> savedInfo;
    // The requests in the order they came, with their callbacks still ready to be called.
    std::vector<Game::PopupRequest> infos;
    // Each entry is the currency, the reason and the signed amount, negative for a payment.
    std::vector<std::tuple<CurrencyType, std::string, int>> changes;
    Engine::Event<CurrencyType, const std::string&, int>::Handler currencyHandler;
    std::vector<std::string> statuses;
    Engine::Event<Game::TutorialStep, const std::string&>::Handler tutorialHandler;
};

// ---- the upgrade ----

TEST_F(ModifyPage, EnoughBlueprintsAndCoinsButTooFewGemsOpensTheGemPopupAndTakesNothing) {
    // Twenty blueprints are exactly enough for the second star and 500 coins cover its 200, which
    // leaves the 3 gems against a price of 6 as the one thing missing.
    cars[0]->bpAmount = 20;
    SetWallet(500, 3);
    Make();
    page->OnUpgradeClick();
    // The size is asserted before element 0 is read.
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].titleParameter, "GEMS");
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::NotEnoughCurrencies);
    // The coins would have sufficed, so an unchanged 500 shows that both prices are checked before
    // either is taken.
    EXPECT_EQ(StoredWallet()[0], 500);
    EXPECT_EQ(StoredWallet()[1], 3);
    EXPECT_EQ(cars[0]->stars, 1);
    EXPECT_EQ(cars[0]->bpAmount, 20);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Unavailable));
    // A refused upgrade must not leave the page locked, since no star flight follows that could
    // unlock it.
    EXPECT_TRUE(Interactable());
}

// A table of texts that fills "{0}" and "{1}" with the values, standing in for the service while it lives.
class FormattingTexts final : public Vantrel::Testing::FakeLocalization {
public:
    // An unknown key returns false before any place is filled. A value is put in at every spot
    // where its number stands, so "{0} more blueprints" with the value 15 becomes "15 more
    // blueprints".
    bool TryGetStringFormat(std::string_view key, std::string& value,
                            const std::vector<std::string>& values) override {
        if (!TryGetString(key, value)) return false;
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string place = "{" + std::to_string(i) + "}";
            // The search goes on behind the inserted text and not at its start. A value that
            // itself contains "{0}" would otherwise be found again and again and the loop would
            // not end.
            for (size_t at = value.find(place); at != std::string::npos; at = value.find(place, at + values[i].size()))
                value.replace(at, place.size(), values[i]);
        }
        return true;
    }
};

// The car holds 5 blueprints and its second star needs 20. The wallet covers coins and gems, so
// the blueprints are the only shortage, and it is reported by the card popup while the list of
// information requests stays empty.
TEST_F(ModifyPage, TooFewBlueprintsOpensTheBlueprintCardPopupWithTheMissingCount) {
    SetWallet(500, 50);
    Make();
    {
        // The table lives for the click alone, because the texts are put together at that moment.
        // It copies the fixture's translations and adds the filling of places.
        FormattingTexts texts;
        texts.translations = localization.translations;
        page->OnUpgradeClick();
    }
    // The fixture's own table is set as the service again, as the one from the block no longer
    // exists and the popup still has frames to run.
    Vantrel::CoreSeam::SetService<Vantrel::Localization::ILocalizationService>(&localization);
    world->Step(2);
    EXPECT_TRUE(cardPopup->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::NotEnoughBlueprints);
    EXPECT_EQ(cardPopup->titleLabel->LabelController().NonLocalizedText(), "Not enough blueprints");
    EXPECT_EQ(cardPopup->msgLabel->LabelController().NonLocalizedText(), "15 more blueprints")
        << "20 for the second star, 5 held";
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(StoredWallet()[0], 500);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Unavailable));
}

TEST_F(ModifyPage, AnUpgradePaysCoinsThenGemsAddsAStarAndLocksThePageUntilTheStarHasLanded) {
    // Of 25 blueprints 20 are spent, so the 5 that remain can be told apart from a count that was
    // reset to zero.
    cars[0]->bpAmount = 25;
    SetWallet(500, 50);
    Make();
    // Read before the click, to be compared at the very end with what the label settled on.
    const float speedBefore = page->speedLabel->Value();
    page->OnUpgradeClick();
    // One event for each currency, coins before gems, with the prices of the second star. The
    // wallet follows: 500 - 200 = 300 and 50 - 6 = 44.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_tuple(CurrencyType::Coin, std::string("UpgradeCar"), -200));
    EXPECT_EQ(changes[1], std::make_tuple(CurrencyType::Gem, std::string("UpgradeCar"), -6));
    EXPECT_EQ(StoredWallet()[0], 300);
    EXPECT_EQ(StoredWallet()[1], 44);
    // The cars are read back through storage, so the new star is known to be saved at the click
    // and not at the end of the animation.
    const auto stored = Tamsol::Storage::Storage::GetProperty<std::vector<std::shared_ptr<CarModel>>>(
                            Game::CarSystem::CarModelsKey, {}, Game::CarSystem::DataContainerKey)
                            ->Value();
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0]->stars, 2);
    EXPECT_EQ(stored[0]->bpAmount, 5);
    // The purchase is complete by now; what is still locked is the page, so a second click cannot
    // start another upgrade while the star is under way.
    EXPECT_FALSE(Interactable());
    EXPECT_TRUE(page->animatedStar->enabled());
    EXPECT_FALSE(page->starIcons[1]->enabled()) << "the star is still on its way";

    // The flight's length is not fixed here. The limit of 600 frames, ten seconds, turns a star
    // that does not land into a failed test instead of an endless loop.
    int frames = 0;
    while (page->animatedStar->enabled() && frames < 600) {
        world->Step();
        ++frames;
    }
    ASSERT_LT(frames, 600);
    EXPECT_TRUE(page->starIcons[1]->enabled()) << "landed";
    EXPECT_FALSE(Interactable());
    // Six frames are 0.1 s after the landing, within the delay. With the seven that follow it is
    // 13 frames, just past the 0.2 s at which the page is released.
    world->Step(6); // 0.1 s
    EXPECT_FALSE(Interactable()) << "before 0.2 s";
    world->Step(7);
    EXPECT_TRUE(Interactable()) << "0.2 s after the landing";
    EXPECT_TRUE(page->speedArrow->enabled());
    EXPECT_EQ(page->speedArrow->color(), Healthy);
    EXPECT_TRUE(page->hpArrow->enabled());
    // 62 frames are slightly more than the second for which the arrows stay, leaving room for a
    // frame of rounding.
    world->Step(62);
    EXPECT_FALSE(page->speedArrow->enabled()) << "the arrows stay for 1 s";
    EXPECT_GT(page->speedLabel->Value(), speedBefore);
}

// The page is hidden three frames into the flight and shown again. The star was paid for at the
// click, so it must be there on return although its animation did not finish, and the third star
// must not be.
TEST_F(ModifyPage, HidingThePageWhileTheStarFliesLeavesItInteractableWithTheNewStars) {
    cars[0]->bpAmount = 25;
    SetWallet(500, 50);
    Make();
    page->OnUpgradeClick();
    world->Step(3);
    ASSERT_TRUE(page->Upgrading());
    page->InvokeHidden();
    page->gameObject()->SetActive(false);
    world->Step();
    page->gameObject()->SetActive(true);
    page->InvokeWillShow();
    world->Step(2);
    EXPECT_FALSE(page->Upgrading());
    EXPECT_TRUE(Interactable());
    EXPECT_FALSE(page->animatedStar->enabled());
    EXPECT_TRUE(page->starIcons[1]->enabled());
    EXPECT_FALSE(page->starIcons[2]->enabled());
    // Half a second is longer than the 0.2 s delay after a landing, so a timed call left over from
    // the broken-off flight would have run by now.
    world->Step(30);
    EXPECT_TRUE(Interactable()) << "no late call locks it again";
}

// Unlike the test before, the page gets no hidden event and no frame passes between off and on.
// Being disabled must therefore be enough to end the flight, release the page and show the star.
TEST_F(ModifyPage, SwitchingThePageOffWhileTheStarFliesEndsTheFlight) {
    cars[0]->bpAmount = 25;
    SetWallet(500, 50);
    Make();
    page->OnUpgradeClick();
    world->Step(2);
    page->gameObject()->SetActive(false);
    page->gameObject()->SetActive(true);
    world->Step();
    EXPECT_FALSE(page->Upgrading());
    EXPECT_TRUE(Interactable());
    EXPECT_TRUE(page->starIcons[1]->enabled());
}

// Each row describes the state of car 0 and the parts of the upgrade area that must be on or off
// with it.
struct ButtonCase {
    const char* name;
    int stars;
    bool unlocked;
    // Replaces the coin price of the second star, the one a car with one star would buy.
    int coinCost;
    bool upgradeShown;
    bool maxShown;
    bool barShown;
    bool gemFace; // the price shows the gem sprite and the gem price
    // The page is drawn without colour, as for a car that is not owned yet.
    bool grey;
};

class ModifyButtons : public ModifyPage, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ModifyButtons, TheUpgradeButtonFollowsTheCar) {
    const ButtonCase& c = GetParam();
    // The price is changed in the active configuration before the page is built, so the page reads
    // it on its first refresh. Position 1 belongs to a car with one star.
    config->carSystem.cars[0].coinCosts[1] = c.coinCost;
    cars[0]->stars = c.stars;
    cars[0]->unlocked = c.unlocked;
    Make();
    EXPECT_EQ(Shown(page->upgradeButton), c.upgradeShown);
    EXPECT_EQ(Shown(page->maxButton), c.maxShown);
    EXPECT_EQ(page->progressBar->gameObject()->activeSelf(), c.barShown);
    EXPECT_EQ(page->useGrayScale->enabled(), c.grey);
    // The button's face is looked at only where the button is shown; for a car at its maximum or a
    // locked one its contents do not matter.
    if (c.upgradeShown) {
        EXPECT_EQ(page->upgradeButtonIcon->sprite(), c.gemFace ? page->gemSprite : page->coinSprite);
        // The face shows one price: the 200 coins, or with a coin price of zero the 6 gems of the
        // same star.
        EXPECT_EQ(page->upgradeButtonPrice->LabelController().NonLocalizedText(), c.gemFace ? "6" : "200");
        EXPECT_EQ(page->upgradeButtonImage->sprite(), page->unavailableBtnSprite) << "5 of 20 blueprints";
        EXPECT_EQ(page->blueprints->LabelController().NonLocalizedText(), "5/20");
    }
}

// Three stars equal the length of the cost lists, which makes that row the maximum. The locked car
// has one star as well, so the lock alone makes it differ from the first row.
INSTANTIATE_TEST_SUITE_P(, ModifyButtons, ::testing::Values(
    ButtonCase{"CoinPrice", 1, true, 200, true, false, true, false, false},
    ButtonCase{"ZeroCoinsShowsTheGems", 1, true, 0, true, false, true, true, false},
    ButtonCase{"MaximumStarsShowsOnlyMax", 3, true, 200, false, true, false, false, false},
    ButtonCase{"LockedIsGreyWithoutButtonOrBar", 1, false, 200, false, false, false, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- part slots and the tutorial ----

TEST_F(ModifyPage, AnEmptySlotShowsItsHintOnlyWhileAPartOfItsTypeIsOwned) {
    // With no parts owned the armor slot is there, but neither the hint nor a part card.
    Make();
    EXPECT_TRUE(Shown(page->armorPartSlot));
    EXPECT_FALSE(Shown(page->armorPartTip));
    EXPECT_FALSE(page->armorPartCard->gameObject()->activeSelf());
    Give(0);
    // The page is asked to refresh by hand after the part was given. The engine slot shows that
    // the hint goes by type and not by owning just any part.
    page->UpdateParts();
    EXPECT_TRUE(Shown(page->armorPartTip));
    EXPECT_FALSE(Shown(page->enginePartTip)) << "no engine part owned";
}

TEST_F(ModifyPage, InstallingFromThePartsListFitsThePartOnTheCarAndTheReadoutFollows) {
    // The tutorial is marked as finished first, so that it neither puts tips in the way nor
    // reports a status; the last check relies on this.
    Game::TutorialSystem::FinishTutorial(Game::TutorialStep::InstallPart);
    // Two copies of one part: the first is worn and the second will take its place. As their
    // figures are equal, the swap must show in the installed flags and the events, not in the
    // numbers.
    const auto first = Give(0);
    const auto second = Give(0);
    Game::PartSystem::InstallPart(first);
    // The player car needs its body before the part is installed, because the part is fitted to
    // that body's attachments.
    player->SetCurrentBody();
    Make();
    ASSERT_TRUE(page->armorPartCard->gameObject()->activeSelf());
    std::vector<Game::PartStatusSource> sources;
    // The handler writes to a local list, so it is removed right after the click and well before
    // the list goes out of scope.
    Engine::Event<const Game::CarPart&, Game::PartStatusSource>::Handler handler =
        [&sources](const Game::CarPart&, Game::PartStatusSource source) { sources.push_back(source); };
    Game::PartSystem::OnPartStatusChange.Add(handler);
    page->OnArmorSlotClick();
    world->Step(2);
    ASSERT_TRUE(partsPopup->IsVisible());
    Game::PartDetailCard* card = nullptr;
    // Inactive cards are passed over, and the match is on the part object itself; the two armor
    // parts share a config and could not be told apart by id.
    for (const auto& made : partsPopup->Cards())
        if (made && made->gameObject()->activeSelf() && made->Part() == second) card = made.get();
    ASSERT_NE(card, nullptr);
    const float hpBefore = page->hpLabel->Value();
    card->OnInstallClick();
    Game::PartSystem::OnPartStatusChange.Remove(handler);
    // The old part has to come off before the new one goes on. The reverse order would leave both
    // installed in one slot for a moment, or take the new one off again.
    EXPECT_EQ(sources, (std::vector<Game::PartStatusSource>{Game::PartStatusSource::Uninstall,
                                                             Game::PartStatusSource::Install}));
    world->Step(2);
    EXPECT_FALSE(partsPopup->IsVisible());
    EXPECT_TRUE(second->installed);
    EXPECT_FALSE(first->installed);
    Game::Body* body = player->CurrentBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->attachments);
    EXPECT_NE(body->attachments->armor.ActiveItem(), nullptr);
    // A part just handed out has gained no experience, so it is at stage 0.
    EXPECT_EQ(body->attachments->GetPartStage(PartType::Armor), 0);
    // The readout is refreshed by a delayed call that is looked up by its name, so renaming the
    // method means changing this text too. After 12 more frames it must have run and not be
    // waiting again.
    EXPECT_TRUE(page->IsInvoking("PartChangeCallback"));
    world->Step(12); // 0.2 s
    EXPECT_FALSE(page->IsInvoking("PartChangeCallback"));
    EXPECT_EQ(page->hpLabel->Value(), hpBefore) << "the same armor at the same stage";
    EXPECT_TRUE(statuses.empty()) << "no tutorial once finished";
}

// Owning an armor part while the step is unfinished is what starts the tutorial as the page shows.
// The test then goes the player's way: slot, install button on the card, and the OK under the
// readout, with the matching tip checked at each stop.
TEST_F(ModifyPage, TheInstallTutorialReportsEachStatusOnceInOrderAndIsStored) {
    Give(0);
    Make();
    EXPECT_TRUE(page->partTutorialTip->Active());
    page->OnArmorSlotClick();
    world->Step(2);
    ASSERT_TRUE(partsPopup->IsVisible());
    ASSERT_FALSE(partsPopup->Cards().empty());
    Game::PartDetailCard* card = partsPopup->Cards()[0].get();
    EXPECT_TRUE(Shown(card->installTutorialTip));
    card->OnInstallClick();
    world->Step(2);
    EXPECT_TRUE(page->hpTutorialTip->Active());
    page->OnHpTutorialOkClick();
    // The whole list is compared, so a status that is repeated, missing or out of order fails.
    EXPECT_EQ(statuses, (std::vector<std::string>{"start", "choose_part", "install_part", "hp", "pass"}));
    EXPECT_TRUE(Game::TutorialSystem::CheckFinished(Game::TutorialStep::InstallPart));
    const auto stored = Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(
                            Game::TutorialSystem::FinishedTutorialsKey, {}, Game::TutorialSystem::DataContainerKey)
                            ->Value();
    // Finished steps are stored by name, so the stored text is tied to the name of the step.
    EXPECT_NE(std::find(stored.begin(), stored.end(), "InstallPart"), stored.end());
    // Showing the page again would be the moment for a new start; the count staying at five shows
    // that the finished mark is respected.
    page->InvokeWillShow();
    EXPECT_EQ(statuses.size(), 5u) << "a finished step starts no more";
}

// The locked car 1 can be looked at though it is not in use. Showing it clears its "new" mark and
// puts its model on the player car, and hiding the page must hand the choice back to car 0.
TEST_F(ModifyPage, ShowCarOpensThePageOnThatCarAndHidingFallsBackToTheCarInUse) {
    Make();
    cars[1]->newAvailable = true;
    ModifyWindow::ShowCar(cars[1]);
    EXPECT_EQ(ModifyWindow::ShownCar(), cars[1]);
    EXPECT_FALSE(cars[1]->newAvailable);
    EXPECT_EQ(player->ModelId(), 1);
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::Modify);
    page->InvokeWillShow();
    EXPECT_EQ(page->nameLabel->LabelController().LocalizedStringKey(), "CAR_1");
    EXPECT_TRUE(page->useGrayScale->enabled());
    page->InvokeHidden();
    EXPECT_EQ(ModifyWindow::ShownCar(), cars[0]);
}

// ---- looks ----

using Game::VisualPart;
using Game::VisualSystem;
using Game::VisualType;

// Both cars wear the Thunder body (8 body colours, 3 decals, 3 rims, 6 rim colours); the factory looks
// wear entry 0 of every list, which is therefore unlocked. Rim 2 of car 0 has its own price row, every
// other look its type's row. The garage stage, the information and the confirmation popup are there.
class ModifyLooks : public ModifyPage {
protected:
    // The page's fixture is set up first, and its active configuration is then extended through
    // the shared pointer. All prices are in place before a test builds the page in Open.
    void SetUp() override {
        ModifyPage::SetUp();
        // The hook is replaced a second time, now with a template for each of the two cars. It is
        // not saved again, since the base fixture holds the original and puts it back.
        Game::RaceFlow::CarTemplates = [] {
            const auto thunder = Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Thunder");
            return std::vector<std::shared_ptr<Engine::Prefab>>{thunder, thunder};
        };
        Game::VisualSystem& looks = config->visualSystem;
        looks.defaultProfiles.resize(2);
        looks.defaultProfiles[1].carId = 1;
        // A row gives type, car, look and gems, and -1 stands for any car or any look. Rim 2 of
        // car 0 thus costs 60 and its rim 1 costs the general 40.
        looks.prices = {{VisualType::Rims, 0, 2, 60},      {VisualType::BodyColor, -1, -1, 20},
                        {VisualType::Decal, -1, -1, 30},  {VisualType::Rims, -1, -1, 40},
                        {VisualType::RimsColor, -1, -1, 25}};
        // This is also the order in which the page lists its looks: body colours, decals, rims,
        // rim colours.
        looks.validTypes = {VisualType::BodyColor, VisualType::Decal, VisualType::Rims, VisualType::RimsColor};
        looks.unlockAllGems = 300;
        // Used in the texts as a hex tag: 1.0, 0.2 and 0.0 become FF, 33 and 00, as 0.2 of 255 is
        // 51. The expected "#FF3300" further down depends on this value.
        graphics->warningColor = {1.0f, 0.2f, 0.0f, 1.0f};
        localization.translations["UNLOCK_CUSTOMIZATIONS_DESC"] = "Unlock these:";
        localization.translations["UNLOCK_ALL_CUSTOMIZATIONS_DESC"] = "Unlock all:";
        localization.translations["RIMS"] = "Rims";
        localization.translations["RIMS_COLOR"] = "Rim colour";
        player->SetCurrentBody();
        stage = Engine::GameObject::Create("Stage")->AddComponent<Game::CarPresentation>();
        infoPopup = Load<Game::InfoPopup>("UI/InfoPopup");
        confirmPopup = Load<Game::ConfirmPopup>("UI/ConfirmPopup");
        savedConfirm = Game::UIRequests::ShowConfirmPopup;
        world->Step();
    }
    // The preview ends while the player car that wears it still exists. The base fixture comes
    // last; its frame also completes the destruction asked for here.
    void TearDown() override {
        VisualSystem::ResetPreview();
        for (Engine::Component* c : std::vector<Engine::Component*>{stage, infoPopup, confirmPopup})
            if (c) Engine::Object::Destroy(c->gameObject());
        Game::UIRequests::ShowConfirmPopup = savedConfirm;
        ModifyPage::TearDown();
    }
    // The page in a looks category.
    void Open(ModifyWindow::Category category) {
        // The modify page is made the current interface before it is built, so the tests can check
        // whether leaving it really moved on or came back. Its category is chosen last, once the
        // page has its car.
        Game::UIManager::ShowInterface(Game::InterfaceType::Modify, false);
        Make();
        page->SwitchCategory(static_cast<int>(category));
    }
    // The card is found by type, car and look, and then goes through the page's own click handler.
    // A failure names the type and the look, as the line reported is the same for every call.
    void Tap(VisualType type, int index, int car = 0) {
        Game::ItemCard* card = page->CardOf(VisualPart{type, car, index});
        ASSERT_NE(card, nullptr) << static_cast<int>(type) << " " << index;
        page->OnVisualCardClick(card);
    }
    // The look the player car wears now.
    Game::VisualProfile Worn() const {
        // This reads what is on the car, which during a preview differs from the stored profile.
        // Without a customizer a default profile is returned, so null is not followed.
        Game::CarCustomizer* customizer = VisualSystem::Customizer();
        return customizer ? customizer->Profile() : Game::VisualProfile{};
    }
    // The ids come from storage and not from the system's working list, so a look counts as bought
    // here once it has been saved.
    static std::vector<std::string> StoredIds() {
        return Tamsol::Storage::Storage::GetProperty<std::vector<std::string>>(
                   VisualSystem::UnlockedVisualIdsKey, {}, VisualSystem::DataContainerKey)
            ->Value();
    }
    static bool Has(const std::vector<std::string>& ids, const std::string& id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    // Two frames pass before the popup is looked at, which gives it time to open. The same wait
    // makes a "not asked" answer meaningful, and it is why the method is not const.
    bool Asked() {
        world->Step(2);
        return confirmPopup->IsVisible();
    }

    Game::CarPresentation* stage = nullptr;
    Game::InfoPopup* infoPopup = nullptr;
    Game::ConfirmPopup* confirmPopup = nullptr;
    Game::Hook<bool(Game::PopupRequest)> savedConfirm;
};

// The list spans all categories whichever is open: 8 + 3 + 3 + 6 = 20. The decals therefore begin
// at position 8 and the rims at 11. The category decides which groups are visible, here the rims
// and their colours.
TEST_F(ModifyLooks, TheCardsHoldEveryOfferedLookOfTheCarInItsCategory) {
    Open(ModifyWindow::Category::Rims);
    ASSERT_EQ(page->VisualParts().size(), 20u) << "8 colours, 3 decals, 3 rims, 6 rim colours";
    EXPECT_EQ(page->VisualParts()[0], (VisualPart{VisualType::BodyColor, 0, 0}));
    EXPECT_EQ(page->VisualParts()[8], (VisualPart{VisualType::Decal, 0, 0}));
    EXPECT_EQ(page->VisualParts()[11], (VisualPart{VisualType::Rims, 0, 0}));
    EXPECT_TRUE(page->rimsCategory->gameObject()->activeSelf());
    EXPECT_TRUE(page->rimsColorCategory->gameObject()->activeSelf());
    EXPECT_FALSE(page->colorCategory->gameObject()->activeSelf()) << "Paints only";
    EXPECT_FALSE(page->upgradePanel->activeSelf());
    EXPECT_EQ(page->rimsCategory->content->transform()->childCount(), 3);
    EXPECT_TRUE(page->SelectedParts().empty());
}

// The selection holds one look of each type. Rim 2 pushes rim 1 out, as both cannot be worn, while
// a rim colour is another type and joins it.
TEST_F(ModifyLooks, ASecondLockedRimReplacesTheFirstAndALockedRimColourAddsASecondItem) {
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 1);
    Tap(VisualType::Rims, 2);
    EXPECT_EQ(page->SelectedParts(), (std::vector<VisualPart>{{VisualType::Rims, 0, 2}}));
    Tap(VisualType::RimsColor, 3);
    EXPECT_EQ(page->SelectedParts(),
              (std::vector<VisualPart>{{VisualType::Rims, 0, 2}, {VisualType::RimsColor, 0, 3}}));
    EXPECT_EQ(page->GetSelectedVisualPrice(), 85) << "its own 60 and the rim colours' 25";
    EXPECT_EQ(page->unlockVisualPrice->LabelController().NonLocalizedText(), "85");
    EXPECT_TRUE(Shown(page->unlockVisualBtn));
    EXPECT_TRUE(Shown(page->unlockAllVisualsBtn));
    EXPECT_EQ(Worn().rimIndex, 2) << "previewed";
    EXPECT_EQ(Worn().rimColorIndex, 3);
    // The stored profile still has the factory rim, so a preview alone must not change what the
    // car will wear later.
    EXPECT_EQ(VisualSystem::GetProfile(0)->rimIndex, 0) << "not stored";
}

TEST_F(ModifyLooks, BuyingTheSelectionWithEnoughGemsUnlocksAndInstallsBothAndEndsThePreview) {
    // The selection costs 60 + 25 = 85, which leaves 15 of the 100 gems.
    SetWallet(0, 100);
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    Tap(VisualType::RimsColor, 3);
    // The click only opens the question with the list of looks; the gems are taken when its OK is
    // pressed.
    page->OnUnlockSelectedVisualsClick();
    world->Step(2);
    ASSERT_TRUE(infoPopup->IsVisible());
    EXPECT_NE(infoPopup->msgLabel->LabelController().NonLocalizedText().find("Rims x1"), std::string::npos);
    EXPECT_TRUE(infoPopup->msgLabel->supportRichText()) << "the warning colour's tag is styled";
    infoPopup->OnOkClick();
    ASSERT_FALSE(changes.empty());
    // The last change is looked at, since setting the wallet may have reported changes as well.
    // Both looks are paid for in one sum.
    EXPECT_EQ(changes.back(), std::make_tuple(CurrencyType::Gem, std::string("Customize"), -85));
    EXPECT_EQ(StoredWallet()[1], 15);
    const auto ids = StoredIds();
    // An id is made of the car, the number of the type and the look: rims are type 6 and rim
    // colours type 7, so rim 2 of car 0 is "Car0_6_2".
    EXPECT_TRUE(Has(ids, "Car0_6_2"));
    EXPECT_TRUE(Has(ids, "Car0_7_3"));
    const auto profiles = Tamsol::Storage::Storage::GetProperty<std::vector<std::shared_ptr<Game::VisualProfile>>>(
                              VisualSystem::VisualProfilesKey, {}, VisualSystem::DataContainerKey)
                              ->Value();
    ASSERT_FALSE(profiles.empty());
    EXPECT_EQ(profiles[0]->rimIndex, 2);
    EXPECT_EQ(profiles[0]->rimColorIndex, 3);
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr);
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Install));
    EXPECT_FALSE(Shown(page->unlockVisualBtn));
    // The popup is shared, so rich text switched on for the styled list has to be switched off
    // with the next message, or a name in it could act as markup.
    infoPopup->Show("Title", "<b>Ana</b>", nullptr, nullptr, true);
    EXPECT_FALSE(infoPopup->msgLabel->supportRichText()) << "the next message is plain again";
}

// The purchase callback is called directly, without the question before it. Ten gems against 85
// must change nothing: wallet, selection and preview all stay, so the player can still decide.
TEST_F(ModifyLooks, TooFewGemsKeepTheSelectionAndPreviewUntilTheShopIsOpened) {
    SetWallet(0, 10);
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    Tap(VisualType::RimsColor, 3);
    page->UnlockSelectedVisualsCallback();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0].titleParameter, "GEMS");
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::NotEnoughCurrencies);
    EXPECT_EQ(StoredWallet()[1], 10);
    EXPECT_EQ(page->SelectedParts().size(), 2u);
    EXPECT_EQ(Worn().rimIndex, 2);
    EXPECT_FALSE(Has(StoredIds(), "Car0_6_2"));
    // The callback is asserted to be set before it is called. Running it stands for going to the
    // shop, and that is the point where the selection and the preview are given up.
    ASSERT_TRUE(infos[0].onOk);
    infos[0].onOk();
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr);
    EXPECT_EQ(Worn().rimIndex, 0);
}

// Colour 3 is unlocked beforehand but not worn, so there is nothing to buy: the tap stores it in
// the profile straight away and no price button appears.
TEST_F(ModifyLooks, AnUnlockedColourNotWornIsInstalledAtOnceAndSelectsNothing) {
    VisualSystem::UnlockPart({VisualType::BodyColor, 0, 3});
    Open(ModifyWindow::Category::Paints);
    Tap(VisualType::BodyColor, 3);
    EXPECT_EQ(VisualSystem::GetProfile(0)->bodyColorIndex, 3);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Install));
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_FALSE(Shown(page->unlockVisualBtn));
}

TEST_F(ModifyLooks, ALockedLookWithoutAPriceIsShownButNotSelected) {
    // The body colour keeps its row and the decals lose theirs, so a locked decal has no price to
    // ask for.
    config->visualSystem.prices = {{VisualType::BodyColor, -1, -1, 20}};
    Open(ModifyWindow::Category::Paints);
    // The capture starts before the tap, so that the warning about the missing price falls within
    // it.
    Engine::Testing::LogCapture log;
    Tap(VisualType::Decal, 1);
    EXPECT_EQ(Worn().decalIndex, 1) << "previewed";
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(page->GetSelectedVisualPrice(), 0);
    EXPECT_FALSE(log.Warnings().empty());
}

// The tapped colour is not the one worn, so both buttons would have reason to appear if the car
// were not fully unlocked.
TEST_F(ModifyLooks, ACarWithEveryLookUnlockedShowsNeitherUnlockButton) {
    VisualSystem::UnlockAll(0);
    Open(ModifyWindow::Category::Paints);
    Tap(VisualType::BodyColor, 5);
    EXPECT_FALSE(Shown(page->unlockVisualBtn));
    EXPECT_FALSE(Shown(page->unlockAllVisualsBtn));
}

TEST_F(ModifyLooks, TheUnlockAllTextListsOnlyTheTypesWithLockedLooksAndTheirCounts) {
    // Every look unlocked but the three rims.
    std::vector<std::string>& ids = VisualSystem::UnlockedVisualIds();
    // Eight is the length of the longest list, the body colours. For decals and rim colours the
    // loop adds some ids beyond their 3 and 6 looks, which belong to no card and so do not affect
    // the counts.
    for (VisualType type : {VisualType::BodyColor, VisualType::Decal, VisualType::RimsColor})
        for (int index = 0; index < 8; ++index) ids.push_back(VisualPart{type, 0, index}.Id());
    // The factory rim is unlocked from the start. Without taking it out the text would say "Rims
    // x2".
    std::erase(ids, std::string("Car0_6_0"));
    Open(ModifyWindow::Category::Rims);
    // The text is compared in full: heading, colour tag, then one line for each type that still
    // has locked looks. The selected list after the tap has the same form but counts the one
    // chosen rim.
    EXPECT_EQ(page->GetUnlockAllDesc(), "Unlock all:\n<color=#FF3300>\nRims x3</color>");
    Tap(VisualType::Rims, 1);
    EXPECT_EQ(page->GetUnlockSelectedDesc(), "Unlock these:\n<color=#FF3300>\nRims x1</color>");
}

TEST_F(ModifyLooks, UnlockingEveryLookStoresTheCarOnceAndInstallsTheSelection) {
    SetWallet(0, 1000);
    Open(ModifyWindow::Category::Rims);
    EXPECT_EQ(page->unlockAllVisualsPrice->LabelController().NonLocalizedText(), "300");
    Tap(VisualType::Rims, 2);
    page->OnUnlockAllVisualsClick();
    world->Step(2);
    ASSERT_TRUE(infoPopup->IsVisible());
    infoPopup->OnOkClick();
    // The callback is run once more by hand after the OK. If a car already unlocked were added
    // again, the stored list would read 0, 0 and the comparison would fail.
    page->UnlockAllVisualsCallback();
    EXPECT_EQ(Tamsol::Storage::Storage::GetProperty<std::vector<int>>(VisualSystem::AllVisualsUnlockedCarsKey, {},
                                                                      VisualSystem::DataContainerKey)
                  ->Value(),
              (std::vector<int>{0}));
    EXPECT_EQ(StoredWallet()[1], 400);
    // Rim 2 was only selected, not bought by itself; unlocking everything also puts the selected
    // look on the car and empties the selection.
    EXPECT_EQ(VisualSystem::GetProfile(0)->rimIndex, 2);
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_FALSE(Shown(page->unlockAllVisualsBtn));
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Install));
}

// The categories are passed as numbers: 0 is the upgrade page, 1 the paints and 2 the rims. Each
// looks category holds the car at its own angle, and an infinite angle means that it is not held.
TEST_F(ModifyLooks, ThePaintsAndRimsCategoriesTurnTheCarAndUpgradeFreesIt) {
    Make();
    page->SwitchCategory(1);
    EXPECT_FLOAT_EQ(stage->HeldAngle(), -36.0f);
    page->SwitchCategory(2);
    EXPECT_FLOAT_EQ(stage->HeldAngle(), 125.0f);
    page->SwitchCategory(0);
    EXPECT_TRUE(std::isinf(stage->HeldAngle()));
    EXPECT_TRUE(page->upgradePanel->activeSelf());
    EXPECT_FALSE(page->rimsCategory->gameObject()->activeSelf());
}

// The page is told that it will hide while a locked rim is still selected. It must make itself the
// current interface again and ask, and cancelling drops the rim and brings back the factory one.
TEST_F(ModifyLooks, SlidingAwayWithASelectionBringsThePageBackAndCancelShowsTheStoredLook) {
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    page->InvokeWillHide();
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::Modify);
    ASSERT_TRUE(Asked());
    EXPECT_NE(confirmPopup->msgLabel->LabelController().NonLocalizedText().find("Rims x1"), std::string::npos);
    confirmPopup->OnCancelClick();
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(Worn().rimIndex, 0);
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr);
}

// One way of leaving the page. The same three tests run for each, so all ways must treat an open
// selection alike.
struct LeaveCase {
    const char* name;
    void (*leave)(ModifyWindow& page); // a plain function: GCC's sanitised -O2 misreads member pointers here
};

class ModifyLeaving : public ModifyLooks, public ::testing::WithParamInterface<LeaveCase> {};

// Rim 2 is locked and so becomes selected, which is what makes leaving ask at all. Cancelling
// clears the selection and returns the car to its stored rim 0.
TEST_P(ModifyLeaving, ASelectionAsksFirstAndCancelClearsIt) {
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    GetParam().leave(*page);
    ASSERT_TRUE(Asked());
    confirmPopup->OnCancelClick();
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(Worn().rimIndex, 0);
}

// The rim costs its own 60, so 40 of the 100 gems remain. After buying, the page stays current and
// does not carry on with the leaving that raised the question.
TEST_P(ModifyLeaving, AcceptingBuysTheSelectionAndStaysOnThePage) {
    SetWallet(0, 100);
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    GetParam().leave(*page);
    ASSERT_TRUE(Asked());
    confirmPopup->OnOkClick();
    EXPECT_TRUE(Has(StoredIds(), "Car0_6_2"));
    EXPECT_EQ(VisualSystem::GetProfile(0)->rimIndex, 2);
    EXPECT_EQ(StoredWallet()[1], 40);
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::Modify);
}

TEST_P(ModifyLeaving, WithNothingSelectedItLeavesAtOnce) {
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 0); // unlocked and worn: previewed, nothing selected
    // Leaving without a selection still has to end the preview the tap began, even though no
    // question is asked.
    GetParam().leave(*page);
    EXPECT_FALSE(Asked());
    EXPECT_EQ(VisualSystem::PreviewProfile(), nullptr) << "the preview ended";
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in the row. A
// new way of leaving needs just one more line here.
INSTANTIATE_TEST_SUITE_P(, ModifyLeaving, ::testing::Values(
    LeaveCase{"Slide", [](ModifyWindow& page) { page.OnWillHide(); }},
    LeaveCase{"Back", [](ModifyWindow& page) { page.OnBackClick(); }},
    LeaveCase{"CheckLeaving", [](ModifyWindow& page) { page.CheckLeaving(); }}),
    [](const auto& param) { return std::string(param.param.name); });

// Putting the car in use is guarded like leaving the page, so a look that was tried on but not
// bought is not carried along.
TEST_F(ModifyLooks, UseWithASelectionAsksAndCancelClearsIt) {
    Open(ModifyWindow::Category::Rims);
    Tap(VisualType::Rims, 2);
    page->OnUseClick();
    ASSERT_TRUE(Asked());
    confirmPopup->OnCancelClick();
    EXPECT_TRUE(page->SelectedParts().empty());
    EXPECT_EQ(Worn().rimIndex, 0);
}

// Two cases are covered: the car changes while a looks category is open, and while the upgrade
// page is open. In both the visible cards must belong to the new car.
TEST_F(ModifyLooks, TheCardsFollowTheCarShown) {
    Open(ModifyWindow::Category::Paints);
    ASSERT_FALSE(page->VisualCards().empty());
    ModifyWindow::ShowCar(cars[1]);
    for (const auto& card : page->VisualCards()) {
        // Inactive cards are left out, as one no longer in use may still hold the look it showed
        // before.
        if (card && card->gameObject()->activeSelf()) {
            EXPECT_EQ(card->Visual()->carId, 1);
        }
    }
    // Car 0 is chosen while no looks are shown, so its cards have to be brought up to date by the
    // time the rims category opens.
    page->SwitchCategory(0);
    ModifyWindow::ShowCar(cars[0]);
    page->InvokeWillShow();
    page->SwitchCategory(2);
    for (const auto& card : page->VisualCards()) {
        if (card && card->gameObject()->activeSelf()) {
            EXPECT_EQ(card->Visual()->carId, 0);
        }
    }
}

} // namespace
