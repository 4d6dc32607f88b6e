// The car bodies of the packaged content on a race: loading another body, the attachment slots, the
// bull bar that breaks off, the skid intensities of a drift, and the life bar's layout.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LightProbes.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/SphericalHarmonicsL2.h"
#include "engine/render/SpriteRenderer.h"
#include "game/PlayerCarTestAccess.h"
#include "game/flow/GameManager.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/BuffSystem.h"
#include "game/vehicles/BodyAttachments.h"
#include "game/vehicles/CarWheel.h"
#include "game/vehicles/LifeBar.h"
#include "game/vehicles/Weapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;
using Game::Body;
using Game::BodyAttachments;
using Game::PlayerCar;
using Game::Testing::RaceFixture;
using Access = Game::PlayerCarTestAccess;

// Runs car bodies, their attachments, the wheel and light effects and the life bar through small
// scenes and checks the visible result. Most tests start a whole race, change the car through its
// public calls or the test access, step some frames and then read the state back. Where a part
// needs a known layout, a prefab is parsed from JSON, in which a "ref" number points to the object
// or component with that "id", and is put into a slot before the slot is installed. The life bar
// tests need no race and build their sprites by hand in a bare world.
std::shared_ptr<Engine::Prefab> Template(const char* json) {
    return std::make_shared<Engine::Prefab>("Tests/Attachment", nlohmann::json::parse(json));
}

TEST(CarBody, AnotherBodyReplacesTheOldOneAndMovesTheCentreOfMass) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    Body* first = car->CurrentBody();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->wheels.size(), 4u);
    EXPECT_NE(first->customizer.get(), nullptr) << "the packaged body is a template, not the plain stand-in";
    // Turns false once the body is destroyed, which a raw pointer cannot show; after the swap
    // `first` must no longer be followed.
    Engine::Ref<Body> old(first);
    // By instance id: the new body may be allocated where the destroyed one was.
    const int firstId = first->GetInstanceID();
    car->SetBody(2, true);
    // The checks wait a frame, so that a destruction put off to the end of the frame has happened
    // too.
    race.StepFrames(1);
    Body* second = car->CurrentBody();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceID(), firstId);
    EXPECT_FALSE(old) << "the previous body is destroyed";
    // The centre of mass lies 15% of the body's length towards the nose, which is the car's
    // negative z: a body 4 long gives z = -0.6.
    EXPECT_NEAR(car->rigid->centerOfMass().z, -0.15f * second->size.z, 1e-5f);
    // Front wheels sit at the car's nose (its -z) although the template's nose is its +z.
    for (const Body::Wheel& wheel : second->wheels) {
        // Measured in the car's own space, so the place and heading of the car in the race do not
        // matter.
        const float z = car->transform()->InverseTransformPoint(wheel.trans->position()).z;
        EXPECT_EQ(wheel.Front, z < 0.0f);
    }
}

