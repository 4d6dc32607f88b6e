// The car lists from their packaged templates, over a real storage file: the car list window (class
// sections, the sort switch, the performance comparison, selection and use), the cars popup and its
// detail cards, and the car strip.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/AlphaAnim.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/menus/NumberAnimator.h"
#include "game/garage/CarConfig.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/menus/CardPopup.h"
#include "game/menus/CarCard.h"
#include "game/menus/ItemCard.h"
#include "game/menus/UIManager.h"
#include "game/progression/ShopWindow.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/CarDetailCard.h"
#include "game/showroom/CarPreview.h"
#include "game/showroom/CarSelection.h"
#include "game/showroom/CarsPopup.h"
#include "game/showroom/CarsWindow.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::CarModel;
using Game::CarsWindow;
using Game::CarType;
using Game::ItemCard;

// Each test colour differs from the others, so a label's colour tells whether the comparison took
// the graphics manager's healthy colour, its danger colour or neither. White is what the labels
// carry when nothing is compared.
const Engine::Color Healthy{0.1f, 0.9f, 0.2f, 1.0f};
const Engine::Color Danger{0.9f, 0.1f, 0.1f, 1.0f};
const Engine::Color White{1, 1, 1, 1};

std::string KeyOf(const Vantrel::UI::Label* label) {
    return label ? label->LabelController().LocalizedStringKey() : "<none>";
}

// Basic and top performance are the same, so the figures a test expects are the ones passed in,
// whatever the car's stars: car 0 has three and still shows 200 hp. Speed is shown a hundredfold,
// 1.2 as 120.
Game::CarConfig Config(int id, CarType type, Game::CarRarity rarity, float speed, int hp, int melee, int ranged) {
    Game::CarConfig config;
    config.id = id;
    config.type = type;
    config.rarity = rarity;
    config.basicPerf = {speed, hp, melee, ranged};
    config.topPerf = config.basicPerf;
    return config;
}

// Cars 0 (road, common, 3 stars, in use), 1 (road, rare, faster with less hp), 2 (super, locked) and
// 3 (sports); no industry car.
class CarLists : public RaceFlowTesting::RaceFlow {
protected:
    // The configuration is made active before the cars are handed to the car system, and the
    // graphics manager, sound manager and player car stand before a test loads its window. The
    // final step gives the new components a frame to start.
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carSystem.cars = {Config(0, CarType::Road, Game::CarRarity::Common, 1.0f, 200, 10, 5),
                                  Config(1, CarType::Road, Game::CarRarity::Rare, 1.2f, 150, 20, 5),
                                  Config(2, CarType::Super, Game::CarRarity::Epic, 2.0f, 400, 40, 40),
                                  Config(3, CarType::Sports, Game::CarRarity::Common, 1.1f, 180, 10, 8)};
        Game::DefaultGameConfiguration::SetActive(config);
        for (int id = 0; id < 4; ++id) {
            auto car = std::make_shared<CarModel>();
            car->configId = id;
            car->unlocked = id != 2;
            car->stars = id == 0 ? 3 : 0;
            cars.push_back(car);
        }
        Game::CarSystem::SetCars(cars, 0);
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        graphics->healthyColor = Healthy;
        graphics->dangerColor = Danger;
        Game::Testing::MakeSoundManager();
        player = Engine::GameObject::Create("PlayerCar")->AddComponent<Game::PlayerCar>();
        world->Step();
    }
    // The objects go first and get a frame to leave the world. Then the interface and car state is
    // cleared, much of which is static and would otherwise carry over into the next test. The base
    // class comes last, because the step still needs its world.
    void TearDown() override {
        for (Engine::Component* c : std::vector<Engine::Component*>{window, popup, cardPopup, graphics, player})
            if (c) Engine::Object::Destroy(c->gameObject());
        world->Step();
        ui.windows.clear();
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path, true); }
    // The window gets a frame between loading and Show(), then three more to come up, so the tests
    // start from a visible, filled window.
    void OpenWindow() {
        window = Load<CarsWindow>("UI/Cars");
        ASSERT_NE(window, nullptr);
        world->Step();
        window->Show();
        world->Step(3);
        ASSERT_TRUE(window->IsVisible());
    }
    // The cars of a section's cards, in order, active ones only.
    std::vector<int> Section(Game::CardCategory* category) const {
        std::vector<int> ids;
        Engine::Transform* content = category->content->transform();
        for (int i = 0; i < content->childCount(); ++i) {
            Engine::GameObject* child = content->GetChild(i)->gameObject();
            if (!child->activeSelf()) continue;
            if (auto* card = child->GetComponent<ItemCard>(); card && card->Car())
                ids.push_back(card->Car()->configId);
        }
        return ids;
    }
    // The card is looked up by the car model anew on each call, so it is the right one after a
    // sort as well. The id doubles as the index in cars, and the car must have a card, because the
    // callers go straight through the pointer.
    ItemCard* Card(int id) const { return window->CardOf(cars[id].get()); }
    bool ActiveIcon(int id) const { return Card(id)->GetCarCard()->activeIcon->enabled(); }
    bool Playing(Game::SoundManager::Sound sound) const {
        return Game::SoundManager::Instance()->GetSfxSource(sound) != nullptr;
    }
    static Engine::Color TextColour(const Engine::Ref<Game::NumberAnimator>& label) { return label->Text()->color(); }

    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::shared_ptr<CarModel>> cars;
    Game::GraphicManager* graphics = nullptr;
    Game::PlayerCar* player = nullptr;
    CarsWindow* window = nullptr;
    Game::CarsPopup* popup = nullptr;
    Game::CardPopup* cardPopup = nullptr;
};

