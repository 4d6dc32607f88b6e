// The item cards from their packaged templates over a small garage on a real storage file: a table of
// card fills (faces kept and hidden, the blueprint bar at every state, shines, a key currency counted as
// gems), the detailed card's tips, scale and currency counter (stopped on hide, on disable and when the
// card goes); the radar chart's mesh built and read back vertex by vertex; and a row of cards drawn
// headless and read back in English, Arabic and Japanese.
#include "framework/ui/LabelTestSupport.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ShineEffect.h"
#include "engine/ui/VertexHelper.h"
#include "framework/kernel/services/ICoreServiceBase.h"
#include "framework/localization/LocalizationService.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarSystem.h"
#include "game/garage/GarageTestSupport.h"
#include "game/garage/PartSystem.h"
#include "game/menus/CarCard.h"
#include "game/menus/CounterAnimation.h"
#include "game/menus/CurrencyCard.h"
#include "game/menus/DetailedItemCard.h"
#include "game/menus/ItemCard.h"
#include "game/menus/NumberAnimator.h"
#include "game/menus/PartCard.h"
#include "game/menus/RadarChart.h"
#include "game/menus/UIProgressBar.h"
#include "game/progression/ShopSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vantrel;
using Game::CarModel;
using Game::CarPart;
using Game::CurrencyType;
using Game::ItemCard;

std::string KeyOf(const UI::Label* label) {
    return label ? label->LabelController().LocalizedStringKey() : "<none>";
}

// Reads the object's own flag, so a face counts as active even under an inactive parent. A null
// component counts as inactive, which is why the cases first assert that a face was made before
// they check its parts.
bool Active(const Engine::Component* component) {
    return component && component->gameObject()->activeSelf();
}

// The garage fixture's catalogue and storage, set up and torn down by the card fixture.
struct GarageSetup : GarageTesting::Garage {
    // Public doors to the fixture's set-up and tear-down, so that Cards can hold the garage as a
    // member and choose when each runs.
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    // GoogleTest leaves TestBody pure virtual. The empty body makes the struct a concrete type
    // that can be a plain member and is not run as a test itself.
    void TestBody() override {}
};

// Indexed by rarity in the order Common, Rare, Epic, Limited. Car i of the fixture has rarity i,
// so the drawn row looks up a car's frame colour by its id, and the Epic part's by index 2.
const std::vector<Engine::Color> kRarityColours = {
    {0.6f, 0.6f, 0.6f, 1.0f}, {0.1f, 0.4f, 1.0f, 1.0f}, {0.7f, 0.1f, 0.9f, 1.0f}, {1.0f, 0.5f, 0.0f, 1.0f}};

// Cards over the canvas of a label scene: the garage's cars 0 (Common), 1 (Rare), 2 (Epic) and 3
// (Limited), a picture catalogue with its own rarity colours, and the coin and gem counters.
class Cards : public UI::Testing::LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        // An ASSERT in the base's SetUp leaves just that function, so the failure has to be asked
        // for here before anything is built on a canvas that may not exist.
        if (HasFatalFailure()) return;
        garage.Start();
        Engine::SceneFile::RegisterLoaders();
        // The time scale is static state that another test may have changed. The counter tests
        // count steps as seconds, six to 0.1 s, so they start from a scale of 1.
        Engine::Time::SetTimeScale(1.0f);
        Game::CarSystem::Init();
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        graphics->rarityColors = kRarityColours;
        graphics->unknownCar = Engine::Resources::Load<Engine::Sprite>("UI/Garage/UnknownCar");
        graphics->unknownPart = Engine::Resources::Load<Engine::Sprite>("UI/Garage/UnknownPart");
        // Pushed in id order, since the list has no other key: entry i is the picture "Car" + i,
        // from Car0 to Car3.
        for (int i = 0; i < 4; ++i)
            graphics->cars.push_back(Engine::Resources::Load<Engine::Sprite>("UI/Garage/Car" + std::to_string(i)));
        // The counters hang their icons on the canvas, so the base set-up must have run. The step
        // after them gives the new components one frame before a test begins.
        MakeCounters();
        Step();
    }
    void TearDown() override {
        // The animations are reached through a static list, and a callback may hold on to objects
        // of the finished test. They are dropped before anything is destroyed, so none can run
        // during the teardown below.
        for (const auto& animation : Game::CounterAnimation::Animations()) animation->callback = nullptr;
        // Both pointers can be null here: SetUp returns early after a fatal failure, GoogleTest
        // still calls TearDown then, and the drawn row destroys the counters itself and clears the
        // pointer.
        if (graphics) Engine::Object::DestroyImmediate(graphics->gameObject());
        if (counters) Engine::Object::DestroyImmediate(counters->gameObject());
        garage.Stop();
        LabelTest::TearDown();
    }

    void MakeCounters() {
        auto* rect = Engine::RectTransform::Create("Counters", canvas->transform());
        // The object stays inactive while the component is added and its list assigned, so that
        // the activation at the end finds the configs complete. Added to an active object, the
        // component could start with an empty list.
        rect->gameObject()->SetActive(false);
        std::vector<Game::CounterAnimation::Config> configs;
        // Just coins and gems get a counter. That is enough for the key currency case too, because
        // a key is counted on the gem counter.
        for (auto type : {Game::CounterType::Coins, Game::CounterType::Gems}) {
            auto* icon = Engine::RectTransform::Create("Icon", canvas->transform());
            Game::CounterAnimation::Config config;
            config.type = type;
            config.icon = icon->gameObject()->AddComponent<Engine::Image>();
            configs.push_back(config);
        }
        counters = rect->gameObject()->AddComponent<Game::CounterAnimation>();
        counters->configs = configs;
        rect->gameObject()->SetActive(true);
    }

