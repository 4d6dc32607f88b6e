/*
 * Steps a small physics world in which a player car meets coins, stars, nitro bottles, buff
 * pick-ups and refresh volumes, and checks what they give and what a new countdown brings back.
 * Elements are placed at fixed spots, armed by Countdown() or OnCountdownStarted, then reached by
 * DriveTo or by plain steps. Results are read from the elements and from static state such as
 * CollectedAmount(), MagnetTime() and BuffSystem::CollectedBuffs, which the elements of a kind
 * share. Buff pick-ups are built on an inactive object and switched on last, once their fields are
 * set.
 */
#include "game/racing/BuffTrigger.h"

#include "ElementTestSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "game/racing/CollectibleCoin.h"
#include "game/racing/CollectibleStar.h"
#include "game/racing/NitroBottle.h"
#include "game/racing/RefreshTrigger.h"
#include "game/track/VisibilityWatcher.h"
#include "game/vehicles/Enemy.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class CoinTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, 0.0f});
    }
    PlayerCar* car = nullptr;
};

TEST_F(CoinTest, TheCarDrivingThroughACoinCollectsItAndTheCountdownPutsItBack) {
    CollectibleCoin* coin = MakeTriggerElement<CollectibleCoin>("Coin", {0.0f, 0.5f, 10.0f});
    Countdown();
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_EQ(CollectibleCoin::CollectedAmount(), 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_TRUE(SoundManager::Instance()->IsPlaying(SoundManager::Sound::CollectCoin));
    Countdown();
    EXPECT_EQ(CollectibleCoin::CollectedAmount(), 0);
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    GameManager::OnGameOver.Invoke();
    EXPECT_FALSE(coin->gameObject()->activeSelf()) << "game over hides the coins";
}

// The two coins bracket the limit of 30 from the car: 25 is inside, 31 just outside. AddMagnetTime
// is static and names no coin, so each coin has to be judged by its own distance when the world
// steps.
TEST_F(CoinTest, TheMagnetTakesOnlyCoinsWithin30AndOnlyWhileItIsOn) {
    CollectibleCoin* near = MakeTriggerElement<CollectibleCoin>("Near", {0.0f, 0.5f, 25.0f});
    CollectibleCoin* far = MakeTriggerElement<CollectibleCoin>("Far", {0.0f, 0.5f, 31.0f});
    Countdown();
    world->Step(10);
    EXPECT_FALSE(near->Magnetized()) << "the magnet is off";
    CollectibleCoin::AddMagnetTime(5.0f);
    world->Step();
    EXPECT_TRUE(near->Magnetized());
    EXPECT_FALSE(far->Magnetized());
    world->Step(70);
    EXPECT_EQ(CollectibleCoin::CollectedAmount(), 1) << "a taken coin reaches the car within a second";
    EXPECT_FALSE(near->gameObject()->activeSelf());
    EXPECT_NEAR(far->transform()->position().z, 31.0f, 1e-5f) << "a coin beyond 30 stays where it is";
    EXPECT_FLOAT_EQ(far->transform()->localScale().x, 1.0f);
}

// The limit of 30 decides which coins are taken, not which keep flying. The end of the magnet
// stops the flight without hiding the coin, and the countdown then restores place, scale and flag.
TEST_F(CoinTest, ATakenCoinKeepsFlyingBeyond30UntilTheMagnetEnds) {
    CollectibleCoin* coin = MakeTriggerElement<CollectibleCoin>("Coin", {0.0f, 0.5f, 20.0f});
    Countdown();
    // With 60 steps to a second, 0.3 s is about 18 steps. The first reading comes after 1 + 6 = 7
    // steps, with the magnet still on; the second after 37, when it is off, so the last 30 steps
    // must not move the coin.
    CollectibleCoin::AddMagnetTime(0.3f);
    world->Step();
    ASSERT_TRUE(coin->Magnetized());
    car->transform()->SetPosition({0.0f, 0.5f, -200.0f});
    world->Step(6);
    const float z = coin->transform()->position().z;
    EXPECT_LT(z, 20.0f) << "the coin follows the car out of the magnet's range";
    EXPECT_LT(coin->transform()->localScale().x, 1.0f) << "and shrinks towards half its size";
    world->Step(30);
    const Vector3 stopped = coin->transform()->position();
    EXPECT_LT(stopped.z, z);
    world->Step(30);
    ExpectNear(coin->transform()->position(), stopped, 1e-5f);
    EXPECT_TRUE(coin->gameObject()->activeSelf()) << "once the magnet is off a taken coin stays where it is";
    Countdown();
    ExpectNear(coin->transform()->position(), {0.0f, 0.5f, 20.0f}, 1e-5f);
    EXPECT_FLOAT_EQ(coin->transform()->localScale().x, 1.0f);
    EXPECT_FALSE(coin->Magnetized());
}

// MagnetTime() is the moment the magnet ends, not a remaining duration. Stage 0 adds 10 s and
// stage 1 adds 20 s; the second buff comes about a second after the first, yet the end is start +
// 10 + 20 and not now + 20.
TEST_F(CoinTest, ASecondMagnetExtendsTheTimeByItsFullDuration) {
    MakeTriggerElement<CollectibleCoin>("Coin", {0.0f, 0.5f, 500.0f});
    Countdown();
    const float start = Now();
    BuffSystem::Trigger(Buff{BuffType::CoinMagnet, 0});
    EXPECT_NEAR(CollectibleCoin::MagnetTime(), start + 10.0f, 1e-4f) << "10 s per stage step";
    world->Step(60);
    BuffSystem::Trigger(Buff{BuffType::CoinMagnet, 1});
    EXPECT_NEAR(CollectibleCoin::MagnetTime(), start + 30.0f, 1e-4f) << "what was left plus 20 s";
    EXPECT_EQ(RaceEventManager::GetStatus(RaceEvent::Type::CollectBuff).times, 2);
    // 31 s more bring the clock to about start + 32, past the end at start + 30. Adding to the old
    // end would give start + 33, whereas counting from now gives about start + 35, which tells the
    // two apart.
    world->Step(60 * 31);
    CollectibleCoin::AddMagnetTime(3.0f);
    EXPECT_NEAR(CollectibleCoin::MagnetTime(), Now() + 3.0f, 1e-4f)
        << "a magnet that ran out starts from now";
}

TEST_F(CoinTest, ACoinSpinsOnlyWhileItsModelIsSeenOrTheMagnetHasIt) {
    Engine::GameObject* go = Engine::GameObject::Create("Coin");
    go->transform()->SetPosition({0.0f, 0.5f, 20.0f});
    // The object stays off until the model and the trigger collider are in place, so the coin goes
    // live with its watcher already known.
    go->SetActive(false);
    Engine::GameObject* modelObject = Engine::GameObject::Create("Model");
    modelObject->transform()->SetParent(go->transform(), false);
    auto* watcher = modelObject->AddComponent<VisibilityWatcher>();
    auto* coin = go->AddComponent<CollectibleCoin>();
    coin->model = watcher;
    go->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    go->SetActive(true);
    Countdown();
    EXPECT_FALSE(coin->Updating());
    world->Step(5);
    EXPECT_EQ(modelObject->transform()->localRotation(), Engine::Quaternion::identity());
    Engine::ComponentCallbacks::BecameVisible(*watcher);
    EXPECT_TRUE(coin->Updating());
    world->Step(5);
    EXPECT_NE(modelObject->transform()->localRotation(), Engine::Quaternion::identity());
    CollectibleCoin::AddMagnetTime(5.0f);
    world->Step();
    Engine::ComponentCallbacks::BecameInvisible(*watcher);
    EXPECT_TRUE(coin->Updating()) << "a coin the magnet has taken keeps flying off screen";
}

// The sound is chosen by a turn shared between the stars, not by the star itself, and the fourth
// pick-up wraps round to Star1. The count goes up for the player car, while a ghost only hides the
// star.
TEST_F(ElementTest, StarsPlayTheirThreeSoundsInTurnAndGhostsTakeThemUncounted) {
    PlayerCar* car = MakePlayerCar({0.0f, 0.5f, 0.0f});
    std::vector<CollectibleStar*> stars;
    for (int i = 0; i < 4; ++i)
        stars.push_back(MakeTriggerElement<CollectibleStar>("Star", {0.0f, 0.5f, 10.0f + 10.0f * i}));
    CollectibleStar* ghostStar = MakeTriggerElement<CollectibleStar>("GhostStar", {20.0f, 0.5f, 10.0f});
    Countdown();
    const SoundManager::Sound expected[4] = {SoundManager::Sound::Star1, SoundManager::Sound::Star2,
                                             SoundManager::Sound::Star3, SoundManager::Sound::Star1};
    for (int i = 0; i < 4; ++i) {
        // Earlier sounds may still be playing, so the three are stopped before each pick-up; what
        // plays afterwards then comes from this star.
        for (SoundManager::Sound sound :
             {SoundManager::Sound::Star1, SoundManager::Sound::Star2, SoundManager::Sound::Star3})
            SoundManager::Instance()->Stop(sound);
        DriveTo(car, {0.0f, 0.5f, 12.0f + 10.0f * i});
        EXPECT_FALSE(stars[i]->gameObject()->activeSelf()) << "star " << i;
        for (SoundManager::Sound sound :
             {SoundManager::Sound::Star1, SoundManager::Sound::Star2, SoundManager::Sound::Star3})
            EXPECT_EQ(SoundManager::Instance()->IsPlaying(sound), sound == expected[i]) << "star " << i;
    }
    EXPECT_EQ(CollectibleStar::CollectedAmount(), 4);
    GhostCar* ghost = MakeSolidGhost({20.0f, 0.5f, 0.0f}, Vector3::zero());
    MoveTo(ghost->gameObject(), {20.0f, 0.5f, 12.0f});
    EXPECT_FALSE(ghostStar->gameObject()->activeSelf()) << "a ghost takes the star away from the player";
    EXPECT_EQ(CollectibleStar::CollectedAmount(), 4) << "uncounted";
    Countdown();
    EXPECT_EQ(CollectibleStar::CollectedAmount(), 0);
    EXPECT_TRUE(ghostStar->gameObject()->activeSelf());
}

// Unlike a coin, a collected bottle keeps its object active and only turns transparent, so a
// second pass has to be ignored by state and not by absence.
TEST_F(ElementTest, ABottleGivesHalfATankOncePerRaceAndFadesOut) {
    PlayerCar* car = MakePlayerCar({0.0f, 0.5f, 0.0f});
    Engine::GameObject* go = Engine::GameObject::Create("Bottle");
    go->transform()->SetPosition({0.0f, 0.5f, 10.0f});
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    auto material = Engine::Material::Create("Engine/Lit");
    material->SetColor(Engine::Color{0.2f, 0.6f, 1.0f, 1.0f});
    renderer->SetSharedMaterial(material);
    go->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    NitroBottle* bottle = go->AddComponent<NitroBottle>();
    world->Step();
    Countdown();
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_TRUE(bottle->Collected());
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.5f);
    DriveTo(car, {0.0f, 0.5f, 0.0f});
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 0.5f) << "a bottle passed twice gives nitro once";
    world->Step(60);
    EXPECT_FLOAT_EQ(bottle->CurrentColor().a, 0.0f) << "the collected bottle fades out";
    EXPECT_TRUE(go->activeSelf()) << "and stays in place";
    EXPECT_FLOAT_EQ(material->color().a, 1.0f) << "the shared material is left alone";
    Countdown();
    EXPECT_FALSE(bottle->Collected());
    EXPECT_EQ(bottle->CurrentColor(), (Engine::Color{0.2f, 0.6f, 1.0f, 1.0f}));
    // The 0.5 of the first race survives the countdown, unlike the coin and star counts, so one
    // more gift of 0.5 makes the 1.0 expected below.
    DriveTo(car, {0.0f, 0.5f, 0.0f});
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_FLOAT_EQ(NitroManager::CollectedAmount(), 1.0f)
        << "the next race gives it again, up to a full tank";
}