TEST(CarBody, InstallingTheSameSubTypeAgainReStagesAndAnotherReleasesTheOld) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    Body* body = race.Car()->CurrentBody();
    BodyAttachments* slots = body->attachments.get();
    ASSERT_NE(slots, nullptr);
    auto blade = Template(R"({"name": "Blade", "components": [
        {"type": "Game.MeleeAttachment", "fields": {"weapons": [{"ref": 2}, {"ref": 3}]}}],
      "children": [{"id": 2, "name": "Stage0", "components": [{"type": "Game.Weapon"}]},
                   {"id": 3, "name": "Stage1", "components": [{"type": "Game.Weapon"}]}]})");
    BodyAttachments::Item item;
    item.template_ = blade;
    item.transforms.emplace_back(body->transform());
    // Both sub-types use one template, so their models look alike. What tells them apart is
    // whether the old object is still alive.
    slots->meleeWeapon.items = {item, item};
    // The arguments after the part type are the sub-type, an index into items, and the stage,
    // which picks the weapon within the model.
    slots->InstallPart(Game::PartType::Melee, 0, 0);
    ASSERT_EQ(slots->meleeWeapon.ActiveItem()->Attachments.size(), 1u);
    Engine::Ref<Game::BodyAttachment> model = slots->meleeWeapon.ActiveItem()->Attachments[0];
    auto* melee = static_cast<Game::MeleeAttachment*>(model.get());
    EXPECT_EQ(melee->ActiveWeapon()->gameObject()->name(), "Stage0");
    // Stage 5 is past the two weapons, so the last one (index 1) is shown, while the slot still
    // records the 5 it was given.
    slots->InstallPart(Game::PartType::Melee, 0, 5);
    EXPECT_EQ(slots->meleeWeapon.ActiveItem()->Attachments[0].get(), model.get()) << "the same model, shown again";
    EXPECT_EQ(melee->ActiveWeapon()->gameObject()->name(), "Stage1") << "the stage is held at the last weapon";
    EXPECT_EQ(slots->GetPartStage(Game::PartType::Melee), 5);
    slots->InstallPart(Game::PartType::Melee, 1, 0);
    race.StepFrames(1);
    EXPECT_FALSE(model) << "another sub-type releases the old model";
    // A sub-type outside the slot is skipped.
    slots->InstallPart(Game::PartType::Melee, 7, 0);
    // The rejected index 7 must leave the earlier choice of 1 in place.
    EXPECT_EQ(slots->meleeWeapon.activeItem, 1);
    // No engine part was installed here, and an empty slot reports stage -1.
    EXPECT_EQ(slots->GetPartStage(Game::PartType::Engine), -1);
}

TEST(CarBody, ABullBarWhoseShieldIsGoneFallsOffAndDisappearsThreeSecondsLater) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    // Gives the car time to gather speed; the fallen bar is later expected to move at more than 1.
    race.StepPhysics(50);
    PlayerCar* car = race.Car();
    Body* body = car->CurrentBody();
    // The bar breaks off when there are no shield points, so the test depends on the car starting
    // with none.
    ASSERT_EQ(car->CurrentShield(), 0.0f);
    // The rigidbody starts kinematic so that the model rides along with the car; breaking off has
    // to turn it into a freely moving one.
    body->attachments->bullBar.template_ = Template(R"({"name": "BullBar", "components": [
        {"type": "Game.BullBar", "fields": {"model": {"ref": 2}, "rigid": {"ref": 3}, "collider": {"ref": 4}}}],
      "children": [{"id": 2, "name": "Model", "components": [
        {"type": "Engine.Rigidbody", "id": 3, "fields": {"_isKinematic": true}},
        {"type": "Engine.BoxCollider", "id": 4, "enabled": false}]}]})");
    body->attachments->bullBar.transforms.emplace_back(body->transform());
    body->attachments->bullBar.Install(body);
    auto* bar = static_cast<Game::BullBar*>(body->attachments->bullBar.Attachments.at(0).get());
    // Kept from before the break, because the model leaves the bar's hierarchy and is expected
    // back there at the end.
    Engine::Transform* model = bar->model.get();
    race.StepFrames(2);
    EXPECT_FALSE(bar->Active());
    EXPECT_EQ(model->parent(), nullptr) << "detached from the car";
    EXPECT_FALSE(bar->rigid->isKinematic());
    EXPECT_GT(bar->rigid->velocity().magnitude(), 1.0f) << "it keeps the car's velocity";
    // The two checks enclose the 3 s limit: at 60 frames a second, 152 frames are about 2.5 s and
    // 197 are about 3.3 s.
    race.StepFrames(150);
    EXPECT_TRUE(bar->gameObject()->activeSelf()) << "still there before 3 s";
    race.StepFrames(45);
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_EQ(model->parent(), bar->transform()) << "put back under its attachment";
}