public:
    // Returns null after a failed expectation, because ASSERT needs a function that returns void.
    // Callers therefore assert the result before they use it. A template without a T on its root
    // object fails in the same way as a missing template.
    template <class T = ItemCard> T* Make(const char* path = "UI/Cards/ItemCard") {
        auto prefab = Engine::Resources::Load<Engine::Prefab>(path);
        EXPECT_TRUE(prefab) << path;
        if (!prefab) return nullptr;
        Engine::GameObject* made = Engine::Instantiate(*prefab, canvas->transform());
        T* card = made ? made->GetComponent<T>() : nullptr;
        EXPECT_NE(card, nullptr) << path;
        return card;
    }
    // Public, like Make and ComboPart, because the checks in the table are lambdas outside the
    // class and reach the fixture through a reference.
    std::shared_ptr<CarModel> Car(int id) const { return Game::CarSystem::GetCarModel(id); }
    // Part 30 (Epic melee) with a combo of 25 % for car 1.
    static std::shared_ptr<CarPart> ComboPart() {
        auto part = std::make_shared<CarPart>();
        part->configId = 30;
        part->comboCar = 1;
        // A fraction, not a percentage: the drawn row reads 0.25 back from the label as "+25%".
        part->comboRate = 0.25f;
        return part;
    }

protected:
    // A member and not a second base class, since Cards already has its test base in LabelTest.
    // Its storage opens after the label scene and closes before it.
    GarageSetup garage;
    Game::GraphicManager* graphics = nullptr;
    Game::CounterAnimation* counters = nullptr;
};

// ---- the table of card fills ----------------------------------------------------------------------------

struct CardCase {
    // Becomes the last part of the test's name through the generator at the end of the table.
    // GoogleTest accepts letters, digits and underscores there, and two cases must not share a
    // name.
    const char* name;
    // Gets the fixture for its models and a card with no fill yet. An ASSERT inside leaves just
    // the lambda, which is enough because Fill does nothing after the call.
    std::function<void(Cards&, ItemCard&)> check;
};

class CardFills : public Cards, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardFills, Fill) {
    ItemCard* card = Make();
    ASSERT_NE(card, nullptr);
    // One frame between making the card and filling it, so the cases work on a card that has
    // started and not on one made in the same frame.
    Step();
    GetParam().check(*this, *card);
}

