// The full car preview from its packaged template over a real storage file: the body it loads onto a
// stage and how that body is held, the labels of the player's car and of an opponent's ghost (its name
// shown as plain text), the stage's picture at each quality, the idle turn that a drag ends, the missing
// car, the way back to the race summary and the garage tap that dresses the body in the previewed look.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/StringFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/garage/CarCustomizer.h"
#include "game/garage/CarModel.h"
#include "game/garage/CarPerf.h"
#include "game/garage/CarSystem.h"
#include "game/garage/PerfSystem.h"
#include "game/garage/VisualSystem.h"
#include "game/menus/InfoPopup.h"
#include "game/menus/UIManager.h"
#include "game/online/MatchSystem.h"
#include "game/online/RaceGhost.h"
#include "game/showroom/FullCarPresentation.h"
#include "game/showroom/FullCarPreview.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Game::CarModel;
using Game::FullCarPresentation;
using Game::FullCarPreview;

// Both ends of the performance range are set, and each cost list has two entries, one for each
// star the car can gain. The blueprint, coin and gem lists must stay equally long, as one star
// takes its price from the same position in all three.
Game::CarConfig Car(int id) {
    Game::CarConfig config;
    config.id = id;
    config.type = Game::CarType::Sports;
    config.rarity = Game::CarRarity::Epic;
    config.basicPerf = {120.0f, 1500, 40, 30};
    config.topPerf = {200.0f, 3000, 80, 60};
    config.bpCosts = {10, 20};
    config.coinCosts = {100, 200};
    config.gemCosts = {0, 5};
    return config;
}

