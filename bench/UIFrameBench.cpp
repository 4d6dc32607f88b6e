// Frames of a canvas of 500 UI elements (250 images and 250 labels in a grid), rendered headless: a
// frame in which nothing changes, and one in which the screen and the grid's cells change size so
// everything is laid out, rebuilt (texts laid out again) and drawn; and the steady grid under a window
// that plays a looping clip (fade and slide) and shows a canvas particle system, where the grid's canvas
// must keep drawing from its cached batches (`grid_regathers` counts the frames it was gathered again);
// and the same window with its particles alone, where the window's canvas refreshes only the
// particles' run and keeps its other batches (`window_regathers`, 0 when it does).
// Reports frames per second and heap allocations per frame.
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystemGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "FrameBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>


namespace {

constexpr int Elements = 500;

struct Scene {
    std::unique_ptr<Engine::HeadlessSurface> surface;
    std::unique_ptr<Engine::World> world;
    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* grid = nullptr;
    Engine::GridLayoutGroup* layout = nullptr;

    bool Build() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(1280, 720, error);
        if (!surface) {
            std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
            return false;
        }
        world = std::make_unique<Engine::World>();
        Engine::GameObject* root = Engine::GameObject::Create("Canvas");
        canvas = root->AddComponent<Engine::Canvas>();
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        grid = Engine::RectTransform::Create("Grid", canvas->transform());
        grid->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
        layout->SetCellSize({50, 28});
        layout->SetSpacing({2, 2});
        const auto& font = Engine::Font::GetDefault();
        for (int i = 0; i < Elements; ++i) {
            Engine::RectTransform* cell = Engine::RectTransform::Create("Cell", grid->transform());
            if (i % 2 == 0) {
                cell->gameObject()->AddComponent<Engine::Image>()->SetColor({0.2f, 0.4f, 0.8f, 1.0f});
            } else {
                auto* label = cell->gameObject()->AddComponent<Engine::Text>();
                label->SetFont(font);
                label->SetFontSize(12);
                label->SetAlignment(Engine::TextAnchor::MiddleCenter);
                label->SetText("Item " + std::to_string(i));
            }
        }
        for (int i = 0; i < 5; ++i) world->StepFrame(1.0 / 60.0);
        return true;
    }
};

// The grid with a popup window above it: a panel whose clip fades and slides it in a loop, and a
// particle system inside it emitting 60 particles a second.
struct AnimatedWindowScene : Scene {
    Engine::Canvas* popup = nullptr;

    bool Build() { return BuildWindow(true); }

    bool BuildWindow(bool playClip) {
        if (!Scene::Build()) return false;
        Engine::GameObject* root = Engine::GameObject::Create("Popup");
        popup = root->AddComponent<Engine::Canvas>();
        popup->SetSortingOrder(1);
        auto* scaler = root->AddComponent<Engine::CanvasScaler>();
        scaler->SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1280, 720});
        Engine::RectTransform* panel = Engine::RectTransform::Create("Panel", popup->transform());
        panel->SetSizeDelta({600, 400});
        panel->gameObject()->AddComponent<Engine::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1.0f});
        panel->gameObject()->AddComponent<Engine::CanvasGroup>();
        auto clip = std::make_shared<Engine::AnimationClip>();
        clip->name = "Show";
        clip->wrapMode = Engine::WrapMode::PingPong;
        clip->SetCurve("", "CanvasGroup", "alpha", Engine::AnimationCurve::Linear(0, 0, 1, 1));
        clip->SetCurve("", "RectTransform", "anchoredPosition.y", Engine::AnimationCurve::Linear(0, -200, 1, 0));
        if (playClip) {
            auto* animation = panel->gameObject()->AddComponent<Engine::Animation>();
            animation->SetClip(clip);
            animation->Play();
        }
        Engine::RectTransform* sparks = Engine::RectTransform::Create("Sparks", panel->transform());
        auto* system = sparks->gameObject()->AddComponent<Engine::ParticleSystem>();
        system->main().startSpeed = 0.0f;
        system->main().gravityModifier = -10.0f;
        system->main().startLifetime = 2.0f;
        system->main().startSize = 12.0f;
        system->shape().shapeType = Engine::ParticleSystemShapeType::Circle;
        system->shape().radius = 150.0f;
        system->emission().rateOverTime = 60.0f;
        sparks->gameObject()->AddComponent<Engine::ParticleSystemGraphic>();
        system->Play();
        Engine::RectTransform* title = Engine::RectTransform::Create("Title", panel->transform());
        title->SetSizeDelta({400, 60});
        auto* label = title->gameObject()->AddComponent<Engine::Text>();
        label->SetFont(Engine::Font::GetDefault());
        label->SetFontSize(32);
        label->SetText("Reward");
        // Past the particles' first lifetime, so their count and the buffers have settled.
        for (int i = 0; i < 180; ++i) world->StepFrame(1.0 / 60.0);
        return true;
    }
};

// The same window without its clip: only the particles change.
struct ParticleWindowScene : AnimatedWindowScene {
    bool Build() { return BuildWindow(false); }
};

template <class WindowScene> void RunWindowFrames(benchmark::State& state) {
    // Counted between frames: each frame's change hook sees the gathers the last frame left.
    std::uint64_t lastGrid = 0, lastWindow = 0, gridRegathers = 0, windowRegathers = 0;
    bool first = true;
    Bench::RunFrames<WindowScene>(state, Elements, [&](WindowScene& scene, bool) {
        const std::uint64_t grid = scene.canvas->drawList().gathers;
        const std::uint64_t window = scene.popup->drawList().gathers;
        if (!first) {
            gridRegathers += grid - lastGrid;
            windowRegathers += window - lastWindow;
        }
        first = false;
        lastGrid = grid;
        lastWindow = window;
    });
    state.counters["grid_regathers"] = static_cast<double>(gridRegathers);
    state.counters["window_regathers"] = static_cast<double>(windowRegathers);
}

void BM_UIAnimatedWindowFrame(benchmark::State& state) { RunWindowFrames<AnimatedWindowScene>(state); }
void BM_UIParticleWindowFrame(benchmark::State& state) { RunWindowFrames<ParticleWindowScene>(state); }

void BM_UISteadyFrame(benchmark::State& state) { Bench::RunSteadyFrames<Scene>(state, Elements); }
BENCHMARK(BM_UISteadyFrame)->Unit(benchmark::kMillisecond);

void BM_UIRelayoutFrame(benchmark::State& state) {
    Bench::RunFrames<Scene>(state, Elements, [](Scene& scene, bool wide) {
        // A new screen size and cell size: the grid is laid out again and every element rebuilt.
        scene.surface->Resize(wide ? 1280 : 1100, 720);
        scene.layout->SetCellSize({wide ? 50.0f : 44.0f, 28.0f});
    });
}
BENCHMARK(BM_UIRelayoutFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIAnimatedWindowFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UIParticleWindowFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