// With a single chance of 1.0 for stage 0 the draw is certain, which makes the stages exact: a
// Speed pick-up offers the held stage plus one, or 0 when none is held.
class BuffPickupTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        car = MakePlayerCar({0.0f, 0.5f, 0.0f});
        // Every draw gives stage 0 before the stage held is counted.
        BuffSystem::Config().stageChances = {1.0f};
    }
    // A pick-up of the given kinds with a three-star stage indicator.
    BuffTrigger* MakePickup(const Vector3& position, std::vector<BuffType> types, int stage = -1) {
        Engine::GameObject* go = Engine::GameObject::Create("Buff");
        go->transform()->SetPosition(position);
        go->SetActive(false);
        auto* sphere = go->AddComponent<Engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        BuffTrigger* pickup = go->AddComponent<BuffTrigger>();
        // An empty type list lets the pick-up draw from the whole range of types, and a stage of
        // -1 leaves the stage to the draw, while a stage such as 3 is kept as given.
        pickup->types = std::move(types);
        pickup->stage = stage;
        for (int i = 0; i < 3; ++i) {
            for (auto* list : {&pickup->grayStars, &pickup->stars}) {
                Engine::GameObject* star = Engine::GameObject::Create("Star");
                star->transform()->SetParent(go->transform(), false);
                list->emplace_back(star->AddComponent<Engine::SpriteRenderer>());
            }
        }
        go->SetActive(true);
        return pickup;
    }
    // Counts the enabled renderers of the lit list alone. For an upgradable type, stage 0 shows
    // one star and stage 1 shows two.
    static int LitStars(const BuffTrigger* pickup) {
        int lit = 0;
        for (const auto& star : pickup->stars)
            lit += star->enabled() ? 1 : 0;
        return lit;
    }
    PlayerCar* car = nullptr;
};

