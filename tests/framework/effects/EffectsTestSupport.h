#pragma once
// Small scenes for effect tests: a world stepped frame by frame, effect definitions built in code, and
// a stand-in UI element for the effect groups.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Screen.h"
#include "framework/effects/Effect.h"
#include "framework/effects/IEffectsElement.h"
#include "framework/effects/internal/BehaviourData.h"
#include "framework/effects/internal/EffectorData.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vantrel::Effects::Testing {

// Stands in for a window or widget: a component that is a UI element.
class FakeElement final : public Engine::Component, public IEffectsElement {};

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(200, 100);
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step(); // the frame clock has a delta from here on
    }
    void TearDown() override {
        world.reset();
        Engine::Screen::ResetToDefaults();
    }
    void Step(int frames = 1, double delta = Engine::Testing::TestWorld::kFrame) {
        world->Step(frames, delta);
    }

    // A behaviour over a window of the effect's progress.
    static Internal::BehaviourData Behaviour(BehaviourType type, float start = 0.0f, float end = 1.0f,
                                             int loopCount = 0) {
        Internal::BehaviourData b;
        b.behaviour = type;
        b.lifetimeStart = start;
        b.lifetimeEnd = end;
        b.loopCount = loopCount;
        return b;
    }
    // The entry with its own straight-line curve, so that the effector sees the progress itself.
    template <class D> static Internal::EffectorData Linear(D entry) {
        entry.overrideAnimationCurve = true;
        entry.animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        return entry;
    }
    // An independent effect on `go` with one forward behaviour over the whole play.
    static Effect* MakeEffect(Engine::GameObject* go, std::initializer_list<Internal::EffectorData> entries,
                              ControlMode mode = ControlMode::Independent, float duration = 1.0f) {
        Effect* effect = go->AddComponent<Effect>();
        effect->controlMode = mode;
        effect->durationTime = duration;
        for (const Internal::EffectorData& e : entries)
            effect->data.effectorData.push_back(e);
        if (mode == ControlMode::Independent)
            effect->data.behaviour.push_back(Behaviour(BehaviourType::Play));
        return effect;
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
};

} // namespace Vantrel::Effects::Testing