// Car 0 stands before car 1 because the window opens sorted by stars, three against none. A
// section with no card is hidden as a whole, and the locked car 2 is still listed.
TEST_F(CarLists, TheCarsSitInTheirClassSectionsAndAClassWithoutCarsIsHidden) {
    OpenWindow();
    EXPECT_EQ(Section(window->roadCategory.get()), (std::vector<int>{0, 1}));
    EXPECT_EQ(Section(window->sportsCategory.get()), (std::vector<int>{3}));
    EXPECT_EQ(Section(window->superCategory.get()), (std::vector<int>{2}));
    EXPECT_TRUE(Section(window->industryCategory.get()).empty());
    EXPECT_TRUE(window->roadCategory->gameObject()->activeSelf());
    EXPECT_FALSE(window->industryCategory->gameObject()->activeSelf());
    EXPECT_TRUE(ActiveIcon(0));
    EXPECT_FALSE(ActiveIcon(1));
    // All four numbers of the car in use from the first show.
    EXPECT_EQ(window->speedLabel->Value(), 100.0f);
    EXPECT_EQ(window->hpLabel->Value(), 200.0f);
    EXPECT_EQ(window->meleeLabel->Value(), 10.0f);
    EXPECT_EQ(window->rangedLabel->Value(), 5.0f);
}

TEST_F(CarLists, ACarOfAClassWithoutASectionIsLeftOutWithOneError) {
    config->carSystem.cars[3].type = CarType::Any;
    Engine::Testing::LogCapture log;
    OpenWindow();
    // A second fill meets the same car again; the count of one below holds only if the error is
    // not repeated.
    window->UpdateCars();
    EXPECT_EQ(window->CardOf(cars[3].get()), nullptr);
    int reported = 0;
    for (const std::string& error : log.Errors()) reported += error.find("no section for class") != std::string::npos;
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Section(window->roadCategory.get()), (std::vector<int>{0, 1}));
}

// The two orders are chosen to be opposites: car 0 leads by stars, three to none, and car 1 leads
// by rarity, rare before common. A second click returns to the first order and key.
TEST_F(CarLists, TheSortSwitchTogglesItsKeyAndReordersTheCards) {
    OpenWindow();
    EXPECT_EQ(Section(window->roadCategory.get()), (std::vector<int>{0, 1})) << "by stars";
    window->OnSortTypeClick();
    EXPECT_EQ(KeyOf(window->sortLabel.get()), "SORT_TYPE_1");
    EXPECT_EQ(window->CurrentSortType(), CarsWindow::SortType::Rarity);
    EXPECT_EQ(Section(window->roadCategory.get()), (std::vector<int>{1, 0})) << "by rarity";
    window->OnSortTypeClick();
    EXPECT_EQ(KeyOf(window->sortLabel.get()), "SORT_TYPE_0");
    EXPECT_EQ(Section(window->roadCategory.get()), (std::vector<int>{0, 1}));
}