// Follows one type through a lap: nothing held offers 0, taking it makes the next offer 1, and
// taking that makes the new lap offer 2. The second pick-up changes when the first is taken, with
// no countdown in between.
TEST_F(BuffPickupTest, TakingABuffRaisesTheStageOfTheOtherPickupsOfItsType) {
    BuffTrigger* first = MakePickup({0.0f, 0.5f, 10.0f}, {BuffType::Speed});
    BuffTrigger* second = MakePickup({0.0f, 0.5f, 30.0f}, {BuffType::Speed});
    BuffTrigger* other = MakePickup({5.0f, 0.5f, 30.0f}, {BuffType::Nitro});
    Countdown();
    GameManager::OnCountdownStarted.Invoke();
    ASSERT_EQ(first->Stage(), 0);
    ASSERT_EQ(second->Stage(), 0);
    EXPECT_EQ(LitStars(second), 1);
    EXPECT_EQ(LitStars(other), 0) << "a type that cannot be upgraded shows no stars";
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(record.wellDone, 1);
    ASSERT_EQ(BuffSystem::CollectedBuffs.size(), 1u);
    EXPECT_EQ(BuffSystem::BuffStages[static_cast<int>(BuffType::Speed)], 0);
    EXPECT_EQ(second->Stage(), 1) << "the remaining pick-up of the type offers the next stage";
    EXPECT_EQ(LitStars(second), 2);
    EXPECT_EQ(other->Stage(), 0);
    DriveTo(car, {0.0f, 0.5f, 32.0f});
    EXPECT_EQ(BuffSystem::CollectedBuffs.back().stage, 1);
    EXPECT_EQ(BuffSystem::CollectedBuffs.back().type, BuffType::Speed);
    // A new lap brings every pick-up back with a new draw, above the stage now held.
    RaceEventManager::Trigger(RaceEvent::Type::NewLap, RaceEvent::State::Complete);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->Stage(), 2);
}

