// Particle systems: bursts, rates, lifetimes, looping, shapes, colours over lifetime, and drawing.
#include "engine/render/RenderTestSupport.h"

#include "engine/core/AllocationCounter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"

namespace Engine::Testing {
namespace {

// Runs particle systems frame by frame in a test world and checks their counts, positions, colours
// and playing state. MakeSystem gives a system that emits nothing and whose particles stand still,
// so each test turns on just what it measures. Particles then come from Emit at once, or from
// bursts and rates as the world steps. Sixty steps make one second, so the step counts in the
// tests stand for times to compare with lifetimes and durations.
class Particles : public RenderTest {
protected:
    // Rate and start speed are set to zero so that a test's count comes from its own bursts, rate
    // or Emit calls, and particles stay where they were born unless the test moves them.
    ParticleSystem* MakeSystem(const Vector3& position = {}) {
        GameObject* go = GameObject::Create("Particles");
        go->transform()->SetPosition(position);
        ParticleSystem* system = go->AddComponent<ParticleSystem>();
        system->emission().rateOverTime = 0.0f;
        system->main().startSpeed = 0.0f;
        return system;
    }
};

TEST_F(Particles, ABurstOfTenGivesTenLiveParticlesThatAreDrawn) {
    MakeCamera({0, 0, -5}, {0, 0, 0});
    ParticleSystem* system = MakeSystem();
    system->main().loop = false;
    system->main().startColor = Color::red();
    system->main().startSize = 2.0f;
    // Ten particles at time 0, so the single frame rendered below is enough to emit and draw them.
    system->emission().bursts = {ParticleSystem::Burst{0.0f, 10.0f}};
    // Switched off so that the pixel shows the start colour alone.
    system->colorOverLifetime().enabled = false;
    RenderFrame();
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_TRUE(system->isPlaying());
    EXPECT_NE(system->GetComponent<ParticleSystemRenderer>(), nullptr)
        << "the renderer comes with the system";
    const Color32 centre = ScreenPixel(Width / 2, Height / 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 40);
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 0, 0, 255})) << "particles are small quads, not the screen";
}

TEST_F(Particles, RateOverTimeEmitsThatManyPerSecond) {
    ParticleSystem* system = MakeSystem();
    system->emission().rateOverTime = 30.0f;
    // Far longer than the run, so no particle dies and the live count equals the number emitted.
    system->main().startLifetime = 100.0f;
    world->Step(60); // one second
    EXPECT_NEAR(system->particleCount(), 30, 1);
}

TEST_F(Particles, ParticlesDieAfterTheirLifetime) {
    ParticleSystem* system = MakeSystem();
    system->main().startLifetime = 0.5f;
    system->main().loop = false;
    system->main().duration = 0.1f;
    system->Emit(5);
    EXPECT_EQ(system->particleCount(), 5);
    // The lifetime of 0.5 s is 30 steps: after 20 all five still live, after 40 none do. The cycle
    // of 0.1 s is over long before, but the system counts as stopped only once its particles are
    // gone.
    world->Step(20);
    EXPECT_EQ(system->particleCount(), 5);
    world->Step(20);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying()) << "a finished cycle that does not loop ends the playing";
    EXPECT_TRUE(system->isStopped());
}

TEST_F(Particles, LoopingRepeatsTheBursts) {
    ParticleSystem* system = MakeSystem();
    system->main().duration = 0.5f;
    system->main().startLifetime = 100.0f;
    system->emission().bursts = {ParticleSystem::Burst{0.0f, 4.0f}};
    // 50 steps are about 0.83 s, inside the second cycle, which runs from 0.5 to 1.0 s. The burst
    // at the start of each cycle has fired twice, 2 x 4 = 8. Looping is not set here, so the test
    // also relies on it being on by default.
    world->Step(50); // into the second cycle
    EXPECT_EQ(system->particleCount(), 8);
}

TEST_F(Particles, BurstCyclesRepeatWithinACycle) {
    ParticleSystem* system = MakeSystem();
    system->main().loop = false;
    system->main().startLifetime = 100.0f;
    ParticleSystem::Burst burst{0.1f, 2.0f};
    // The burst fires at 0.1, 0.3 and 0.5 s with two particles each, 3 x 2 = 6. With looping off
    // no later cycle can add more.
    burst.cycleCount = 3;
    burst.repeatInterval = 0.2f;
    system->emission().bursts = {burst};
    world->Step(60);
    EXPECT_EQ(system->particleCount(), 6);
}

