// The garage stage of the packaged "CarStand" scene, around the player car of a race fixture: one pooled
// picture shared by the pictures that hold it, the car parked on the stand, taps and drags on the
// picture, the held preview angle, and the acceleration figure of the stats panel.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/Haptics.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/menus/UIManager.h"
#include "game/race/sound/SoundManager.h"
#include "game/showroom/CarPresentation.h"
#include "game/showroom/CarPreview.h"
#include "game/showroom/CarStatsView.h"
#include "game/showroom/FullCarPresentation.h"
#include "game/track/Layers.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/CarEngine.h"
#include "game/vehicles/PlayerCar.h"

#include "engine/core/EngineTestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::CarPresentation;
using Game::CarPreview;
using Game::FullCarPresentation;

// A test takes the stage by calling Setup() on previews made here and lets go with Release(). The
// race fixture is a member, so it is constructed before SetUp() reads the stand's scene.
class GarageStage : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Device::Reset();
        const auto text = Engine::Resources::LoadText("scenes/CarStand");
        ASSERT_TRUE(text);
        std::string error;
        // The scene is looked up by name before its objects are read into it, and the frames after
        // that give them time to start; only then is the stage's instance asked for.
        const Engine::Scene scene = Engine::SceneManager::GetSceneByName(std::string(Game::GameManager::CarStandSceneName));
        ASSERT_TRUE(Engine::SceneFile::ReadScene(nlohmann::json::parse(*text), scene, error)) << error;
        race.StepFrames(3);
        stage = CarPresentation::Instance();
        ASSERT_NE(stage, nullptr);
        car = race.Car();
        ASSERT_NE(car, nullptr);
    }
    void TearDown() override {
        // How many pictures hold the stage is counted in a static, so a picture left held would
        // raise the count in the next test. Releasing one that is already free changes nothing.
        for (CarPreview* preview : previews) preview->Release();
        Engine::Device::Reset();
    }

    // The preview and its image start disabled, so the picture takes the stage only when a test
    // calls Setup(), not by being created.
    CarPreview* MakePreview() {
        Engine::GameObject* go = Engine::GameObject::Create("Preview");
        go->AddComponent<Engine::RectTransform>();
        auto* image = go->AddComponent<Engine::RawImage>();
        image->SetEnabled(false);
        auto* preview = go->AddComponent<CarPreview>();
        preview->carImage = image;
        preview->SetEnabled(false);
        previews.push_back(preview);
        return preview;
    }
    void Pointer(Engine::InputEventType type, float x, float y) {
        race.World().Extension<Engine::InputSystem>().Enqueue(Engine::InputEvent::Mouse(type, 0, {x, y}));
        race.StepFrames(1);
    }
    // A press on the picture at (x, y), a move to (x + dx, y + dy) and the release there.
    void PressMoveRelease(float x, float y, float dx, float dy) {
        Pointer(Engine::InputEventType::MouseMove, x, y);
        // The press and release go to the stage directly and no button event is sent; the mouse
        // moves only tell it where the pointer is at those two moments.
        stage->StartControl();
        Pointer(Engine::InputEventType::MouseMove, x + dx, y + dy);
        stage->StopControl();
    }
    static float Yaw(const Engine::Transform* t) {
        // Angles come as 0 to 360 and are folded to -180 to 180, so 195 becomes -165 and can be
        // compared with the held angle.
        float y = t->eulerAngles().y;
        return y > 180.0f ? y - 360.0f : y;
    }
    int Haptics() const {
        const Engine::DeviceCall impact{"Haptic", {std::string(Engine::HapticKindName(Engine::HapticKind::RigidImpact))}};
        const auto calls = Engine::Device::history();
        return static_cast<int>(std::count(calls.begin(), calls.end(), impact));
    }

    Game::Testing::RaceFixture race;
    CarPresentation* stage = nullptr;
    Game::PlayerCar* car = nullptr;
    std::vector<CarPreview*> previews;
};

// The stage object is switched off while the stand's car is active in the hierarchy, so the
// stand's car must not be placed under the stage object.
TEST_F(GarageStage, AtRestTheStandShowsTheCarInUse) {
    EXPECT_FALSE(stage->gameObject()->activeSelf());
    ASSERT_NE(stage->StandBody(), nullptr) << "the menu's stand keeps its car";
    EXPECT_TRUE(stage->standCar->gameObject()->activeInHierarchy());
}