// Car 0 in use with 2 stars, worn by the Thunder body; the player car's rigid body weighs 1350 kg and
// interpolates. The stage is a rig with its camera and light; the window and the information popup come
// from their templates.
class FullPreview : public RaceFlowTesting::RaceFlow {
protected:
    // The order matters: the loaders are registered before any template is loaded, and the
    // configuration is active before the car that refers to it by id 0 is handed to the car
    // system. The windows come last, when the player car and the stage already exist, and one
    // frame then lets everything start.
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::SceneFile::RegisterLoaders();
        config = std::make_shared<Game::DefaultGameConfiguration>();
        config->carSystem.cars = {Car(0)};
        config->visualSystem.defaultProfiles.resize(1);
        Game::DefaultGameConfiguration::SetActive(config);
        auto car = std::make_shared<CarModel>();
        car->configId = 0;
        car->unlocked = true;
        car->stars = 2;
        cars = {car};
        Game::CarSystem::SetCars(cars, 0);
        graphics = Engine::GameObject::Create("Graphics")->AddComponent<Game::GraphicManager>();
        // The hook is global to the process, so its old value is kept for TearDown; otherwise
        // later tests would go on getting this one-car list.
        savedTemplates = Game::RaceFlow::CarTemplates;
        // The list has one template, at position 0, to go with the single car whose config id is
        // 0.
        Game::RaceFlow::CarTemplates = [] {
            return std::vector<std::shared_ptr<Engine::Prefab>>{
                Engine::Resources::Load<Engine::Prefab>("Prefabs/Cars/Thunder")};
        };
        Engine::GameObject* playerObject = Engine::GameObject::Create("PlayerCar");
        auto* rigid = playerObject->AddComponent<Engine::Rigidbody>();
        // The mass and the interpolation are set by hand here so that the first test can recognise
        // them on the loaded body.
        rigid->SetMass(1350.0f);
        rigid->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
        player = playerObject->AddComponent<Game::PlayerCar>();
        player->rigid = rigid;
        Engine::GameObject* stageObject = Engine::GameObject::Create("FullCarPresentation");
        stageObject->transform()->SetPosition({0.0f, 0.0f, 80.0f});
        Engine::GameObject* holder = Engine::GameObject::Create("CameraHolder");
        // The holder sits at the stage's own origin and the camera hangs 1.8 up and 6.8 back from
        // it, so turning the holder carries the camera in a circle around the car.
        holder->transform()->SetParent(stageObject->transform(), false);
        Engine::GameObject* cameraObject = Engine::GameObject::Create("CarCamera");
        cameraObject->transform()->SetParent(holder->transform(), false);
        cameraObject->transform()->SetLocalPosition({0.0f, 1.8f, -6.8f});
        camera = cameraObject->AddComponent<Engine::Camera>();
        // The object is switched off while the component is added and its two references are
        // filled in, and switched on again afterwards. The stage is therefore first enabled with
        // its holder and camera in place; adding it to an active object would start it with both
        // still null.
        stageObject->SetActive(false);
        stage = stageObject->AddComponent<FullCarPresentation>();
        stage->cameraHolder = holder->transform();
        stage->carCamera = camera;
        stageObject->SetActive(true);
        info = Load<Game::InfoPopup>("UI/InfoPopup");
        window = Load<FullCarPreview>("UI/FullCarPreview");
        world->Step();
    }
    // Shared state is undone in steps: the preview look goes first, a window still open is closed
    // without its animation, and a frame passes before the objects are destroyed. The base fixture
    // is torn down last because the world it runs is still stepped here.
    void TearDown() override {
        Game::VisualSystem::SetPreviewProfile(nullptr);
        if (window && window->IsVisible()) window->HideWithoutTransition();
        world->Step();
        // Entries can be null when SetUp stopped early, hence the check before each one is
        // destroyed.
        for (Engine::Component* c : std::vector<Engine::Component*>{window, info, stage, graphics, player})
            if (c) Engine::Object::Destroy(c->gameObject());
        // This frame lets the destruction take effect before the window list is emptied and the
        // static state is reset.
        world->Step();
        ui.windows.clear();
        Game::RaceFlow::CarTemplates = savedTemplates;
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        Game::UIManager::ResetStaticState();
        Game::CarSystem::SetCars({}, 0);
        RaceFlow::TearDown();
    }
    template <class T> T* Load(const char* path) { return LoadWindow<T>(path, true); }
    // The player's car 0 is passed even in the tests that handed over a ghost first; whose figures
    // appear then depends on what the preview remembers. Two frames pass so that the body, the
    // stage and the window are ready to be checked.
    void Open(std::shared_ptr<Game::VisualProfile> profile = nullptr) {
        FullCarPreview::ShowCar(cars[0], std::move(profile));
        world->Step(2);
    }
    // A label missing from the template gives an empty string, so the comparison fails with a
    // readable message instead of a crash.
    static std::string Text(const Engine::Ref<Vantrel::UI::Label>& label) {
        return label ? label->LabelController().NonLocalizedText() : std::string();
    }
    // Angles above 180 are folded to negative ones, so a turn of ten degrees to the left from zero
    // reads as -10 and not 350. Differences between two readings hold as long as the turn does not
    // pass the half circle.
    static float Yaw(const Engine::Transform* t) {
        float y = t->eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    // A null entry counts as a star not shown. The conditional covers the whole "star && enabled"
    // test, so each entry adds 1 or 0.
    int StarsShown() const {
        int shown = 0;
        for (const auto& star : window->stars) shown += star && star->enabled() ? 1 : 0;
        return shown;
    }

    // The same object is the active configuration, so a change made through this pointer is seen
    // by the game systems.
    std::shared_ptr<Game::DefaultGameConfiguration> config;
    std::vector<std::shared_ptr<CarModel>> cars;
    // The raw pointers belong to objects of the test world, not to the fixture. They start as null
    // because TearDown uses that to tell what was created.
    Game::GraphicManager* graphics = nullptr;
    Game::PlayerCar* player = nullptr;
    Engine::Camera* camera = nullptr;
    FullCarPresentation* stage = nullptr;
    Game::InfoPopup* info = nullptr;
    FullCarPreview* window = nullptr;
    Game::Hook<std::vector<std::shared_ptr<Engine::Prefab>>()> savedTemplates;
};

// The colour and rim indices differ from each other, so a mix-up between the two fields would
// show. The test follows the look onto the body, then the physics settings, then the picture from
// the stage to the window.
TEST_F(FullPreview, ShowCarLoadsTheBodyDressedAndHeldLikeThePlayerCarAndOpensTheWindow) {
    auto profile = Game::VisualSystem::GetDefaultProfile(0);
    profile->bodyColorIndex = 3;
    profile->rimIndex = 2;
    Open(profile);
    Game::Body* body = FullCarPreview::LoadedBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject()->layer(), Game::Layers::Player());
    ASSERT_TRUE(body->customizer);
    EXPECT_EQ(body->customizer->Profile().bodyColorIndex, 3);
    EXPECT_EQ(body->customizer->Profile().rimIndex, 2);
    auto* rigid = body->gameObject()->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(rigid, nullptr);
    // The mass and interpolation must match those SetUp gave the player car's rigid body, which
    // shows that they are taken over from there.
    EXPECT_FLOAT_EQ(rigid->mass(), 1350.0f);
    EXPECT_EQ(rigid->interpolation(), Engine::RigidbodyInterpolation::Interpolate);
    // Sideways and forward movement and the turn about the vertical axis are held, while the body
    // can still move up and down, pitch and roll. The comparison is exact, so one more frozen axis
    // fails as well as one too few.
    EXPECT_EQ(rigid->constraints(), Engine::RigidbodyConstraints::FreezePositionX |
                                        Engine::RigidbodyConstraints::FreezePositionZ |
                                        Engine::RigidbodyConstraints::FreezeRotationY);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::FullCarPreview);
    EXPECT_EQ(stage->Car(), body);
    EXPECT_TRUE(window->carImage->enabled());
    // The window draws the very texture the stage renders into; a different texture, even of the
    // same size, would leave the car out of the picture.
    EXPECT_EQ(window->carImage->texture(), stage->RenderTexture());
}