INSTANTIATE_TEST_SUITE_P(
    ItemCards, CardFills,
    ::testing::Values(
        CardCase{"ACarThenAPartShowsOnlyThePartFace",
                 [](Cards& fixture, ItemCard& card) {
                     card.SetData(fixture.Car(1), false);
                     Game::CarCard* carFace = card.MadeCarCard();
                     ASSERT_NE(carFace, nullptr);
                     EXPECT_TRUE(Active(carFace));
                     // The second fill goes to the same card. The pointer taken above then shows
                     // that the car face is hidden and kept for reuse, not destroyed and made
                     // again.
                     card.SetData(Cards::ComboPart());
                     EXPECT_EQ(card.Type(), ItemCard::ItemType::Part);
                     EXPECT_EQ(card.MadeCarCard(), carFace) << "the car face is kept";
                     EXPECT_FALSE(Active(carFace)) << "and hidden";
                     EXPECT_TRUE(Active(card.MadePartCard()));
                     EXPECT_EQ(card.MadeBoxCard(), nullptr) << "faces never used are never made";
                     EXPECT_EQ(card.MadeCurrencyCard(), nullptr);
                     // The fill also replaces the model: the car of the first fill must be gone,
                     // or code that asks the card for its car would act on an item no longer
                     // shown.
                     EXPECT_EQ(card.Car(), nullptr);
                     ASSERT_NE(card.Part(), nullptr);
                     EXPECT_EQ(card.Part()->comboCar, 1);
                 }},
        CardCase{"ACarAtMaximumStarsShowsAFullBarWithItsCountOnly",
                 [](Cards& fixture, ItemCard& card) {
                     auto car = fixture.Car(1);
                     // At maximum stars there is no next star to pay for, so BpCost gives NoCost.
                     // The label then has no cost to put after a slash and reads "7", and the bar
                     // is drawn full whatever the amount.
                     car->stars = car->MaxStars();
                     car->bpAmount = 7;
                     ASSERT_EQ(car->BpCost(), Game::CarCard::NoCost);
                     card.SetData(car, 3, 7);
                     Game::CarCard* face = card.MadeCarCard();
                     ASSERT_NE(face, nullptr);
                     EXPECT_FALSE(Active(face->progressIcon.get()));
                     EXPECT_FLOAT_EQ(face->progressBar->DrawnValue(), 1.0f);
                     EXPECT_EQ(face->blueprints->text(), "7");
                     EXPECT_FALSE(face->shinyEffect->isPlaying());
                     EXPECT_FALSE(face->arrowAnimation->isPlaying());
                     EXPECT_FALSE(face->arrowAnimation->playAutomatically());
                     // The old and new amounts differ, 3 and 7, yet without a cost both fills are
                     // 1. The bar has no distance to cover, so even a request for the animation
                     // starts none.
                     face->ShowProgress(true);
                     EXPECT_FALSE(face->progressBar->Animating()) << "both fills are full";
                 }},
        CardCase{"EqualBlueprintsGiveNoShineAndNoBarAnimation",
                 [](Cards& fixture, ItemCard& card) {
                     card.SetData(fixture.Car(1), 5, 5);
                     Game::CarCard* face = card.MadeCarCard();
                     ASSERT_NE(face, nullptr);
                     EXPECT_FALSE(face->frameShiny->isPlaying());
                     face->ShowProgress(true);
                     EXPECT_TRUE(Active(face->progressBar.get()));
                     EXPECT_FALSE(face->progressBar->Animating());
                     // The counterpart to the fill above: the same Rare car with one blueprint
                     // more, 4 to 5. Without it the missing shine could come from an effect that
                     // never plays at all.
                     card.SetData(fixture.Car(1), 4, 5);
                     EXPECT_TRUE(face->frameShiny->isPlaying()) << "a Rare car whose blueprints grew shines";
                 }},
        CardCase{"ACommonCarNeverShinesThoughItsBarAnimates",
                 [](Cards& fixture, ItemCard& card) {
                     // The amount grows from 2 to 6, so growth alone would call for a shine. The
                     // Common rarity must hold the frame's shine back while the bar still moves.
                     card.SetData(fixture.Car(0), 2, 6);
                     Game::CarCard* face = card.MadeCarCard();
                     ASSERT_NE(face, nullptr);
                     EXPECT_FALSE(face->frameShiny->isPlaying());
                     face->ShowProgress(true);
                     EXPECT_TRUE(face->progressBar->Animating());
                     // The fills are the amounts over the cost of the next star: 2 of 10 gives 0.2
                     // and 6 of 10 gives 0.6, so this car's cost must be 10.
                     EXPECT_FLOAT_EQ(face->OldBpFill(), 0.2f);
                     EXPECT_FLOAT_EQ(face->NewBpFill(), 0.6f);
                 }},
        CardCase{"TwelveOfFortyBlueprintsRead12Of40",
                 [](Cards& fixture, ItemCard& card) {
                     auto car = fixture.Car(2);
                     car->stars = 2;
                     // Asserted first, so that a change to the catalogue's costs stops here and
                     // does not show up as a puzzling label text further down.
                     ASSERT_EQ(car->BpCost(), 40);
                     card.SetData(car, 12, 12);
                     Game::CarCard* face = card.MadeCarCard();
                     ASSERT_NE(face, nullptr);
                     EXPECT_EQ(face->blueprints->text(), "12/40");
                     EXPECT_TRUE(Active(face->progressIcon.get()));
                     EXPECT_FALSE(face->arrowAnimation->isPlaying()) << "the next star is not yet affordable";
                     EXPECT_FALSE(face->shinyEffect->isPlaying());
                     // Exactly the cost, 40 of 40, is already enough: the arrow and the shine
                     // start at equality and not one blueprint later.
                     card.SetData(car, 12, 40);
                     EXPECT_EQ(face->blueprints->text(), "40/40");
                     EXPECT_TRUE(face->arrowAnimation->isPlaying());
                     EXPECT_TRUE(face->arrowAnimation->playAutomatically());
                     EXPECT_TRUE(face->shinyEffect->isPlaying());
                 }},
        CardCase{"AKeyCurrencyIsLabelledAndCountedAsGems",
                 [](Cards&, ItemCard& card) {
                     Game::ShopSystem::GiveCurrency(CurrencyType::Gem, 50, "Test");
                     // The key balance differs on purpose from the gem balance. A bar fed from the
                     // keys would show 9 - 3 = 6, while one fed from 50 gems shows 47.
                     Game::ShopSystem::GiveCurrency(CurrencyType::NormalKey, 9, "Test");
                     card.SetData(CurrencyType::NormalKey, 3);
                     Game::CurrencyCard* face = card.MadeCurrencyCard();
                     ASSERT_NE(face, nullptr);
                     EXPECT_EQ(KeyOf(face->nameLabel.get()), "GEMS");
                     // Read back instead of taken as 50, because the stored balance may hold gems
                     // from before the gift. The expected bar value is derived from whatever the
                     // shop reports.
                     const int gems = Game::ShopSystem::GetCurrency(CurrencyType::Gem);
                     EXPECT_GE(gems, 50);
                     EXPECT_FLOAT_EQ(face->currencyBarValue->Value(), static_cast<float>(gems - 3))
                         << "the gem balance less the amount";
                     EXPECT_FALSE(Active(face->coinsIcon.get()));
                     EXPECT_FALSE(Active(face->gemsIcon.get()));
                     EXPECT_FALSE(face->currencyBar->activeSelf());
                     face->PlayCounterAnimation();
                     EXPECT_TRUE(Game::CounterAnimation::IsPlaying(Game::CounterType::Gems));
                     EXPECT_FALSE(Game::CounterAnimation::IsPlaying(Game::CounterType::Coins));
                     // The playing state is asked for through static calls and so is not tied to
                     // this card. Stopping here keeps the counter from running on after the case.
                     face->StopCounterAnimation();
                 }}),
    [](const ::testing::TestParamInfo<CardCase>& caseInfo) { return std::string(caseInfo.param.name); });