TEST_F(GarageStage, TwoPicturesShareOneSquareHalfFloatTextureUntilTheLastLetsGo) {
    CarPreview* first = MakePreview();
    CarPreview* second = MakePreview();
    first->Setup();
    second->Setup();
    ASSERT_EQ(CarPreview::Dependencies(), 2);
    const auto texture = stage->RenderTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(first->carImage->texture(), texture);
    EXPECT_EQ(second->carImage->texture(), texture);
    EXPECT_EQ(stage->carCamera->targetTexture(), texture);
    const int side = stage->carCamera->pixelWidth();
    EXPECT_EQ(texture->width(), side);
    EXPECT_EQ(texture->height(), side);
    EXPECT_EQ(texture->format(), Engine::RenderTextureFormat::ARGBHalf);
    EXPECT_EQ(texture->antiAliasing(), 2);
    EXPECT_EQ(texture->depth(), 16);
    EXPECT_TRUE(stage->gameObject()->activeSelf());
    EXPECT_TRUE(car->gameObject()->activeSelf());
    EXPECT_FALSE(stage->standCar->gameObject()->activeSelf()) << "the race car takes the stand's place";

    // The pool's size counts lent textures as well as free ones, so it stays the same through both
    // releases: the last one hands the texture back instead of destroying it.
    const int pooled = Engine::RenderTexture::temporaryPoolSize();
    first->Release();
    EXPECT_EQ(stage->RenderTexture(), texture) << "the second picture still holds it";
    EXPECT_EQ(first->carImage->texture(), nullptr);
    EXPECT_TRUE(stage->gameObject()->activeSelf());
    EXPECT_EQ(Engine::RenderTexture::temporaryPoolSize(), pooled);

    second->Release();
    EXPECT_EQ(CarPreview::Dependencies(), 0);
    EXPECT_EQ(stage->RenderTexture(), nullptr);
    EXPECT_EQ(stage->carCamera->targetTexture(), nullptr);
    EXPECT_EQ(Engine::RenderTexture::temporaryPoolSize(), pooled);
    const auto again = Engine::RenderTexture::GetTemporary(texture->descriptor());
    EXPECT_EQ(again, texture) << "back in the pool, free for the next borrower";
    Engine::RenderTexture::ReleaseTemporary(again.get());
    EXPECT_FALSE(stage->gameObject()->activeSelf());
    EXPECT_FALSE(car->gameObject()->activeSelf());
    EXPECT_TRUE(stage->standCar->gameObject()->activeSelf()) << "the stand shows the car in use again";
}

// Each picture counts once however often it is set up, and one that holds nothing takes nothing
// off the count. Otherwise the idle release would bring the count to 0 and take the texture from
// the picture still showing it.
TEST_F(GarageStage, ASecondSetupOrAReleaseOfAFreePictureChangesNothing) {
    CarPreview* first = MakePreview();
    CarPreview* idle = MakePreview();
    first->Setup();
    const auto texture = stage->RenderTexture();
    first->Setup();
    EXPECT_EQ(CarPreview::Dependencies(), 1);
    idle->Release();
    EXPECT_EQ(CarPreview::Dependencies(), 1);
    EXPECT_EQ(stage->RenderTexture(), texture);
    first->Release();
    EXPECT_EQ(CarPreview::Dependencies(), 0);
    EXPECT_EQ(stage->RenderTexture(), nullptr);
}

TEST_F(GarageStage, TheCarIsParkedAtTheStagePoseRaisedAndStill) {
    // The car is set moving first, so the stillness checked below must come from the set-up. It is
    // parked 0.2 above the position of the stand's car.
    car->rigid->SetVelocity({3, 4, 5});
    MakePreview()->Setup();
    const Engine::Vector3 expected = stage->standCar->position() + Engine::Vector3{0, 0.2f, 0};
    EXPECT_LT((car->transform()->position() - expected).magnitude(), 1e-4f);
    EXPECT_LT(car->rigid->velocity().magnitude(), 1e-6f);
    EXPECT_FLOAT_EQ(stage->TurnRate(), -10.0f);
}

struct PressCase {
    const char* name;
    float dx, dy;
    bool tap;
};
// The stage fixture is already a googletest fixture, so only the parameter interface is added;
// deriving from TestWithParam would bring in a second Test base.
class GarageStagePress : public GarageStage, public ::testing::WithParamInterface<PressCase> {};