// Car 1 is measured against car 0, the car in use: speed 1.2 to 1.0 and melee 20 to 10 are better,
// hp 150 to 200 is worse, and ranged 5 to 5 is equal, which leaves its label white and its arrow
// off.
TEST_F(CarLists, AClickComparesThePerformanceUntilOneSecondAfterTheLastClick) {
    OpenWindow();
    Card(1)->Click();
    EXPECT_EQ(window->SelectedCar(), cars[1]);
    EXPECT_EQ(TextColour(window->speedLabel), Healthy);
    EXPECT_EQ(window->speedArrow->color(), Healthy);
    EXPECT_TRUE(window->speedArrow->enabled());
    EXPECT_EQ(window->speedArrow->transform()->localRotation(), Engine::Quaternion::identity()) << "pointing up";
    EXPECT_EQ(TextColour(window->hpLabel), Danger);
    EXPECT_TRUE(window->hpArrow->enabled());
    EXPECT_NEAR(window->hpArrow->transform()->localEulerAngles().z, 180.0f, 0.01f) << "pointing down";
    EXPECT_EQ(TextColour(window->meleeLabel), Healthy);
    EXPECT_FALSE(window->rangedArrow->enabled()) << "equal ranged attack";
    EXPECT_EQ(TextColour(window->rangedLabel), White);
    EXPECT_EQ(window->speedLabel->Value(), 120.0f);
    EXPECT_EQ(window->hpLabel->Value(), 150.0f);
    EXPECT_TRUE(ActiveIcon(1));
    EXPECT_FALSE(ActiveIcon(0));
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Counter));

    world->Step(36); // 0.6 s
    // Car 3 is also faster than car 0, 1.1 to 1.0, so the speed arrow stays on unless the first
    // click's timer puts it out.
    Card(3)->Click();
    world->Step(36);
    EXPECT_TRUE(window->speedArrow->enabled()) << "1.2 s after the first click, 0.6 s after the last";
    // 66 frames, or 1.1 s, after the last click the second is over, and the arrows and colours of
    // the comparison are gone.
    world->Step(30);
    EXPECT_FALSE(window->speedArrow->enabled());
    EXPECT_FALSE(window->hpArrow->enabled());
    EXPECT_EQ(TextColour(window->hpLabel), White);
}

// The second click on card 1 drops the selection and falls back to car 0. The third finds car 0
// both selected and in use, so it changes nothing and reports no click.
TEST_F(CarLists, AClickOnTheSelectedCardGoesBackToTheCarInUseAndThenDoesNothing) {
    OpenWindow();
    std::vector<std::string> clicks;
    // The handler is kept in a variable because Remove() needs the same one again. It writes to a
    // local list, so it has to come off the static event before the test ends.
    Engine::Event<const std::string&, const std::string&, const std::string&>::Handler report =
        [&clicks](const std::string& label, const std::string&, const std::string& value) {
            clicks.push_back(label + " " + value);
        };
    Game::UIManager::OnElementClick.Add(report);
    Card(1)->Click();
    Card(1)->Click();
    EXPECT_EQ(window->SelectedCar(), cars[0]);
    EXPECT_TRUE(ActiveIcon(0));
    EXPECT_FALSE(ActiveIcon(1));
    Card(0)->Click();
    Game::UIManager::OnElementClick.Remove(report);
    EXPECT_EQ(window->SelectedCar(), cars[0]);
    EXPECT_EQ(clicks, (std::vector<std::string>{"car 1", "car 0"})) << "the last click did nothing";
}