// ---- the detailed card --------------------------------------------------------------------------------

using DetailedCards = Cards;

// DetailedCards is another name for Cards: the tests share that fixture but are listed under a
// suite of their own. The car here is both new and able to afford its next star, so each tip has a
// reason to show and the old blueprint amount alone decides between them.
TEST_F(DetailedCards, OnlyANewCarWithNoOldBlueprintsShowsTheNewTipAndNeverTheUpgradeTip) {
    auto* card = Make<Game::DetailedItemCard>("UI/Cards/DetailedItemCard");
    ASSERT_NE(card, nullptr);
    auto car = Car(1);
    car->newAvailable = true;
    car->bpAmount = car->BpCost(); // enough for the next star
    card->SetData(car, 3, car->bpAmount);
    card->ShowDetails();
    EXPECT_FALSE(card->newTip->activeSelf()) << "the old amount is not 0";
    EXPECT_TRUE(card->upgradeTip->activeSelf()) << "not new, and the next star is affordable";
    // Just the old amount changes, from 3 to 0, and the two tips swap. The new flag and the
    // affordable star are the same as before.
    card->SetData(car, 0, car->bpAmount);
    card->ShowDetails();
    EXPECT_TRUE(card->newTip->activeSelf());
    EXPECT_FALSE(card->upgradeTip->activeSelf()) << "a new car never shows the upgrade tip";
    EXPECT_TRUE(card->header->activeSelf());
    EXPECT_TRUE(card->rarityTag->gameObject()->activeSelf());
    EXPECT_EQ(KeyOf(card->nameLabel.get()), "CAR_1");
    card->HideDetails();
    EXPECT_FALSE(card->newTip->activeSelf());
    EXPECT_FALSE(card->header->activeSelf());
    // A currency on a card that last showed a new car: the tip, the rarity tag and both labels
    // must follow the new fill and keep nothing of the car.
    card->SetData(CurrencyType::Coin, 10);
    card->ShowDetails();
    EXPECT_FALSE(card->newTip->activeSelf()) << "a new fill clears the marks";
    EXPECT_FALSE(card->rarityTag->gameObject()->activeSelf());
    EXPECT_EQ(KeyOf(card->nameLabel.get()), "COINS");
    EXPECT_EQ(KeyOf(card->typeLabel.get()), "CURRENCY");
}

TEST_F(DetailedCards, DetailsScaleTheCardAndBack) {
    auto* card = Make<Game::DetailedItemCard>("UI/Cards/DetailedItemCard");
    ASSERT_NE(card, nullptr);
    card->SetData(ComboPart());
    card->ShowDetails();
    const Engine::Vector3 scale = card->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.4f);
    EXPECT_FLOAT_EQ(scale.y, 1.4f);
    // Depth is flattened to 0 while x and y grow. Hiding therefore has to set the scale to 1
    // outright: dividing by 1.4 would bring x and y back but leave z at 0.
    EXPECT_FLOAT_EQ(scale.z, 0.0f);
    EXPECT_EQ(KeyOf(card->typeLabel.get()), "PERFORMANCE_PART");
    card->HideDetails();
    const Engine::Vector3 back = card->transform()->localScale();
    EXPECT_FLOAT_EQ(back.x, 1.0f);
    EXPECT_FLOAT_EQ(back.y, 1.0f);
    EXPECT_FLOAT_EQ(back.z, 1.0f);
}