TEST(CarPresentation, ADriftAtFullSlipGivesTheRearWheelsOneAndThreeQuarters) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    race.StepPhysics(30);
    PlayerCar* car = race.Car();
    // A wheel in the air would leave no marks, so the four expected intensities hold only with the
    // whole car on the ground.
    ASSERT_EQ(car->CurrentBody()->GroundedCount(), 4);
    // The slip passed is 15% of the straight top speed, which is enough to bring the intensity to
    // its full value.
    Access::SetEffectiveDrift(*car, 50.0f, car->StraightTopSpeed() * 0.15f);
    Access::UpdateWheels(*car);
    const auto& wheels = car->CurrentBody()->wheels;
    const auto& intensity = car->SkidmarkIntensity();
    for (size_t i = 0; i < 4; ++i) {
        const float side = wheels[i].Right ? 0.75f : 1.0f; // the slip is to the positive side
        // The front and side factors multiply: rear left 1, rear right 0.75, front left 0.75 and
        // front right 0.75 * 0.75 = 0.5625.
        EXPECT_NEAR(intensity[i], wheels[i].Front ? 0.75f * side : side, 1e-5f) << "wheel " << i;
    }
    // An id of -1 means that the wheel has no strip at the moment.
    EXPECT_NE(car->SkidmarkIds()[2], -1) << "the rear wheels lay strips";
}

// Wheels fold in a long jump, long by its time so far or by its estimate, but never while a stunt has
// turned the car for the whole jump.
TEST(CarPresentation, WheelsFoldOnlyInALongJumpLongerThanItsStunt) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    race.StepPhysics(30);
    PlayerCar* car = race.Car();
    struct Case {
        const char* name;
        bool inAir;
        // The time in the air so far, the time the stunt has been turning the car, and the
        // expected length of the jump. A jump of 0.3 is too short to fold and an estimate of 0.8
        // is long enough, so the limit lies between them. A stunt of 1.0 in a jump of 1.0 blocks
        // the fold even though 1.2 is expected.
        float jumping, stunt, estimated;
        bool folds;
    } cases[] = {
        {"a long jump", true, 1.0f, 0.0f, 0.0f, true},
        {"long by its estimate", true, 0.3f, 0.0f, 0.8f, true},
        {"a short hop", true, 0.3f, 0.0f, 0.3f, false},
        {"a stunt the whole jump long", true, 1.0f, 1.0f, 1.2f, false},
        {"a stunt shorter than the jump", true, 1.0f, 0.6f, 1.2f, true},
        {"back on the ground", false, 1.0f, 0.0f, 1.2f, false},
    };
    for (const Case& c : cases) {
        Access::SetJumpState(*car, c.inAir, c.inAir);
        Access::SetJumpTimes(*car, c.jumping, c.stunt, c.estimated);
        // The fold angle grows a little with each update, so a few are run and the check asks for
        // more than 1 instead of the final angle.
        for (int i = 0; i < 3; ++i)
            Access::UpdateWheels(*car);
        EXPECT_EQ(car->WheelAngles().z > 1.0f, c.folds) << c.name << ": fold " << car->WheelAngles().z;
        // Unfold again for the next case.
        Access::SetJumpState(*car, false, false);
        // The cases share one car, and an angle left over would make the next short hop look
        // folded. The count of 200 ends the loop even if the angle never comes down.
        for (int i = 0; i < 200 && car->WheelAngles().z > 0.01f; ++i)
            Access::UpdateWheels(*car);
    }
}