// The Melee stage of 3 is given by hand, and the TimeBank one comes out as 2 although the set
// chances would draw 0. The pick-up with no types is made after the first countdown event, so it
// needs the second one for its draw.
TEST_F(BuffPickupTest, FixedAndTimeBankStagesAndReplaysKeepTheirDraw) {
    BuffTrigger* fixed = MakePickup({0.0f, 0.5f, 10.0f}, {BuffType::Melee}, 3);
    BuffTrigger* bank = MakePickup({5.0f, 0.5f, 10.0f}, {BuffType::TimeBank});
    GameManager::OnCountdownStarted.Invoke();
    EXPECT_EQ(fixed->Stage(), 3);
    EXPECT_EQ(bank->Stage(), 2);
    BuffTrigger* any = MakePickup({10.0f, 0.5f, 10.0f}, {});
    GameManager::OnCountdownStarted.Invoke();
    const BuffType drawn = any->Type();
    EXPECT_GE(static_cast<int>(drawn), 0);
    EXPECT_LT(static_cast<int>(drawn), static_cast<int>(BuffType::Count));
    // The hook is set after the live draw, since a replay keeps what was drawn and needs something
    // to keep.
    RaceHooks::Playback = [] { return true; };
    bool changed = false;
    // One redraw could land on the same type by chance, so the event is repeated up to 20 times
    // and the loop ends at the first change.
    for (int i = 0; i < 20 && !changed; ++i) {
        GameManager::OnCountdownStarted.Invoke();
        changed = any->Type() != drawn;
    }
    EXPECT_FALSE(changed) << "a replay keeps the drawn buff";
}