// A click only shows the car; it does not put it in use. Hiding the window therefore brings model
// 0 back.
TEST_F(CarLists, AClickShowsTheCarOnThePlayerCarAndHidingRestoresTheCarInUse) {
    OpenWindow();
    Card(3)->Click();
    EXPECT_EQ(player->ModelId(), 3);
    window->Hide();
    world->Step(3);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(player->ModelId(), 0);
    EXPECT_FALSE(window->carPreview->enabled()) << "the picture let go of the stage";
}

TEST_F(CarLists, UseOnAnUnlockedCarStoresItAndGoesBack) {
    OpenWindow();
    Game::UIManager::SetInterface(Game::InterfaceType::MainMenu);
    Game::UIManager::SetInterface(Game::InterfaceType::Cars);
    Card(3)->Click();
    window->OnUseClick();
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 3);
    // The default of -1 is no car's id, so the value 3 can only have come from the storage.
    EXPECT_EQ(Tamsol::Storage::Storage::GetProperty<int>(Game::CarSystem::CurrentCarIdKey, -1,
                                                        Game::CarSystem::DataContainerKey)
                  ->Value(),
              3);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Install));
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::MainMenu) << "back to the screen before";
}

// Car 2 is locked: using it leaves car 0 in use, but brings up the popup for locked cars and the
// refusing sound. The popup is loaded first, so that it is there to be shown.
TEST_F(CarLists, UseOnALockedCarExplainsTheLock) {
    cardPopup = Load<Game::CardPopup>("UI/CardPopup");
    OpenWindow();
    Card(2)->Click();
    window->OnUseClick();
    world->Step(2);
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 0);
    EXPECT_TRUE(cardPopup->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::CarLocked);
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Unavailable));
}

class CarsPopupList : public CarLists {
protected:
    // The two frames after Show() are part of the timing that the test of the delayed jump counts
    // on.
    void Open(CarType type) {
        popup = Load<Game::CarsPopup>("UI/CarsPopup");
        ASSERT_NE(popup, nullptr);
        world->Step();
        popup->Show(type);
        world->Step(2);
    }
    std::vector<Game::CarDetailCard*> ActiveCards() const {
        std::vector<Game::CarDetailCard*> shown;
        for (const auto& card : popup->Cards())
            if (card && card->gameObject()->activeSelf()) shown.push_back(card.get());
        return shown;
    }
};

// The only super car is car 2, which is locked, so the list is empty; an index of -1 stands for no
// current card.
TEST_F(CarsPopupList, AClassWithoutUnlockedCarsShowsOnlyTheEmptyTip) {
    Open(CarType::Super);
    EXPECT_TRUE(popup->emptyTip->activeSelf());
    EXPECT_TRUE(ActiveCards().empty());
    EXPECT_EQ(popup->CurrentIndex(), -1);
    EXPECT_EQ(KeyOf(popup->title.get()), "TYPE_SUPER");
}

TEST_F(CarsPopupList, TheCarInUseIsHighlightedAndJumpedToAMomentLater) {
    Open(CarType::Any);
    EXPECT_EQ(KeyOf(popup->title.get()), "CARS");
    EXPECT_FALSE(popup->emptyTip->activeSelf());
    const auto shown = ActiveCards();
    ASSERT_EQ(shown.size(), 3u) << "the unlocked cars";
    ASSERT_GE(popup->CurrentIndex(), 0);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i]->highlighter->activeSelf(), static_cast<int>(i) == popup->CurrentIndex());
    EXPECT_EQ(shown[static_cast<size_t>(popup->CurrentIndex())]->Car(), cars[0]);
    // Two frames of 1/60 s have passed since the popup showed: the jump waits for 0.1 s.
    EXPECT_TRUE(popup->IsInvoking("JumpToCurrent"));
    // Two and three frames make 5/60 s, about 0.083 s; the two after them make 7/60 s, about 0.117
    // s, which is past the delay.
    world->Step(3);
    EXPECT_TRUE(popup->IsInvoking("JumpToCurrent")) << "before 0.1 s";
    world->Step(2);
    EXPECT_FALSE(popup->IsInvoking("JumpToCurrent")) << "after 0.1 s";
}