// Builds a life bar from plain sprites, without a prefab or a race, so that the widths and line
// counts depend on the numbers passed to UpdateHp alone.
class LifeBarLayout : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }
    Engine::SpriteRenderer* Sprite(Engine::Transform* parent, const char* name) {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform()->SetParent(parent, false);
        auto* sprite = go->AddComponent<Engine::SpriteRenderer>();
        // The bar sets its widths through the sprite's size, which has an effect in sliced mode
        // but not in simple mode.
        sprite->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        return sprite;
    }
    Game::LifeBar* Bar() {
        Engine::GameObject* go = Engine::GameObject::Create("LifeBar");
        // Kept inactive until the sprites are assigned, so that start-up code run on activation
        // does not meet empty fields.
        go->SetActive(false);
        auto* bar = go->AddComponent<Game::LifeBar>();
        bar->bg = Sprite(go->transform(), "Bg");
        bar->shieldBg = Sprite(go->transform(), "ShieldBg");
        bar->shieldBar = Sprite(go->transform(), "Shield");
        bar->bufferBar = Sprite(go->transform(), "Buffer");
        bar->lifeBar = Sprite(go->transform(), "Life");
        bar->lifeBarLine = Sprite(go->transform(), "Line");
        bar->showLines = true;
        go->SetActive(true);
        return bar;
    }
    std::unique_ptr<Engine::Testing::TestWorld> world;
};

TEST_F(LifeBarLayout, HealthAndShieldWidthsAndTickLines) {
    Game::LifeBar* bar = Bar();
    // At full health the bar is 3.0 wide, so 55 of 100 gives 1.65. There is a line for every 10
    // points, here at 10 to 50. The last argument, true, makes the buffer jump straight to the new
    // width.
    bar->UpdateHp(55.0f, 100, 0.0f, true);
    EXPECT_NEAR(bar->lifeBar->size().x, 1.65f, 1e-5f);
    EXPECT_EQ(bar->VisibleLines(), 5);
    EXPECT_FALSE(bar->shieldBg->gameObject()->activeSelf());
    // The buffer slides down by 0.02 per update.
    bar->UpdateHp(45.0f, 100, 0.0f, false);
    // The buffer starts from the 1.65 of the update before and has moved one step towards 1.35:
    // 1.65 - 0.02 = 1.63.
    EXPECT_NEAR(bar->bufferBar->size().x, 1.63f, 1e-5f);
    EXPECT_EQ(bar->VisibleLines(), 4);
    // Health and shield together are 150, more than the maximum of 100, so the 3.0 is shared among
    // 150 points at 0.02 each. Health takes 100 * 0.02 = 2.0, and the shield bar spans the full
    // 3.0. The lines stand at 10 to 140, which makes 14, with none on the right edge.
    bar->UpdateHp(100.0f, 100, 50.0f, true);
    EXPECT_NEAR(bar->lifeBar->size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bar->shieldBar->size().x, 3.0f, 1e-5f);
    EXPECT_TRUE(bar->shieldBg->gameObject()->activeSelf());
    EXPECT_EQ(bar->VisibleLines(), 14);
}

} // namespace

