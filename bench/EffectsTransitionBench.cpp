// Frames of 200 windows in their show transition at once, each with a fade on the window and a slide
// on a panel below it, driven by the windows' effect groups: no rendering, only the effects, the
// transform combiners and the canvas bookkeeping. Reports frames per second and heap allocations per
// frame (the goal is none once the transitions run).
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/Effect.h"
#include "framework/effects/EffectGroup.h"
#include "framework/effects/effectorsdata/AlphaEffectorData.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"
#include "framework/ui/IUIElement.h"

#include "AllocationCounting.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>


namespace {

using namespace Vantrel::Effects;

// Builds a canvas full of windows, starts the show transition of each through its own effect
// group, then times bare world steps while the transitions run. Setup, the start of the
// transitions and a few warm-up frames all happen in the scene's Build, which must finish before
// the timed loop. Allocations are counted on the calling thread only, so those of other threads do
// not appear in the result.
constexpr int Windows = 200;

// A window as far as its transition goes.
class BenchWindow final : public Engine::Component, public Vantrel::UI::IUIElement {
public:
    // These do nothing because the transition is started directly on the effect group, not through
    // the window.
    void Show() override {}
    void Hide() override {}
    void Show(Callback, Callback) override {}
    void Hide(Callback, Callback) override {}
    void ShowWithoutTransition() override {}
    void HideWithoutTransition() override {}
    void ShowWithoutTransition(Callback, Callback) override {}
    void HideWithoutTransition(Callback, Callback) override {}
    // The state answers are constants that describe a window partway through its show: showing,
    // still hidden, not yet visible and in no queue. They do not change as the transition
    // advances.
    bool IsVisible() const override { return false; }
    bool IsHidden() const override { return true; }
    bool IsShowing() const override { return true; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
    bool IsEnabled() const override { return true; }
};

struct Scene {
    std::unique_ptr<Engine::World> world;
    // Declared after world so that the groups are destroyed first, while the window elements they
    // were given still exist.
    std::vector<std::unique_ptr<EffectGroup>> groups;

    void Build() {
        world = std::make_unique<Engine::World>();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        // One fade and one slide are configured here, and push_back copies them into the effects
        // of each window.
        Vantrel::Effects::Internal::AlphaEffectorData fade;
        fade.SetStartAlpha(0);
        fade.SetEndAlpha(1);
        Vantrel::Effects::Internal::SlideEffectorData slide;
        slide.SetDirection(SlideDirection::Bottom);
        slide.SetOffScreen(false);
        slide.SetOffset({0, -200, 0});
        slide.SetCustomDirectionVector({});
        for (int i = 0; i < Windows; ++i) {
            Engine::RectTransform* window = Engine::RectTransform::Create("Window", canvas->transform());
            window->SetSizeDelta({60, 40});
            auto* element = window->gameObject()->AddComponent<BenchWindow>();
            window->gameObject()->AddComponent<Engine::CanvasGroup>();
            Effect* fading = window->gameObject()->AddComponent<Effect>();
            fading->controlMode = ControlMode::Transition;
            fading->data.effectorData.push_back(fade);
            Engine::RectTransform* panel = Engine::RectTransform::Create("Panel", window->transform());
            panel->SetSizeDelta({20, 20});
            Effect* sliding = panel->gameObject()->AddComponent<Effect>();
            sliding->controlMode = ControlMode::TransitionShow;
            sliding->data.effectorData.push_back(slide);
            // The group receives only the window's element, not its effects, so both effects are
            // already attached when it is made.
            auto group = std::make_unique<EffectGroup>(element);
            // At 1/60 s a step, 3600 s covers 216,000 frames. A much shorter time could let the
            // transitions end inside the timed loop, which would then measure idle windows.
            group->SetShowTransitionTime(3600.0f); // still running when the measurement ends
            groups.push_back(std::move(group));
        }
        // Gives the new components one frame before their transitions start.
        world->StepFrame(1.0 / 60.0);
        for (auto& group : groups)
            group->PlayShowTransition({}, {});
        // Keeps the one-off work of starting the transitions out of the timing and the allocation
        // count.
        for (int i = 0; i < 5; ++i)
            world->StepFrame(1.0 / 60.0);
    }
};

// The benchmark library may call this several times with different iteration counts. Each call
// builds a new scene, so its timing starts from the same point of the transitions.
void BM_WindowsInTransition(benchmark::State& state) {
    Scene scene;
    scene.Build();
    // Read after Build, so the setup's allocations are left out.
    const long long before = Bench::AllocationsOnThisThread();
    for (auto _ : state)
        scene.world->StepFrame(1.0 / 60.0);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // For example, 1,200 allocations over 600 iterations report 2 per frame. The fallback to 1
    // avoids a division by zero when no iteration ran.
    state.counters["allocs_per_frame"] = static_cast<double>(Bench::AllocationsOnThisThread() - before) /
                                         static_cast<double>(state.iterations() > 0 ? state.iterations() : 1);
    state.counters["windows"] = Windows;
}
BENCHMARK(BM_WindowsInTransition)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
