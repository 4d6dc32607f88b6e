/*
 * Places a car inside trigger volumes and checks how a day look turns into a storm and back. The
 * fixture builds a storm cycle, two activation triggers and a reset volume, and the tests then
 * move the car by writing its position and stepping the world, since a trigger reacts to the car
 * during a step. Expected values follow from the frame length of 1/60 s and the cycle speed of 0.5
 * per second, so changing either shifts the times in the tests. Fog colour and reflection
 * intensity are global render settings, which the fixture saves before the cycle exists and puts
 * back afterwards.
 */
#include "game/race/environment/ActivationTrigger.h"
#include "game/race/environment/ActivationTriggersReset.h"
#include "game/race/environment/DayNightCycle.h"

#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/PlayerCarTestAccess.h"
#include "game/track/ElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Color;
using Engine::Vector3;

// A map with a storm cycle (sky, water, light, bolt), a cycle trigger at z = 10, an object trigger at z = 20
// holding a sign, and a reset volume at z = 30; the car starts at z = 0.
class StormCycleTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        fogColor = Engine::RenderSettings::fogColor();
        reflection = Engine::RenderSettings::reflectionIntensity();
        car = MakePlayerCar({0.0f, 0.5f, 0.0f});

        Engine::GameObject* map = Engine::GameObject::Create("Storm");
        // The map stays off until its cycle has its materials, colours, light and bolt, so the
        // cycle is complete when it first becomes active.
        map->SetActive(false);
        cycle = map->AddComponent<DayNightCycle>();
        // The blend grows by 0.5 a second: it reaches 0.9, where the rain starts, after 1.8 s, and
        // 1.0 after 2 s. The run times in the tests below are built on this.
        cycle->speed = 0.5f;
        // After the storm's fog colour come the factor for the water colours (0.5), the skybox
        // exposure (0.4) and the upper bound of the light during a flash (2.0).
        cycle->final = {Color(0.2f, 0.2f, 0.3f, 1.0f), 0.5f, 0.4f, 2.0f};
        cycle->skybox = Engine::Material::Create("Engine/Unlit");
        cycle->water = Engine::Material::Create("Engine/Unlit");
        cycle->daylight = Color(1.0f, 0.9f, 0.8f, 1.0f);
        cycle->water1 = Color(0.2f, 0.6f, 0.8f, 1.0f);
        cycle->water2 = Color(0.0f, 0.2f, 0.4f, 1.0f);
        cycle->fog = Color(0.7f, 0.8f, 0.9f, 1.0f);
        Engine::GameObject* sun = Engine::GameObject::Create("Sun");
        cycle->light = sun->AddComponent<Engine::Light>();
        bolt = Engine::GameObject::Create("Bolt");
        cycle->lightning = bolt;
        map->SetActive(true);

        stormTrigger = MakeTrigger(Vector3(0.0f, 0.5f, 10.0f), map, ActivationTrigger::Type::DayNightCycle);
        sign = Engine::GameObject::Create("Sign");
        signTrigger = MakeTrigger(Vector3(0.0f, 0.5f, 20.0f), sign, ActivationTrigger::Type::SceneObject);
        resetVolume = MakeTriggerElement<ActivationTriggersReset>("Reset", {0.0f, 0.5f, 30.0f}, 1.0f);
        world->Step(2); // the triggers' delayed first state
    }
    void TearDown() override {
        Engine::RenderSettings::SetFogColor(fogColor);
        Engine::RenderSettings::SetReflectionIntensity(reflection);
        ElementTest::TearDown();
    }
    // The object is off while it is assembled, so the trigger already has its holder and type when
    // it is switched on. Each sphere has a radius of 1 and its neighbours are 10 away, so a car
    // centred in one volume is well clear of the next.
    static ActivationTrigger* MakeTrigger(const Vector3& at, Engine::GameObject* holder,
                                          ActivationTrigger::Type type) {
        Engine::GameObject* go = Engine::GameObject::Create("ActivationTrigger");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
        auto* trigger = go->AddComponent<ActivationTrigger>();
        trigger->holder = holder;
        trigger->type = type;
        go->SetActive(true);
        return trigger;
    }
    // A missing particle system counts as not raining, so a false result alone does not prove that
    // the rain effect was found; the first test asserts that separately.
    bool Raining() const { return cycle->RainEffect().system && cycle->RainEffect().system->isPlaying(); }
    // Serves both as the check of the starting state and as the check of a restore. Expected
    // colours come from the cycle's own fields, so it holds for whatever day colours SetUp
    // assigns.
    void ExpectDayLook() const {
        EXPECT_FLOAT_EQ(cycle->skybox->GetFloat(DayNightCycle::Blend), 0.0f);
        EXPECT_FLOAT_EQ(cycle->skybox->GetFloat(DayNightCycle::Exposure), 1.0f);
        EXPECT_EQ(cycle->water->GetColor(DayNightCycle::Water1), cycle->water1);
        EXPECT_EQ(cycle->light->color(), cycle->daylight);
        EXPECT_FLOAT_EQ(cycle->light->intensity(), 1.0f);
        EXPECT_EQ(Engine::RenderSettings::fogColor(), cycle->fog);
        EXPECT_FLOAT_EQ(Engine::RenderSettings::reflectionIntensity(), 1.0f);
        EXPECT_FALSE(Raining());
        EXPECT_FALSE(bolt->activeSelf());
        EXPECT_FLOAT_EQ(cycle->BlendValue(), 0.0f);
    }
    // Frames of 1/60 s until `seconds` have passed since the activation frame.
    void RunFor(double seconds) { world->Step(static_cast<int>(seconds * 60.0 + 0.5)); }

    Color fogColor;
    float reflection = 1.0f;
    PlayerCar* car = nullptr;
    DayNightCycle* cycle = nullptr;
    Engine::GameObject* bolt = nullptr;
    Engine::GameObject* sign = nullptr;
    ActivationTrigger* stormTrigger = nullptr;
    ActivationTrigger* signTrigger = nullptr;
    ActivationTriggersReset* resetVolume = nullptr;
};