TEST_F(CarsPopupList, UseMakesTheCarCurrentAndHidesThePopup) {
    Open(CarType::Road);
    const auto shown = ActiveCards();
    ASSERT_EQ(shown.size(), 2u);
    Game::CarDetailCard* other = shown[0]->Car() == cars[1] ? shown[0] : shown[1];
    other->OnUseClick();
    world->Step(2);
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 1);
    EXPECT_FALSE(popup->IsVisible());
}

// A strip of three cards made in place, each with its item card and current icon.
class CarStrip : public CarLists {
protected:
    // The base set-up runs first, since the strip shows its cars. The strip gets its card entries
    // before the world steps, so they are in place in its first frame.
    void SetUp() override {
        CarLists::SetUp();
        root = Engine::GameObject::Create("Strip");
        root->AddComponent<Engine::RectTransform>();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* cardObject = Engine::GameObject::Create("Card" + std::to_string(i));
            cardObject->AddComponent<Engine::RectTransform>();
            cardObject->transform()->SetParent(root->transform(), false);
            Engine::GameObject* face = Engine::GameObject::Create("Face");
            face->transform()->SetParent(cardObject->transform(), false);
            face->AddComponent<Engine::RectTransform>();
            face->AddComponent<Game::CarCard>();
            Engine::GameObject* icon = Engine::GameObject::Create("Current");
            icon->AddComponent<Engine::RectTransform>();
            icon->transform()->SetParent(cardObject->transform(), false);
            Game::CarSelection::CarCard entry;
            entry.itemCard = cardObject->AddComponent<ItemCard>();
            entry.currentIcon = icon->AddComponent<Game::AlphaAnim>();
            cards.push_back(entry);
        }
        strip = root->AddComponent<Game::CarSelection>();
        strip->carCards = cards;
        world->Step();
    }
    void TearDown() override {
        // The strip is not among the objects that the base class destroys, so it goes here, with
        // the cards as its children, before the base class steps the world.
        Engine::Object::Destroy(root);
        CarLists::TearDown();
    }
    Engine::GameObject* root = nullptr;
    Game::CarSelection* strip = nullptr;
    std::vector<Game::CarSelection::CarCard> cards;
};

// Three cards take cars 3, 1 and 0 in the order given, and car 2 finds no place. Showing the cars
// also selects the first card, so car 3 replaces car 0 as the car in use.
TEST_F(CarStrip, MoreCarsThanCardsShowsTheFirstOnesAndUsesTheFirst) {
    strip->ShowCars({cars[3], cars[1], cars[0], cars[2]});
    EXPECT_EQ(strip->CarAt(0), cars[3]);
    EXPECT_EQ(strip->CarAt(1), cars[1]);
    EXPECT_EQ(strip->CarAt(2), cars[0]);
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 3) << "the first card is selected";
    EXPECT_TRUE(cards[0].currentIcon->Active());
    EXPECT_FALSE(cards[1].currentIcon->Active());
    EXPECT_FALSE(cards[0].itemCard->GetCarCard()->progressBar) << "no progress bar was set";
}

// With an empty list there is no first card to select: the cards are hidden and car 0 stays in
// use.
TEST_F(CarStrip, NoCarSelectsNothing) {
    strip->ShowCars({});
    for (const auto& card : cards) {
        EXPECT_FALSE(card.itemCard->gameObject()->activeSelf());
        EXPECT_FALSE(card.currentIcon->Active());
    }
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 0);
}

TEST_F(CarStrip, ATapOnCardTwoMakesItsCarCurrentAndFadesItsIconIn) {
    strip->ShowCars({cars[0], cars[1], cars[3]});
    ASSERT_EQ(Game::CarSystem::CurrentCarId(), 0);
    // Cards count from zero, so this is the third one, with car 3.
    strip->OnCardClick(2);
    EXPECT_EQ(Game::CarSystem::CurrentCarId(), 3);
    EXPECT_TRUE(cards[2].currentIcon->Active());
    EXPECT_FALSE(cards[0].currentIcon->Active());
    EXPECT_TRUE(Playing(Game::SoundManager::Sound::Install));
}

} // namespace