// The user is set before the window opens, since the labels are filled on opening.
TEST_F(FullPreview, TheLabelsShowThePlayersCarAndName) {
    Game::UserData user;
    user.username = "Ana";
    Game::MatchSystem::SetUser(user);
    Open();
    // The expected figures come from the same display conversion the game offers, so this checks
    // which value reaches which label and how it is formatted, not the performance formula.
    const Game::CarPerf perf = Game::PerfSystem::GetDisplayPerf(cars[0]->Perf());
    EXPECT_EQ(Text(window->speedLabel), Engine::Format("{0:N0}", perf.speed));
    EXPECT_EQ(Text(window->hpLabel), Engine::Format("{0:N0}", perf.hp));
    EXPECT_EQ(Text(window->meleeLabel), Engine::Format("{0:N0}", perf.melee));
    EXPECT_EQ(Text(window->rangedLabel), Engine::Format("{0:N0}", perf.ranged));
    // The list is asserted to be non-empty first, because reading element 0 of an empty vector is
    // undefined.
    ASSERT_FALSE(window->playerLabel->Parameters().empty());
    EXPECT_EQ(window->playerLabel->Parameters()[0], "Ana");
    EXPECT_EQ(StarsShown(), 2);
    // Names are compared by their localization key, so the check does not depend on any translated
    // text.
    EXPECT_EQ(window->nameLabel->LabelController().LocalizedStringKey(), "CAR_0");
    EXPECT_EQ(window->typeLabel->LabelController().LocalizedStringKey(), cars[0]->TypeLocaleKey());
    EXPECT_EQ(window->rarityLabel->LabelController().LocalizedStringKey(), cars[0]->RarityLocaleKey());
}

// The ghost differs from the player's car in every figure checked: four stars against two, and its
// own performance list. The labels can thus tell which of the two is shown although Open passes
// the player's car.
TEST_F(FullPreview, AGhostHandedOverShowsItsPerformanceStarsAndNameAsPlainText) {
    Game::RaceGhost ghost;
    // A name that looks like markup has to arrive in the label parameter unchanged and with rich
    // text off, so that the tags are read as letters and not as bold type.
    ghost.user.username = "<b>x</b>";
    ghost.stars = 4;
    ghost.carPerf = std::vector<float>{151.6f, 2345.0f, 61.0f, 42.0f};
    ghost.visuals = std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1, 1, 1};
    FullCarPreview::ShowCar(ghost);
    world->Step();
    EXPECT_FALSE(window->IsVisible()) << "handing a ghost over opens nothing";
    Open();
    const std::vector<float> values = *ghost.carPerf;
    const Game::CarPerf perf = Game::PerfSystem::GetDisplayPerf(Game::CarPerf::FromArray(values));
    EXPECT_EQ(Text(window->speedLabel), Engine::Format("{0:N0}", perf.speed));
    EXPECT_EQ(Text(window->hpLabel), Engine::Format("{0:N0}", perf.hp));
    EXPECT_EQ(StarsShown(), 4);
    EXPECT_EQ(window->playerLabel->Parameters()[0], "<b>x</b>");
    EXPECT_FALSE(window->playerLabel->supportRichText()) << "an outside name is never markup";
}

// The visuals are left unset here, and that alone keeps the ghost from being remembered; a name is
// not enough.
TEST_F(FullPreview, AGhostWithoutLooksIsNotRecorded) {
    Game::RaceGhost ghost;
    ghost.user.username = "Bo";
    FullCarPreview::ShowCar(ghost);
    EXPECT_EQ(FullCarPreview::Ghost(), nullptr);
}

TEST_F(FullPreview, HidingForgetsTheGhostAndDestroysTheBody) {
    Game::RaceGhost ghost;
    // Ten zeros are a complete enough list of looks for the ghost to be accepted, unlike the unset
    // one in the previous test.
    ghost.visuals = std::vector<int>(10, 0);
    FullCarPreview::ShowCar(ghost);
    Open();
    // The body must exist before the window closes, or the null check after closing would prove
    // nothing.
    ASSERT_NE(FullCarPreview::LoadedBody(), nullptr);
    window->OnBackClick();
    world->Step(2);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(FullCarPreview::Ghost(), nullptr);
    EXPECT_EQ(FullCarPreview::LoadedBody(), nullptr);
    // Closing also releases the stage's picture and switches the stage component off, so no camera
    // goes on rendering a car that is gone.
    EXPECT_EQ(stage->RenderTexture(), nullptr);
    EXPECT_FALSE(stage->enabled());
}