TEST_F(DetailedCards, TheCurrencyCounterStartsAFifthOfASecondAfterTheDetailsAndStopsWhenTheyHide) {
    auto* card = Make<Game::DetailedItemCard>("UI/Cards/DetailedItemCard");
    ASSERT_NE(card, nullptr);
    Game::ShopSystem::GiveCurrency(CurrencyType::Coin, 500, "Test");
    card->SetData(CurrencyType::Coin, 200);
    card->Show();
    card->ShowDetails();
    Game::CurrencyCard* face = card->MadeCurrencyCard();
    ASSERT_NE(face, nullptr);
    // The bar shows at once with the details; only the counting waits for the delay.
    EXPECT_TRUE(face->currencyBar->activeSelf());
    Step(6); // 0.1 s
    EXPECT_FALSE(Game::CounterAnimation::IsPlaying()) << "not before 0.2 s";
    // Six and twelve steps make 18, or 0.3 s at 60 steps a second, which is past the 0.2 s delay
    // with room to spare.
    Step(12);
    EXPECT_TRUE(Game::CounterAnimation::IsPlaying(Game::CounterType::Coins));
    card->HideDetails();
    EXPECT_FALSE(Game::CounterAnimation::IsPlaying());
    EXPECT_FALSE(face->currencyBar->activeSelf());

    // Here the start is still pending when the details hide. The 30 steps that follow are 0.5 s,
    // well past the delay, so a start that had survived the hide would show.
    card->ShowDetails();
    card->HideDetails(); // before the start
    Step(30);
    EXPECT_FALSE(Game::CounterAnimation::IsPlaying()) << "a hide cancels the scheduled start";
}

TEST_F(DetailedCards, AScheduledCounterDiesWithADisabledOrDestroyedCard) {
    enum class End { Disabled, Destroyed, DestroyedWhileHidden };
    // Each round makes a card of its own, because the previous one is disabled or destroyed by
    // then.
    for (End end : {End::Disabled, End::Destroyed, End::DestroyedWhileHidden}) {
        auto* card = Make<Game::DetailedItemCard>("UI/Cards/DetailedItemCard");
        ASSERT_NE(card, nullptr);
        card->SetData(CurrencyType::Gem, 5);
        card->Show();
        Step();
        if (end == End::DestroyedWhileHidden) card->Hide(); // the details are asked for on a hidden card
        card->ShowDetails();
        // Two steps are about 0.03 s, so the start is scheduled but not yet due when the card
        // goes.
        Step(2);
        if (end == End::Disabled)
            card->gameObject()->SetActive(false);
        else
            Engine::Object::Destroy(card->gameObject());
        Step(30);
        EXPECT_FALSE(Game::CounterAnimation::IsPlaying()) << static_cast<int>(end);
    }
}

// ---- the radar chart ----------------------------------------------------------------------------------

class Radar : public UI::Testing::LabelTest {
protected:
    // With the default pivot the chart's centre is the local origin, which is also the default
    // centre of Radius. Tests with another pivot have to pass the centre themselves.
    Game::RadarChart* Chart(Engine::Vector2 size, Engine::Vector2 pivot = {0.5f, 0.5f}) {
        auto* rect = Engine::RectTransform::Create("Chart", canvas->transform());
        rect->SetSizeDelta(size);
        rect->SetPivot(pivot);
        return rect->gameObject()->AddComponent<Game::RadarChart>();
    }
    // Fills in the values alone. Thickness, colours and the other settings keep their defaults,
    // and several tests rely on those, such as the thickness of 5.
    static Game::RadarChart::Data Set(std::vector<float> values) {
        Game::RadarChart::Data set;
        set.values = std::move(values);
        return set;
    }
    // Calls the mesh builder directly, without a canvas redraw. The builder starts with one stray
    // vertex, so a chart that did not clear it would return 17 vertices where 16 are expected.
    std::vector<Engine::UIVertex> Mesh(Game::RadarChart& chart) {
        Engine::VertexHelper mesh;
        mesh.AddVert(Engine::UIVertex::simpleVert()); // left over from an earlier build
        chart.PopulateMesh(mesh);
        return mesh.vertices();
    }
    static float Radius(const Engine::UIVertex& vertex, Engine::Vector2 centre = {0, 0}) {
        return std::hypot(vertex.position.x - centre.x, vertex.position.y - centre.y);
    }
};