namespace {

TEST_F(LifeBarLayout, InGradientModeHalfHealthShowsTheWarningColour) {
    Game::LifeBar* bar = Bar();
    bar->gradient = true;
    bar->UpdateHp(50.0f, 100, 0.0f, true);
    const Engine::Color half = bar->lifeBar->color();
    bar->UpdateHp(75.0f, 100, 0.0f, true);
    const Engine::Color healthier = bar->lifeBar->color();
    // Coming back down from 75 must give exactly the first colour, so the colour depends on the
    // present health and not on the values before it.
    bar->UpdateHp(50.0f, 100, 0.0f, true);
    EXPECT_EQ(bar->lifeBar->color(), half);
    EXPECT_NE(half, healthier);
}

TEST(CarBody, ShieldPlatesShowOnePerHalfOfTheMaximumHealth) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    Body* body = car->CurrentBody();
    // Four plates are more than the test ever shows, so the counts below come from the shield
    // points and not from the size of the list.
    body->attachments->shield.template_ = Template(R"({"name": "Shield", "components": [
        {"type": "Game.Shield", "fields": {"models": [{"ref": 2}, {"ref": 3}, {"ref": 4}, {"ref": 5}]}}],
      "children": [{"name": "P0", "components": [{"type": "Engine.MeshRenderer", "id": 2}]},
                   {"name": "P1", "components": [{"type": "Engine.MeshRenderer", "id": 3}]},
                   {"name": "P2", "components": [{"type": "Engine.MeshRenderer", "id": 4}]},
                   {"name": "P3", "components": [{"type": "Engine.MeshRenderer", "id": 5}]}]})");
    body->attachments->shield.transforms.emplace_back(body->transform());
    // The maximum health decides what a plate is worth: with 100, one plate stands for up to 50
    // points, and 120 points round up to 3 plates.
    Access::SetHp(*car, 100.0f, 100);
    body->attachments->AddShield(120.0f);
    race.StepFrames(1);
    auto* shield = static_cast<Game::Shield*>(body->attachments->shield.Attachments.at(0).get());
    EXPECT_EQ(shield->Count(), 3);
    // The shield takes damage before the health does. Working from its current value leaves
    // exactly 50 points, which is one full plate.
    car->Damage(car->CurrentShield() - 50.0f);
    race.StepFrames(1);
    EXPECT_EQ(shield->Count(), 1);
    // This is more than the 50 points left, so the shield is emptied and the whole model is
    // hidden, not just its plates.
    car->Damage(100.0f);
    race.StepFrames(1);
    EXPECT_FALSE(shield->gameObject()->activeSelf()) << "no shield points, no plates";
}

// The packaged car's own slots: the melee, ranged and shield buffs install and show its real parts.
TEST(CarBody, ThePackagedBodyCarriesItsPartsAndTheWeaponBuffsInstallThem) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    BodyAttachments* slots = car->CurrentBody()->attachments.get();
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(slots->armor.items.size(), 1u);
    EXPECT_EQ(slots->meleeWeapon.items.size(), 2u) << "the saw and the hammer";
    EXPECT_EQ(slots->rangedWeapon.items.size(), 1u);
    // These items need a template to build from and one place on the body to hang it; without a
    // place, nothing could be installed.
    for (const BodyAttachments::Item* item : {&slots->armor.items[0], &slots->meleeWeapon.items[0],
                                              &slots->meleeWeapon.items[1], &slots->rangedWeapon.items[0],
                                              &slots->shield, &slots->bullBar}) {
        EXPECT_NE(item->template_, nullptr);
        EXPECT_EQ(item->transforms.size(), 1u);
    }

    Game::BuffSystem::Trigger(Game::Buff{Game::BuffType::Melee, 1});
    Game::BuffSystem::Trigger(Game::Buff{Game::BuffType::Ranged, 1});
    // A known maximum makes the plate count predictable: 20 points, at up to 50 a plate, round up
    // to one.
    Access::SetHp(*car, 100.0f, 100);
    Game::BuffSystem::Trigger(Game::Buff{Game::BuffType::Shield, 0});
    race.StepFrames(1);
    for (BodyAttachments::PartAttachment* slot : {&slots->meleeWeapon, &slots->rangedWeapon}) {
        ASSERT_NE(slot->ActiveItem(), nullptr);
        ASSERT_EQ(slot->ActiveItem()->Attachments.size(), 1u);
        // The ranged part is read through the same type as the melee one, since both choose a
        // weapon by stage.
        auto* part = static_cast<Game::MeleeAttachment*>(slot->ActiveItem()->Attachments[0].get());
        ASSERT_NE(part, nullptr);
        // Asks for activity in the hierarchy, because a part that is switched on under a hidden
        // parent would still not be seen.
        EXPECT_TRUE(part->gameObject()->activeInHierarchy());
        ASSERT_NE(part->ActiveWeapon(), nullptr);
        EXPECT_TRUE(part->ActiveWeapon()->gameObject()->activeInHierarchy()) << part->gameObject()->name();
        EXPECT_EQ(slot->Stage, 1);
    }
    EXPECT_EQ(static_cast<Game::MeleeAttachment*>(slots->rangedWeapon.ActiveItem()->Attachments[0].get())
                  ->ActiveWeapon()->gameObject()->name(),
              "Laser") << "the roof launcher's second stage";
    ASSERT_EQ(slots->shield.Attachments.size(), 1u);
    auto* shield = static_cast<Game::Shield*>(slots->shield.Attachments[0].get());
    EXPECT_EQ(shield->Count(), 1) << "20 shield points of 100: one plate";
}