// The scale applies to each side of the picture, so 0.5 leaves a quarter of the pixels. The name
// becomes the ending of the test's name and must therefore be unique and made of letters or
// digits.
struct QualityCase {
    const char* name;
    Game::Quality quality;
    float scale;
};

class FullPreviewQuality : public FullPreview, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(FullPreviewQuality, TheStageRendersAtTheQualitysShareOfTheCameraEachWay) {
    // The level is set before the window opens because the stage's picture is checked as it was
    // created on opening.
    Game::EffectsManager::SetQualityLevel(GetParam().quality);
    // The camera's own size, before it renders into the picture.
    const int width = camera->pixelWidth();
    const int height = camera->pixelHeight();
    ASSERT_GT(width, 0);
    Open();
    const auto& texture = stage->RenderTexture();
    ASSERT_NE(texture, nullptr);
    // The cast drops the fraction, so an odd side of 1025 at half scale is expected to be 512 and
    // not 513.
    EXPECT_EQ(texture->width(), static_cast<int>(GetParam().scale * static_cast<float>(width)));
    EXPECT_EQ(texture->height(), static_cast<int>(GetParam().scale * static_cast<float>(height)));
    EXPECT_EQ(texture->format(), Engine::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(camera->targetTexture(), texture);
}

// With the first argument empty the test names carry no prefix, and the lambda ends them in "/Low"
// and "/High".
INSTANTIATE_TEST_SUITE_P(, FullPreviewQuality, ::testing::Values(
    QualityCase{"Low", Game::Quality::Low, 0.5f}, QualityCase{"High", Game::Quality::High, 1.0f}),
    [](const auto& param) { return std::string(param.param.name); });

// Sixty frames are one second here. The start angle is read after opening, so the little the rig
// turned during those two frames is subtracted.
TEST_F(FullPreview, TheRigTurnsTenDegreesASecondUntilTheFirstDragThenRests) {
    Open();
    Engine::Transform* rig = stage->cameraHolder.get();
    const float start = Yaw(rig);
    world->Step(60);
    EXPECT_NEAR(Yaw(rig) - start, -10.0f, 0.3f) << "one second of the idle turn";
    stage->StartControl();
    world->Step();
    stage->StopControl();
    // Ten seconds go by so that any movement left over from the drag can die out. If the idle turn
    // came back it would show in the next second as about ten degrees, far beyond the 0.01
    // allowed.
    world->Step(600);
    const float rested = Yaw(rig);
    world->Step(60);
    EXPECT_NEAR(Yaw(rig), rested, 0.01f) << "no idle turn after a drag";
}

// A missing car must stop the preview before anything is loaded: the popup is up, while neither
// the window nor a body exists.
TEST_F(FullPreview, WithoutACarOnlyTheUpdateRequiredPopupShows) {
    FullCarPreview::ShowCar(nullptr, nullptr);
    world->Step(2);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::UpgradeRequired);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(FullCarPreview::LoadedBody(), nullptr);
}

TEST_F(FullPreview, BackReturnsToTheRaceSummaryWhenOpenedFromIt) {
    // The summary has to be the current interface before the preview opens, as that is the moment
    // the way back is noted.
    Game::UIManager::ShowInterface(Game::InterfaceType::RaceSummary, false);
    Open();
    EXPECT_TRUE(FullCarPreview::WasSummary());
    window->OnBackClick();
    world->Step(2);
    EXPECT_EQ(Game::UIManager::CurrentInterface(), Game::InterfaceType::RaceSummary);
}

// The tap is tried twice, first without a body, where it must simply return, then with one. The
// look travels through the preview profile held by VisualSystem and not through an argument, and
// TearDown clears that profile again.
TEST_F(FullPreview, AGarageTapDressesTheLoadedBodyInThePreviewedLook) {
    FullCarPreview::ShowPreviewCar(); // no body yet: nothing happens
    Open();
    auto preview = Game::VisualSystem::GetDefaultProfile(0);
    preview->rimColorIndex = 4;
    Game::VisualSystem::SetPreviewProfile(preview);
    FullCarPreview::ShowPreviewCar();
    EXPECT_EQ(FullCarPreview::LoadedBody()->customizer->Profile().rimColorIndex, 4);
}

} // namespace