TEST_F(StormCycleTest, StartsInTheDayLookWithTheHoldersSwitchedOff) {
    ASSERT_TRUE(cycle->RainEffect().system) << "the rain comes from the packaged RainEffect";
    EXPECT_FALSE(cycle->Active());
    EXPECT_FALSE(sign->activeSelf());
    ExpectDayLook();
    // The reset volume counts both triggers, the one for the cycle and the one for the sign.
    EXPECT_EQ(resetVolume->TriggerCount(), 2u);
}

// The checks bracket both moments by a frame or two: once just before and once just after the
// blend reaches 0.9, then the same around 1.0.
TEST_F(StormCycleTest, AtHalfSpeedTheStormBeginsAt18SecondsAndTheBlendEndsAt2) {
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    world->Step(); // the car enters: active from this frame's end on
    ASSERT_TRUE(cycle->Active());
    const float start = cycle->BlendValue();
    // One frame at speed 0.5 gives 0.5 / 60, about 0.0083. A blend that began a frame later would
    // still be 0 here.
    EXPECT_NEAR(start, 0.5f / 60.0f, 1e-5f) << "the blend runs from the entering frame";
    // 1.8 s less two frames is 106 frames. With the entering frame that makes 107, and 107 * 0.5 /
    // 60 is about 0.892, just short of 0.9.
    RunFor(1.8 - 2.0 / 60.0);
    EXPECT_LT(cycle->BlendValue(), 0.9f);
    EXPECT_FALSE(Raining());
    EXPECT_FALSE(bolt->activeSelf());
    const float b = cycle->BlendValue();
    // Exposure goes in a straight line from 1 to 0.4: at a blend of 0.892 it is about 0.465. The
    // water's green goes from 0.6 towards half of that and is about 0.333 at the same moment.
    EXPECT_NEAR(cycle->skybox->GetFloat(DayNightCycle::Exposure), 1.0f + (0.4f - 1.0f) * b, 1e-5f);
    EXPECT_NEAR(cycle->water->GetColor(DayNightCycle::Water1).g, 0.6f * (1.0f + (0.5f - 1.0f) * b), 1e-5f);
    // Two more frames make 109, a blend of about 0.908, so the threshold has been crossed.
    RunFor(2.0 / 60.0);
    EXPECT_GE(cycle->BlendValue(), 0.9f);
    EXPECT_TRUE(Raining()) << "rain at 1.8 s";
    EXPECT_TRUE(bolt->activeSelf()) << "the first strike opens the storm";
    // Ten more frames make 119, a blend of about 0.992. The two after that would give 1.008, so
    // the exact 1 expected below also shows that the blend is clamped.
    RunFor(0.2 - 2.0 / 60.0);
    EXPECT_LT(cycle->BlendValue(), 1.0f);
    RunFor(2.0 / 60.0);
    EXPECT_FLOAT_EQ(cycle->BlendValue(), 1.0f) << "complete at 2 s";
    EXPECT_FLOAT_EQ(cycle->skybox->GetFloat(DayNightCycle::Blend), 1.0f);
    EXPECT_EQ(Engine::RenderSettings::fogColor(), cycle->final.color);
}