TEST(CarBody, ABodyWithNoGroundedWheelReportsItsOwnUpAsGroundNormal) {
    Engine::Testing::TestWorld world;
    Engine::GameObject* parent = Engine::GameObject::Create("Car");
    // Tilted by 30 degrees so that the body's up differs from the world's; on a level car, an
    // answer of plain world up would pass as well.
    parent->transform()->SetRotation(Engine::Quaternion::AngleAxis(30.0f, Vector3::forward()));
    Body* body = Body::Load(0, 0, parent->transform());
    ASSERT_NE(body, nullptr);
    // The world has no ground, so after these steps the wheels have had their chance to touch
    // something and found nothing.
    world.Step(2);
    ASSERT_EQ(body->GroundedCount(), 0);
    EXPECT_LT((body->GetGroundNormal() - body->transform()->up()).magnitude(), 1e-5f);
}

} // namespace

namespace {

// One probe at the car whose light reads `brightness` on every channel.
void LightAround(const Vector3& at, float brightness) {
    // Setting just the constant term makes the light equal from all directions, so the car's
    // heading has no effect. The factor 9 cancels the scale used when the car reads the light:
    // 0.03 is stored as 0.27 and read back as 0.03.
    Engine::SphericalHarmonicsL2 sh;
    for (int c = 0; c < 3; ++c)
        sh(c, 0) = 9.0f * brightness;
    Engine::LightmapSettings::SetLightProbes(std::make_shared<Engine::LightProbes>(
        std::vector<Vector3>{at}, std::vector<Engine::SphericalHarmonicsL2>{sh}));
}

TEST(CarPresentation, HeadLightsSwitchOnInTheDarkOffInTheLightAndKeepTheirStateBetween) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    PlayerCar* car = race.Car();
    ASSERT_FALSE(car->CurrentBody()->HeadLights().empty()) << "the packaged body has lamps";
    struct Step {
        float brightness;
        bool on;
    };
    // The order matters, as 0.03 comes twice with different answers: on when reached from the
    // dark, off when reached from the light. The two switching points lie on either side of it,
    // which keeps the lamps from flickering in half shade.
    for (const Step step : {Step{0.01f, true}, Step{0.03f, true}, Step{0.05f, false}, Step{0.03f, false}}) {
        // Placed anew for each step, because the car drives on between the frames.
        LightAround(car->transform()->position(), step.brightness);
        race.StepFrames(1);
        EXPECT_NEAR(car->Brightness(), step.brightness, 1e-5f);
        EXPECT_EQ(car->HeadLightOn(), step.on) << "at " << step.brightness;
        EXPECT_EQ(car->CurrentBody()->HeadLightsOn(), step.on) << "at " << step.brightness;
    }
}

TEST(CarPresentation, BrakeLightsGlowAtTheCountdownAndGoOutAtTheStart) {
    RaceFixture race;
    ASSERT_TRUE(race.Start(0));
    race.StepPhysics(5);
    EXPECT_EQ(race.Car()->CurrentBody()->BrakeLightIntensity(), 0.0f) << "driving on, no brake";
    // The lights were just seen to be out, so the intensity read next can come only from this
    // call.
    race.Car()->SetBrakeLights(true);
    EXPECT_FLOAT_EQ(race.Car()->CurrentBody()->BrakeLightIntensity(), 2.3f);
}

} // namespace
