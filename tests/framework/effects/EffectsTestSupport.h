#pragma once
// Small scenes for effect tests: a world stepped frame by frame, effect definitions built in code, and
// a stand-in UI element for the effect groups.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Screen.h"
#include "framework/effects/Effect.h"
#include "framework/effects/internal/BehaviourData.h"
#include "framework/effects/internal/EffectorData.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/initialization/CoreInitializer.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/ui/IUIElement.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vantrel::Effects::Testing {

// Stands in for a window or widget: a component that is a UI element and does nothing else.
class FakeElement final : public Engine::Component, public UI::IUIElement {
public:
    void Show() override {}
    void Hide() override {}
    void Show(Callback, Callback) override {}
    void Hide(Callback, Callback) override {}
    void ShowWithoutTransition() override {}
    void HideWithoutTransition() override {}
    void ShowWithoutTransition(Callback, Callback) override {}
    void HideWithoutTransition(Callback, Callback) override {}
    bool IsEnabled() const override { return true; }
    bool IsVisible() const override { return true; }
    bool IsHidden() const override { return false; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
};

class EffectsTest : public ::testing::Test {
protected:
    // A world with the framework started with its engine host only: effects play on it.
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(200, 100);
        Utility::ThreadUtility::SetMainThreadId();
        world = std::make_unique<Engine::Testing::TestWorld>();
        world->Step(); // the frame clock has a delta from here on
        StartCore();
    }
    void TearDown() override {
        StopCore();
        world.reset();
        Engine::Screen::ResetToDefaults();
    }
    static void StartCore() {
        Vantrel::Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter([](const Engine::TypeInfo& type) {
            return type.FullName().starts_with("Vantrel.Engine.IEngineHostService") ||
                   type.FullName().starts_with("Vantrel.Engine.EngineHostService");
        });
        Core::Initialize();
        ASSERT_NE(Core::EngineHost(), nullptr);
    }
    static void StopCore() {
        Vantrel::Testing::LogCapture quiet;
        Core::ShutDown(true);
        Core::CoreInitializer().SetServiceTypeFilter({});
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