TEST_F(StormCycleTest, StrikesComeTwoToFiveSecondsApartAndFlashForTheFirstSecond) {
    // A fixed seed makes the random gaps between strikes the same on every run.
    Engine::Random::InitState(7);
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    // At 2.5 s the storm has begun and the blend is complete, so the tick already holds the first
    // strike and the exposure between flashes rests at its final value.
    RunFor(2.5);
    std::vector<float> strikes{cycle->LightningTick()};
    // 1800 frames are 30 s. With gaps of at most about 5 s they hold at least five further
    // strikes, so six with the first is a safe lower bound.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        world->Step();
        // The tick keeps its value until the next strike, so an exact comparison of floats is
        // enough to tell a new one.
        if (cycle->LightningTick() != strikes.back()) strikes.push_back(cycle->LightningTick());
        const float since = Now() - cycle->LightningTick();
        // The strike frame itself and the instant at which the first second ends fall into neither
        // branch, because rounding could put them on either side.
        if (since > 0.0f && since < 1.0f) {
            const float e = cycle->light->intensity();
            EXPECT_GE(e, cycle->final.exposure);
            EXPECT_LE(e, cycle->final.lightning);
        } else if (since > 1.0f + 1e-4f) {
            EXPECT_FALSE(bolt->activeSelf());
            // Between strikes the light returns to its full day intensity of 1, while the skybox
            // stays at the storm's exposure of 0.4.
            EXPECT_FLOAT_EQ(cycle->light->intensity(), 1.0f);
            EXPECT_FLOAT_EQ(cycle->skybox->GetFloat(DayNightCycle::Exposure), cycle->final.exposure);
        }
    }
    ASSERT_GE(strikes.size(), 6u);
    for (size_t i = 1; i < strikes.size(); ++i) {
        EXPECT_GE(strikes[i] - strikes[i - 1], 2.0f - 1e-3f);
        // A strike can be seen only on a frame, so the upper limit gets two frames of slack, about
        // 0.033 s.
        EXPECT_LE(strikes[i] - strikes[i - 1], 5.0f + 2.0f / 60.0f);
    }
}

TEST_F(StormCycleTest, ASecondCycleTriggerChangesNothingAndTheResetVolumeRestoresAtOnce) {
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    RunFor(2.2);
    ASSERT_TRUE(Raining());
    // The car has to leave the volume first; without that, moving it to the same place would not
    // be a second entry.
    car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    world->Step(2); // a fixed step sees the car
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    world->Step(2); // a fixed step sees the car
    // A blend restarted by the second entry would be near 0.02 after two frames instead of 1.
    EXPECT_FLOAT_EQ(cycle->BlendValue(), 1.0f);
    EXPECT_TRUE(Raining());
    car->transform()->SetPosition({0.0f, 0.5f, 20.0f});
    world->Step(2); // a fixed step sees the car
    EXPECT_TRUE(sign->activeSelf()) << "the object trigger switches its holder on";
    car->transform()->SetPosition({0.0f, 0.5f, 30.0f});
    world->Step(2); // a fixed step sees the car
    EXPECT_FALSE(cycle->Active());
    EXPECT_FALSE(sign->activeSelf());
    // Two frames after the car reaches the reset volume everything is back at its exact day value,
    // so the restore jumps and does not blend back.
    ExpectDayLook();
}