TEST_F(BuffPickupTest, APickupOutsideGameplayIsNotTaken) {
    BuffTrigger* pickup = MakePickup({0.0f, 0.5f, 10.0f}, {BuffType::Repair});
    GameManager::OnCountdownStarted.Invoke();
    record.gameplay = false;
    DriveTo(car, {0.0f, 0.5f, 12.0f});
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(BuffSystem::CollectedBuffs.empty());
}

// A refresh reactivates the listed pick-up and heals the listed enemy. It belongs to the change
// from outside to inside, so staying, leaving or a further collider of the same car sets off
// nothing.
TEST_F(BuffPickupTest, ARefreshVolumeRefreshesOncePerEntry) {
    BuffTrigger* pickup = MakePickup({30.0f, 0.5f, 10.0f}, {BuffType::Repair});
    Engine::GameObject* enemyObject = Engine::GameObject::Create("Enemy");
    Enemy* enemy = enemyObject->AddComponent<Enemy>();
    enemy->hp = 100;
    enemy->ResetStatus();
    RefreshTrigger* refresh = MakeTriggerElement<RefreshTrigger>("Refresh", {0.0f, 0.5f, 20.0f}, 2.0f);
    refresh->buffTriggers.emplace_back(pickup);
    refresh->enemies.emplace_back(enemy);
    // A second collider on the car overlaps the volume together with the first.
    Engine::GameObject* bumper = Engine::GameObject::Create("Bumper");
    bumper->SetLayer(Layers::Player());
    bumper->transform()->SetParent(car->transform(), false);
    bumper->transform()->SetLocalPosition({0.0f, 0.0f, 1.0f});
    bumper->AddComponent<Engine::BoxCollider>();
    GameManager::OnCountdownStarted.Invoke();
    pickup->gameObject()->SetActive(false);
    // Before the entry the enemy stands at 100 - 60 = 40 and the pick-up is off, so both checks
    // after the drive depend on the refresh.
    enemy->Damage(60.0f);
    DriveTo(car, {0.0f, 0.5f, 20.0f});
    EXPECT_TRUE(pickup->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(enemy->Hp(), static_cast<float>(enemy->hp));
    EXPECT_EQ(refresh->Contacts(), 1);
    // Damage dealt inside the volume is the probe: 90 must remain after the car has driven out to
    // z = 60 and both colliders have left.
    enemy->Damage(10.0f);
    DriveTo(car, {0.0f, 0.5f, 60.0f});
    EXPECT_FLOAT_EQ(enemy->Hp(), static_cast<float>(enemy->hp) - 10.0f) << "the car's second collider does not refresh again";
    EXPECT_EQ(refresh->Contacts(), 0);
    DriveTo(car, {0.0f, 0.5f, 20.0f});
    EXPECT_FLOAT_EQ(enemy->Hp(), static_cast<float>(enemy->hp)) << "a new entry refreshes again";
}

} // namespace
} // namespace Game::Testing