TEST_F(Radar, AZeroSitsAtTheThicknessAndAValueAboveOneAtTheOuterRadius) {
    Game::RadarChart* chart = Chart({200, 200});
    // Half of the 200 wide rect is 100, less the padding of 10. Vertex 4 * i is the outer corner
    // of outline quad i, so the indices 0, 4, 8 and 12 below read the four values in order.
    chart->padding = 10; // outer radius 90
    chart->data = {Set({0.0f, 2.0f, 0.5f, std::numeric_limits<float>::quiet_NaN()})};
    const auto mesh = Mesh(*chart);
    ASSERT_EQ(mesh.size(), 16u) << "one outline quad per corner, nothing else";
    EXPECT_NEAR(Radius(mesh[0]), 5.0f, 1e-3f);
    EXPECT_NEAR(Radius(mesh[4]), 90.0f, 1e-3f);
    // 0.5 of 90. The thickness is a lower limit and not the start of the scale: a scale from 5 to
    // 90 would put this corner at 47.5.
    EXPECT_NEAR(Radius(mesh[8]), 45.0f, 1e-3f);
    EXPECT_NEAR(Radius(mesh[12]), 5.0f, 1e-3f) << "a value that is not a number counts as 0";
    EXPECT_NEAR(mesh[4].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mesh[4].position.y, 90.0f, 1e-3f) << "the second of four axes points up";
}

TEST_F(Radar, DefaultColoursDrawOnlyAWhiteOutlineAndASetWithoutValuesNothing) {
    Game::RadarChart* chart = Chart({200, 200});
    // The empty set stands first, to show that it is skipped without ending the loop over the sets
    // or shifting the vertices of the next one. Five corners with four vertices each give the 20
    // below.
    chart->data = {Set({}), Set({0.5f, 0.5f, 0.5f, 0.5f, 0.5f})};
    chart->data[1].cobweb = false;
    const auto mesh = Mesh(*chart);
    ASSERT_EQ(mesh.size(), 20u) << "the cleared builder holds five outline quads";
    for (const auto& vertex : mesh) {
        EXPECT_EQ(vertex.color.r, 255);
        EXPECT_EQ(vertex.color.g, 255);
        EXPECT_EQ(vertex.color.b, 255);
        EXPECT_EQ(vertex.color.a, 255);
    }
    // One coordinate per vertex is enough to pin the order around the quad: u is 0 at the first
    // and 1 at the third, v is 1 at the second and 0 at the fourth.
    EXPECT_EQ(mesh[0].uv0.x, 0.0f);
    EXPECT_EQ(mesh[1].uv0.y, 1.0f);
    EXPECT_EQ(mesh[2].uv0.x, 1.0f);
    EXPECT_EQ(mesh[3].uv0.y, 0.0f);
}

TEST_F(Radar, ZeroThicknessDrawsNeitherOutlineNorSpokes) {
    Game::RadarChart* chart = Chart({200, 200});
    Game::RadarChart::Data set = Set({1.0f, 1.0f, 1.0f});
    set.thickness = 0.0f;
    // Spokes are switched on, so their absence below comes from the thickness alone.
    set.cobweb = true;
    set.fillColor = {1.0f, 0.0f, 0.0f, 1.0f};
    set.fillOriginColor = {0.0f, 0.0f, 1.0f, 1.0f};
    chart->data = {set};
    const auto mesh = Mesh(*chart);
    // Each fill triangle is stored as a quad of four vertices, so three corners give 12. Vertex q
    // * 4 lies on the outline and q * 4 + 2 at the centre, as the colours and the radius below
    // confirm.
    ASSERT_EQ(mesh.size(), 12u) << "the three fill triangles only";
    for (std::size_t q = 0; q < 3; ++q) {
        EXPECT_EQ(mesh[q * 4].color.r, 255) << "the fill colour at the outline";
        EXPECT_EQ(mesh[q * 4 + 2].color.b, 255) << "the centre colour at the centre";
        EXPECT_NEAR(Radius(mesh[q * 4 + 2]), 0.0f, 1e-4f);
    }
    // The chart holds a copy of the set, so the changed thickness has no effect until the set is
    // assigned again. The 24 spoke vertices are 3 corners by 2 quads by 4 vertices.
    set.thickness = 4.0f;
    chart->data = {set};
    EXPECT_EQ(Mesh(*chart).size(), 12u + 12u + 24u) << "with a thickness: fills, outlines and two spokes a corner";
}