// The limit is a straight distance and includes ten itself: 6 across and 8 along the other axis is
// the root of 36 + 64, exactly 10, and still a tap, while 11 along one axis is a drag.
TEST_P(GarageStagePress, APressThatStaysWithinTenUnitsIsATapOnTheCar) {
    const PressCase& c = GetParam();
    MakePreview()->Setup();
    // An angle is held before the press, so the test can tell a tap, which keeps it, from a drag,
    // which drops it; an infinite angle stands for none.
    stage->SetPreviewAngle(Game::VisualType::Spoiler);
    std::vector<std::string> clicks;
    Engine::Event<const std::string&, const std::string&, const std::string&>::Handler report =
        [&clicks](const std::string& label, const std::string&, const std::string&) { clicks.push_back(label); };
    Game::UIManager::OnElementClick.Add(report);
    PressMoveRelease(100, 100, c.dx, c.dy);
    // The handler comes off before the checks, since an ASSERT may leave the test early and the
    // handler refers to the local list.
    Game::UIManager::OnElementClick.Remove(report);

    EXPECT_EQ(clicks, c.tap ? std::vector<std::string>{"detail"} : std::vector<std::string>{});
    EXPECT_EQ(Haptics(), c.tap ? 1 : 0);
    Game::SoundManager* sound = Game::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    Engine::AudioSource* tap = sound->GetSfxSource(Game::SoundManager::Sound::Tap);
    EXPECT_EQ(tap != nullptr, c.tap);
    EXPECT_EQ(std::isinf(stage->HeldAngle()), !c.tap) << "a drag lets go of the held angle";
    EXPECT_FALSE(stage->Dragging());
}