TEST_F(StormCycleTest, TheLogTellsEachActivationAndEachStormOnce) {
    Engine::Testing::LogCapture capture;
    // Keeps the lines that start with the cycle's prefix, so messages from other parts of the
    // engine do not disturb the counts.
    const auto told = [&capture] {
        std::vector<std::string> lines;
        for (const std::string& line : capture.Logs())
            if (line.rfind("Storm cycle ", 0) == 0) lines.push_back(line);
        return lines;
    };
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    RunFor(1.5);
    const std::vector<std::string> activated{"Storm cycle Storm activated"};
    EXPECT_EQ(told(), activated) << "no storm yet at a blend of 0.75";
    car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    world->Step(2);
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    // Together with the 1.5 s before, this takes the blend past 0.9, so the storm line appears
    // although the second entry adds no activation line.
    RunFor(1.0);
    const std::vector<std::string> storm{"Storm cycle Storm activated",
                                         "Storm cycle Storm brings rain and lightning"};
    EXPECT_EQ(told(), storm) << "entering again while active logs nothing";
    Countdown();
    // The car still stands in the trigger after the countdown, so it moves out for two frames to
    // make the next move a fresh entry.
    car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    world->Step(2);
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    RunFor(2.0);
    // Two lines from before the countdown and two new ones: 2 s at 0.5 per second passes 0.9
    // again.
    EXPECT_EQ(told().size(), 4u) << "after a restore the next activation and storm are told again";
}

TEST_F(StormCycleTest, EveryCountdownStartRestoresEveryCycleAndSwitchesTheHoldersOff) {
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    RunFor(2.2);
    car->transform()->SetPosition({0.0f, 0.5f, 20.0f});
    world->Step(2); // a fixed step sees the car
    ASSERT_TRUE(sign->activeSelf());
    // The car leaves both triggers before the countdown, so neither can be holding its target on
    // when the restore is checked.
    car->transform()->SetPosition({0.0f, 0.5f, 0.0f});
    world->Step(2); // a fixed step sees the car
    Countdown();
    EXPECT_FALSE(cycle->Active());
    EXPECT_FALSE(sign->activeSelf());
    ExpectDayLook();
    world->Step(30);
    // Thirty frames of a running cycle would give a blend of 0.25.
    EXPECT_FLOAT_EQ(cycle->BlendValue(), 0.0f) << "an inactive cycle stays in its day look";
}

TEST_F(StormCycleTest, RainTiltsWithSpeedAndStaysUprightWhileReversing) {
    Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
    Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
    rig->SetActive(false);
    auto* controller = rig->AddComponent<CameraController>();
    controller->gameCamera = view->AddComponent<Engine::Camera>();
    // The rig is switched on after the camera has been assigned, so the controller has it from the
    // start.
    rig->SetActive(true);
    view->transform()->SetPosition({5.0f, 2.0f, 0.0f});
    car->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    RunFor(2.0);
    struct Case {
        float speed;
        float tilt;
    };
    // At the first case's rate of 0.275 degrees per unit of speed, 250 would give 68.75, so the
    // expected 55 shows that the tilt has a ceiling. A negative speed gives no tilt instead of a
    // backward one.
    for (const Case c : {Case{100.0f, 27.5f}, Case{250.0f, 55.0f}, Case{-40.0f, 0.0f}}) {
        PlayerCarTestAccess::SetEffectiveDrift(*car, 0.0f, c.speed);
        world->Step();
        Engine::Transform* rain = cycle->RainEffect().transform.get();
        // DeltaAngle compares around the circle, so an upright rain read as 359.999 degrees still
        // counts as 0.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(rain->eulerAngles().x, c.tilt), 0.0f, 0.01f) << c.speed;
        // The rain hangs 10 above the camera and 5 along +z from it. The car is at z = 10, so this
        // also shows that the rain follows the view and not the car.
        EXPECT_NEAR((rain->position() - Vector3(5.0f, 12.0f, 5.0f)).magnitude(), 0.0f, 1e-3f);
    }
}

} // namespace
} // namespace Game::Testing