TEST_F(Particles, StopEndsEmittingButLetsTheParticlesLive) {
    ParticleSystem* system = MakeSystem();
    system->emission().rateOverTime = 60.0f;
    system->main().startLifetime = 1.0f;
    world->Step(30);
    const int alive = system->particleCount();
    EXPECT_GT(alive, 20);
    system->Stop();
    // Between Stop and the last particle's death the system is neither playing nor stopped, so the
    // two calls are not opposites of each other.
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isStopped());
    // Around 30 particles were born over half a second and live for one. Ten steps later even the
    // oldest is still alive; after the 60 steps that follow, all have passed their second.
    world->Step(10);
    EXPECT_LE(system->particleCount(), alive);
    EXPECT_GT(system->particleCount(), 0);
    world->Step(60);
    EXPECT_TRUE(system->isStopped());
    system->Play();
    EXPECT_TRUE(system->isPlaying());
}

TEST_F(Particles, StopAndClearAndClearEmptyAtOnce) {
    ParticleSystem* system = MakeSystem();
    system->main().startLifetime = 10.0f;
    system->Emit(7);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    system->Emit(3);
    // The first argument takes child systems along. The behaviour drops live particles at once, so
    // isStopped() holds without another step, unlike after a plain Stop().
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system->isStopped());
}

TEST_F(Particles, PlayStopAndClearReachChildSystems) {
    ParticleSystem* parent = MakeSystem();
    ParticleSystem* child = MakeSystem();
    // The calls reach other systems through the transform hierarchy, so the child has to be
    // attached before the parent is stopped.
    child->transform()->SetParent(parent->transform());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    child->Emit(2);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    // False keeps the call to this system alone, so the child plays on.
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
}

TEST_F(Particles, GravityPullsParticlesDown) {
    ParticleSystem* system = MakeSystem();
    system->main().gravityModifier = 1.0f;
    system->main().startLifetime = 10.0f;
    // With no shape the particle is born at the system's own position, here the origin, so its y
    // is the distance fallen.
    system->shape().enabled = false;
    system->Emit(1);
    // Stepping is not exact: with 60 steps the fall can be off by one part in sixty, 4.905 / 60 =
    // about 0.08, which the tolerance of 0.15 below allows.
    world->Step(60);
    ASSERT_EQ(system->particleCount(), 1);
    // About g t² / 2 after one second (stepped once a frame).
    EXPECT_NEAR(system->particles()[0].position.y, -0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(system->particles()[0].velocity.y, -9.81f, 0.5f);
}

TEST_F(Particles, StartSpeedMovesAlongTheConeAndWorldSpaceKeepsParticlesBehind) {
    ParticleSystem* system = MakeSystem({10, 0, 0});
    system->main().startSpeed = 2.0f;
    system->main().startLifetime = 10.0f;
    system->main().simulationSpace = ParticleSystemSimulationSpace::World;
    // With no angle and no radius the cone shrinks to a line: the particle starts at the system's
    // position and flies straight along +Z.
    system->shape().angle = 0.0f;
    system->shape().radius = 0.0f;
    system->Emit(1);
    world->Step(30);
    // Moved halfway through the flight. In world space the particle must stay at x = 10, and its
    // two metres along z must go on undisturbed.
    system->transform()->SetPosition({-50, 0, 0});
    world->Step(30);
    const Vector3 p = system->particles()[0].position;
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, 2.0f, 0.05f) << "one second at 2 m/s along the cone's axis (+Z)";
}

// One emission shape and the farthest from the origin that it may place a particle, given the
// radius of 2 and scale of 2 that the test sets.
struct ShapeCase {
    ParticleSystemShapeType type;
    float maxDistance;
};

class ParticleShapes : public Particles, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ParticleShapes, EmitWithinTheShape) {
    ParticleSystem* system = MakeSystem();
    system->main().startLifetime = 10.0f;
    // Raised to the number emitted, as Emit would otherwise stop at the cap.
    system->main().maxParticles = 200;
    system->shape().shapeType = GetParam().type;
    system->shape().radius = 2.0f;
    system->shape().scale = {2, 2, 2};
    // No step follows and the start speed is zero, so the positions read below are the places of
    // birth.
    system->Emit(200);
    EXPECT_EQ(system->particleCount(), 200);
    float farthest = 0.0f;
    for (const auto& p : system->particles())
        farthest = std::max(farthest, p.position.magnitude());
    EXPECT_LE(farthest, GetParam().maxDistance + 1e-3f);
    // The lower limit catches a shape that is ignored, with all the particles born at the origin.
    EXPECT_GT(farthest, GetParam().maxDistance * 0.5f);
}

