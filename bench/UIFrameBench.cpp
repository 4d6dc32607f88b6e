// Frames of a canvas of 500 UI elements (250 images and 250 labels in a grid), rendered headless: a
// frame in which nothing changes, and one in which the screen and the grid's cells change size so
// everything is laid out, rebuilt (texts laid out again) and drawn. Reports frames per second and
// heap allocations per frame.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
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
        auto* canvas = root->AddComponent<Engine::Canvas>();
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

} // namespace

BENCHMARK_MAIN();