TEST_F(Radar, ARotationOf90PutsTheFirstCornerUpAndItsLabelAbove) {
    Game::RadarChart* chart = Chart({200, 200});
    // Inactive while the labels, the rotation and the data are filled in, since activation is what
    // places the labels. Set on an active chart, they would come after the placing.
    chart->gameObject()->SetActive(false);
    for (int i = 0; i < 3; ++i) {
        auto* label = Engine::RectTransform::Create("Label", chart->transform());
        label->SetSizeDelta({40, 20});
        chart->labels.emplace_back(label);
    }
    chart->rotation = 90.0f;
    chart->labelOffset = 8.0f;
    chart->data = {Set({1.0f, 1.0f, 1.0f})};
    chart->gameObject()->SetActive(true); // places the labels
    const auto mesh = Mesh(*chart);
    ASSERT_EQ(mesh.size(), 12u);
    EXPECT_NEAR(mesh[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mesh[0].position.y, 100.0f, 1e-3f);
    // A label above the chart grows upwards from its bottom centre, hence the pivot (0.5, 0). It
    // sits at the outer radius plus the offset, 100 + 8 = 108, measured from anchors at the middle
    // of the chart.
    Engine::RectTransform* first = chart->labels[0].get();
    EXPECT_NEAR(first->pivot().x, 0.5f, 1e-5f);
    EXPECT_NEAR(first->pivot().y, 0.0f, 1e-5f);
    EXPECT_NEAR(first->anchoredPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(first->anchoredPosition().y, 108.0f, 1e-3f);
    EXPECT_NEAR(first->anchorMin().x, 0.5f, 1e-5f);
    EXPECT_NEAR(first->anchorMax().y, 0.5f, 1e-5f);
}

TEST_F(Radar, AWideRectDrawsASquareOfItsHeightPlacedByThePivot) {
    // The rect is three times as wide as high, so its height limits the square to 100. With the
    // pivot at the lower left the square sits at the left edge: its centre is (50, 50) and not the
    // rect's own (150, 50).
    Game::RadarChart* chart = Chart({300, 100}, {0.0f, 0.0f});
    chart->data = {Set({1.0f, 1.0f, 1.0f, 1.0f})};
    const auto mesh = Mesh(*chart);
    ASSERT_EQ(mesh.size(), 16u);
    const Engine::Vector2 centre{50.0f, 50.0f};
    for (std::size_t q = 0; q < 4; ++q) EXPECT_NEAR(Radius(mesh[q * 4], centre), 50.0f, 1e-3f);
    EXPECT_NEAR(mesh[0].position.x, 100.0f, 1e-3f) << "the first corner at the square's right edge";
    EXPECT_NEAR(mesh[0].position.y, 50.0f, 1e-3f);
}

// ---- a row of cards drawn headless ---------------------------------------------------------------------

constexpr int kWidth = 1600;
constexpr int kHeight = 360;

class CardRow : public Cards {
public:
    // One surface serves the whole suite. A failed open leaves the pointer null, and SetUp reports
    // that for each test.
    static void SetUpTestSuite() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
    }
    static void TearDownTestSuite() { surface.reset(); }

protected:
    void SetUp() override {
        // Checked before the rest of the set-up, because the tests of this suite read pixels and
        // have nothing to show without a surface.
        ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
        surface->Resize(kWidth, kHeight);
        Cards::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
    }
    // With no render texture active, the pixels come from the surface itself. Rows run from the
    // bottom up, so pixel (x, y) is at y * kWidth + x with y in the same direction as the corners
    // that Area returns.
    std::vector<Engine::Color32> Frame() {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
        return readBack.GetPixels32();
    }
    // The screen rectangle of an element, as (left, bottom, right, top).
    static std::array<int, 4> Area(const Engine::Component& element) {
        // Corner 0 is the lower left and corner 2 the upper right. Their world positions are taken
        // as pixels unchanged, which holds while one canvas unit covers one pixel of the surface.
        std::array<Engine::Vector3, 4> corners;
        element.gameObject()->GetComponent<Engine::RectTransform>()->GetWorldCorners(corners);
        return {static_cast<int>(corners[0].x), static_cast<int>(corners[0].y), static_cast<int>(corners[2].x),
                static_cast<int>(corners[2].y)};
    }
    // Pixels of an area within a few steps of a colour.
    static int CountNear(const std::vector<Engine::Color32>& frame, const std::array<int, 4>& area,
                         const Engine::Color& colour, int tolerance = 10) {
        const Engine::Color32 want = Engine::Color32::FromColor(colour);
        int count = 0;
        // Clipped to the frame, so an element partly off the screen counts its visible part and
        // does not index past the pixels.
        for (int y = std::max(area[1], 0); y < std::min(area[3], kHeight); ++y)
            for (int x = std::max(area[0], 0); x < std::min(area[2], kWidth); ++x) {
                const Engine::Color32& pixel = frame[static_cast<std::size_t>(y * kWidth + x)];
                // Alpha is left out. With the default tolerance of 10, the Rare green of 0.4, or
                // 102 of 255, accepts 92 to 112.
                count += std::abs(pixel.r - want.r) <= tolerance && std::abs(pixel.g - want.g) <= tolerance &&
                         std::abs(pixel.b - want.b) <= tolerance;
            }
        return count;
    }
    // The light pixels of an area, row by row.
    static std::vector<bool> Light(const std::vector<Engine::Color32>& frame, const std::array<int, 4>& area) {
        // One flag per pixel, in the same order for each frame, so two results for the same area
        // can be compared directly. All three channels must be above 150, which leaves coloured
        // pixels out.
        std::vector<bool> lit;
        for (int y = std::max(area[1], 0); y < std::min(area[3], kHeight); ++y)
            for (int x = std::max(area[0], 0); x < std::min(area[2], kWidth); ++x) {
                const Engine::Color32& pixel = frame[static_cast<std::size_t>(y * kWidth + x)];
                lit.push_back(pixel.r > 150 && pixel.g > 150 && pixel.b > 150);
            }
        return lit;
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
};

TEST_F(CardRow, FramesInRarityColoursTheComboAndTheCoinIconInEachLanguage) {
    auto service = StartPackagedLocalization(std::filesystem::path(Engine::Resources::ContentRoot()) / "Core/config.json");
    ASSERT_TRUE(service);
    std::vector<ItemCard*> row;
    for (int i = 0; i < 6; ++i) {
        ItemCard* card = Make();
        ASSERT_NE(card, nullptr);
        // Positions -675, -405, -135, 135, 405 and 675: even steps of 270 around 0, so that no
        // card covers a neighbour whose pixels are counted.
        card->gameObject()->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({-675.0f + 270.0f * static_cast<float>(i), 0.0f});
        row.push_back(card);
    }
    // Unlocked, so that no lock cover lies over the frames.
    for (int car = 0; car < 4; ++car) {
        const std::shared_ptr<CarModel> model = Car(car);
        ASSERT_NE(model, nullptr);
        model->unlocked = true;
        row[static_cast<std::size_t>(car)]->SetData(model, false);
    }
    row[4]->SetData(ComboPart());
    row[5]->SetData(CurrencyType::Coin, 1500);
    // The faces exist once their card is filled, and cards keep them, so these pointers stay good
    // through all three languages.
    Game::PartCard* part = row[4]->MadePartCard();
    Game::CurrencyCard* coins = row[5]->MadeCurrencyCard();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(part->comboLabel->text(), "+25%");
    EXPECT_TRUE(Active(part->comboCarImage.get()));

    std::vector<std::vector<bool>> names;
    for (const char* language : {"English", "Arabic", "Japanese"}) {
        service->SetActiveLanguage(language);
        // The pixels are read after a few frames, so that the labels have taken the new language
        // and been drawn with it.
        Step(3);
        const auto frame = Frame();
        for (int car = 0; car < 4; ++car) {
            Game::CarCard* face = row[static_cast<std::size_t>(car)]->MadeCarCard();
            ASSERT_NE(face, nullptr);
            EXPECT_GT(CountNear(frame, Area(*face->frameImage), kRarityColours[static_cast<std::size_t>(car)]), 200)
                << language << ": the frame of car " << car;
            const std::string name = "CAR_" + std::to_string(car);
            // The label holds the text as ApplyBiDi returns it, so the expected string takes the
            // same way. A raw Arabic string need not match.
            EXPECT_EQ(face->nameLabel->text(), service->ApplyBiDi(service->GetString(name))) << language;
        }
        EXPECT_GT(CountNear(frame, Area(*part->frameImage), kRarityColours[2]), 200) << language << ": the Epic part";
        // Text has thin strokes blended at their edges, so the tolerance is wider and the count
        // far lower than for the frames.
        EXPECT_GT(CountNear(frame, Area(*part->comboLabel), part->comboLabel->color(), 40), 20)
            << language << ": the combo text is drawn";
        EXPECT_GT(CountNear(frame, Area(*coins->coinsIcon), coins->coinsIcon->color()), 500)
            << language << ": the coin icon";
        EXPECT_EQ(coins->nameLabel->text(), service->ApplyBiDi(service->GetString("COINS"))) << language;
        names.push_back(Light(frame, Area(*row[1]->MadeCarCard()->nameLabel)));
    }
    // The text checks above compare strings alone. Different light pixels in the same label show
    // that the change of language reached the screen as well.
    EXPECT_NE(names[0], names[1]) << "English and Arabic names";
    EXPECT_NE(names[0], names[2]) << "English and Japanese names";
    EXPECT_NE(names[1], names[2]) << "Arabic and Japanese names";

    // The counters and the canvas with its labels go while the localization service still runs, so
    // no label is left that could ask a stopped service. The pointers are cleared because the
    // teardown that follows would otherwise meet destroyed objects.
    Engine::Object::DestroyImmediate(counters->gameObject());
    counters = nullptr;
    Engine::Object::DestroyImmediate(canvas->gameObject());
    canvas = nullptr;
    // Taken out of the seam before it is shut down, so that a lookup in between finds no service
    // and not a half-stopped one.
    CoreSeam::SetService<Localization::ILocalizationService>(nullptr);
    static_cast<ICoreServiceBase&>(*service).Deinitialize();
    CoreSeam::SetConfig(nullptr);
}

} // namespace