// The round shapes reach radius times scale, 2 x 2 = 4. The box uses the scale alone: its half
// sides are 1, so a corner lies at the square root of 3, 1.7321.
INSTANTIATE_TEST_SUITE_P(, ParticleShapes,
                         ::testing::Values(ShapeCase{ParticleSystemShapeType::Sphere, 4.0f},
                                           ShapeCase{ParticleSystemShapeType::Cone, 4.0f},
                                           ShapeCase{ParticleSystemShapeType::Box, 1.7321f},
                                           ShapeCase{ParticleSystemShapeType::Circle, 4.0f}));

TEST_F(Particles, MaxParticlesCapsTheCount) {
    ParticleSystem* system = MakeSystem();
    system->main().maxParticles = 5;
    system->main().startLifetime = 10.0f;
    // Asking for more than the cap is no error: the count just stops at 5.
    system->Emit(20);
    EXPECT_EQ(system->particleCount(), 5);
}

TEST_F(Particles, ColourOverLifetimeFollowsTheGradientsSecondKey) {
    ParticleSystem* system = MakeSystem();
    system->main().startLifetime = 1.0f;
    system->colorOverLifetime().enabled = true;
    // Colour keys come first, alpha keys second. Halfway from white to blue red has dropped to 0.5
    // while blue stays at 1, and alpha has gone from 1 to 0.5.
    Gradient gradient({{Color::white(), 0.0f}, {Color::blue(), 1.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    system->colorOverLifetime().color = gradient;
    system->Emit(1);
    world->Step(30); // half its life
    const Color c = system->ParticleColor(system->particles()[0]);
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 1.0f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.05f);
}

TEST_F(Particles, RandomBetweenTwoConstantsStaysWithin) {
    ParticleSystem* system = MakeSystem();
    // Two numbers make a range that each particle draws its own lifetime from, with both ends
    // allowed.
    system->main().startLifetime = ParticleSystem::MinMaxCurve(2.0f, 3.0f);
    system->Emit(50);
    for (const auto& p : system->particles()) {
        EXPECT_GE(p.startLifetime, 2.0f);
        EXPECT_LE(p.startLifetime, 3.0f);
    }
}

TEST_F(Particles, SteadyEmissionAllocatesNothingOnceWarm) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    ParticleSystem* system = MakeSystem();
    system->emission().rateOverTime = 100.0f;
    system->main().startLifetime = 0.5f;
    system->main().startSpeed = 1.0f;
    // Two seconds are four lifetimes, so births and deaths balance at about 100 x 0.5 = 50 live
    // particles and the storage has grown to its full size.
    world->Step(120);
    // Made only after the warm-up, so what the set-up and the growing storage allocate is not
    // counted.
    AllocationCounter counter;
    world->Step(30);
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST_F(Particles, WhatTheCamerasSeeIsTheDrawnQuadsWithoutBuildingThem) {
    ParticleSystem* system = MakeSystem({1, 2, 3});
    system->main().loop = false;
    system->main().startSpeed = 2.0f;
    system->main().startSize = 1.5f;
    system->emission().bursts = {ParticleSystem::Burst{0.0f, 12.0f}};
    world->Step(10);
    auto* renderer = system->GetComponent<ParticleSystemRenderer>();
    Bounds seen;
    Matrix4x4 seenPlacement;
    // Asked before GetRenderMesh, so the answer cannot lean on a mesh this test has already had
    // built.
    ASSERT_TRUE(renderer->GetVisibilityBounds(seen, seenPlacement));
    Matrix4x4 drawnPlacement;
    Mesh* mesh = renderer->GetRenderMesh(drawnPlacement);
    ASSERT_NE(mesh, nullptr);
    // Compared exactly and not within a tolerance: the bounds used to decide what is seen must be
    // the very ones of the drawn mesh.
    EXPECT_EQ(seen.center, mesh->bounds().center);
    EXPECT_EQ(seen.extents, mesh->bounds().extents);
    EXPECT_EQ(seenPlacement, drawnPlacement);
    system->Clear();
    EXPECT_FALSE(renderer->GetVisibilityBounds(seen, seenPlacement)) << "no particles, nothing to see";
}

} // namespace
} // namespace Engine::Testing