INSTANTIATE_TEST_SUITE_P(Wobble, GarageStagePress,
                         ::testing::Values(PressCase{"Still", 0, 0, true}, PressCase{"TenAcross", 10, 0, true},
                                           PressCase{"SixEightDiagonal", 6, 8, true},
                                           PressCase{"ElevenAcross", 11, 0, false},
                                           PressCase{"ElevenDown", 0, -11, false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(GarageStage, AReleaseWithoutItsPressIsNoTap) {
    MakePreview()->Setup();
    // No press came before, and the pointer has not moved either, so distance alone would make
    // this a tap.
    stage->StopControl();
    EXPECT_EQ(Haptics(), 0);
    EXPECT_EQ(Game::SoundManager::Instance()->GetSfxSource(Game::SoundManager::Sound::Tap), nullptr);
}

// From 0 towards -165 the first frames give -49.5, -84.15 and about -108.4, each closing 30
// percent of what is left. Held as -165 rather than 195, the target is reached by the shorter way
// round, through negative angles.
TEST_F(GarageStage, AHeldAngleClosesThirtyPercentOfTheGapEachFrameComparedInHalfTurns) {
    MakePreview()->Setup();
    Engine::Transform* t = car->transform();
    t->SetRotation(Engine::Quaternion::Euler(0, 0, 0));
    stage->SetPreviewAngle(Game::VisualType::BumperRear);
    EXPECT_FLOAT_EQ(stage->HeldAngle(), -165.0f);
    float expected = 0.0f;
    for (int frame = 0; frame < 6; ++frame) {
        race.StepFrames(1);
        expected += (-165.0f - expected) * 0.3f;
        EXPECT_NEAR(Yaw(t), expected, 0.05f) << "frame " << frame;
    }
    stage->ResetPreviewAngle();
    EXPECT_TRUE(std::isinf(stage->HeldAngle()));
}

// The set-up's turn must be seen within 60 frames and have died down 600 frames later, when a
// further 60 move the car by no more than 0.05 degrees.
TEST_F(GarageStage, LeftFreeTheCarTurnsOnAndSettles) {
    MakePreview()->Setup();
    Engine::Transform* t = car->transform();
    const float start = Yaw(t);
    race.StepFrames(60);
    const float afterOne = Yaw(t);
    EXPECT_GT(std::abs(afterOne - start), 2.0f) << "the set-up spin";
    race.StepFrames(600);
    const float later = Yaw(t);
    race.StepFrames(60);
    EXPECT_NEAR(Yaw(t), later, 0.05f) << "at rest";
}

TEST(GarageAcceleration, ThreeGearsOf300ReachHundredInTheFirstGear) {
    Engine::Testing::TestWorld world; // the fixed step is the world's
    for (const float a : {0.5f, 1.0f, 2.5f}) {
        // The acceleration is the speed gained in one fixed step, so dividing by the step's length
        // gives it per second. Three gears up to 300 span 100 each: the first ends at 100, and the
        // shift time of 0.25 is not added.
        const float perSecond = a / Engine::Time::fixedDeltaTime();
        EXPECT_FLOAT_EQ(Game::CarStatsView::GetAccelerationTo100(a, 300, 3, 0.25f), 100.0f / perSecond) << a;
    }
}

// The player car carries its minimap marker, a flat box above its roof on the minimap layer: the
// stand's cameras leave that layer out, or the marker shows as a band over the car.
TEST_F(GarageStage, TheStandsCamerasLeaveOutThePlayerCarsMinimapMarker) {
    std::vector<const Engine::Camera*> cameras = {stage->carCamera.get()};
    FullCarPresentation* full = FullCarPresentation::Instance();
    ASSERT_NE(full, nullptr);
    cameras.push_back(full->carCamera.get());
    // Both the garage stage's camera and the full preview's are checked; the player layer has to
    // stay in the mask, or the car itself would vanish from the picture.
    for (const Engine::Camera* camera : cameras) {
        ASSERT_NE(camera, nullptr);
        EXPECT_FALSE(Game::Layers::Contains(camera->cullingMask(), Game::Layers::Minimap()));
        EXPECT_TRUE(Game::Layers::Contains(camera->cullingMask(), Game::Layers::Player()));
    }
}

// Two set-ups need only one release here: the second hands back the texture already held, and the
// single Release() clears it and switches the stage off.
TEST_F(GarageStage, TheFullPreviewStageRestsUntilItDisplaysAndRestsAgainWhenReleased) {
    FullCarPresentation* full = FullCarPresentation::Instance();
    ASSERT_NE(full, nullptr);
    ASSERT_TRUE(full->platform && full->platformAnimation && full->cameraLight && full->cameraHolder);
    EXPECT_FALSE(full->enabled());
    EXPECT_FALSE(full->carCamera->enabled());
    EXPECT_FALSE(full->cameraLight->enabled());
    EXPECT_FALSE(full->platform->activeSelf());
    const auto texture = full->Setup(nullptr);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(full->Setup(nullptr), texture) << "a held picture is given again";
    EXPECT_TRUE(full->enabled());
    EXPECT_TRUE(full->carCamera->enabled());
    EXPECT_TRUE(full->platform->activeSelf());
    EXPECT_TRUE(full->platformAnimation->isPlaying());
    race.StepFrames(60);
    full->Release();
    EXPECT_EQ(full->RenderTexture(), nullptr);
    EXPECT_EQ(full->carCamera->targetTexture(), nullptr);
    EXPECT_FALSE(full->enabled());
    EXPECT_FALSE(full->carCamera->enabled());
    EXPECT_FALSE(full->platform->activeSelf());
    EXPECT_FALSE(full->platformAnimation->isPlaying());
}

TEST(GarageAcceleration, FourGearsOf200AddTheFirstGearAShiftAndTheSecondGear) {
    Engine::Testing::TestWorld world; // the fixed step is the world's
    const float a = 1.2f;
    const float step = Engine::Time::fixedDeltaTime();
    // Four gears up to 200 span 50 each, so 100 is reached at the end of the second gear with one
    // shift in between, and each gear gains its 50 at its own acceleration.
    const float first = 50.0f / (Game::PlayerCar::GetAccelerationForGear(0, a) / step);
    const float second = 50.0f / (Game::PlayerCar::GetAccelerationForGear(1, a) / step);
    EXPECT_FLOAT_EQ(Game::CarStatsView::GetAccelerationTo100(a, 200, 4, 0.3f), first + 0.3f + second);
    // Gears that never reach 100 give their whole ladder, a shift after each.
    const float low = 30.0f / (Game::PlayerCar::GetAccelerationForGear(0, a) / step) + 0.3f +
                      30.0f / (Game::PlayerCar::GetAccelerationForGear(1, a) / step) + 0.3f;
    EXPECT_FLOAT_EQ(Game::CarStatsView::GetAccelerationTo100(a, 60, 2, 0.3f), low);
}

} // namespace
