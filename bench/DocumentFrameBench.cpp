// Frames of a UI document of 500 elements (rows of coloured boxes with borders and labels), rendered
// headless: a frame in which nothing changes, and one in which the panel's size changes so every
// element is laid out and the draw list gathered again. Reports frames per second and heap
// allocations per frame.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Screen.h"
#include "engine/ui/documents/TextElement.h"
#include "engine/ui/documents/UIDocument.h"

#include "FrameBenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace Engine::UIElements;

constexpr int Elements = 500;

struct Scene {
    std::unique_ptr<Engine::HeadlessSurface> surface;
    std::unique_ptr<Engine::World> world;
    UIDocument* document = nullptr;

    bool Build() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(1280, 720, error);
        if (!surface) {
            std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
            return false;
        }
        world = std::make_unique<Engine::World>();
        auto settings = std::make_shared<PanelSettings>();
        settings->scaleMode = PanelScaleMode::ConstantPixelSize;
        document = Engine::GameObject::Create("Document")->AddComponent<UIDocument>();
        document->SetPanelSettings(settings);
        VisualElement& root = *document->rootVisualElement();
        root.style().SetFlexDirection(FlexDirection::Row).SetLength(StyleProperty::Height, Length::Percent(100));
        // 25 columns of 10 cells, each cell a bordered box holding a label: 25 + 250 + 250 = 525.
        int made = 0;
        for (int c = 0; c < 25 && made < Elements; ++c) {
            auto column = std::make_shared<VisualElement>();
            column->style().SetFloat(StyleProperty::FlexGrow, 1.0f);
            column->style().Parse("padding", "1px");
            root.Add(column);
            ++made;
            for (int r = 0; r < 10; ++r) {
                auto cell = std::make_shared<VisualElement>();
                cell->style()
                    .SetFloat(StyleProperty::FlexGrow, 1.0f)
                    .SetLength(StyleProperty::MarginBottom, Length::Px(2))
                    .SetColor(StyleProperty::BackgroundColor, Engine::Color{0.2f, 0.4f, 0.8f, 1.0f})
                    .SetColor(StyleProperty::BorderColor, Engine::Color{1, 1, 0, 1})
                    .SetFloat(StyleProperty::BorderLeftWidth, 1.0f)
                    .SetFloat(StyleProperty::BorderRightWidth, 1.0f)
                    .SetFloat(StyleProperty::BorderTopWidth, 1.0f)
                    .SetFloat(StyleProperty::BorderBottomWidth, 1.0f);
                auto label = std::make_shared<Label>("Item " + std::to_string(made));
                label->style().SetFloat(StyleProperty::FontSize, 12.0f);
                cell->Add(label);
                column->Add(cell);
                made += 2;
            }
        }
        for (int i = 0; i < 5; ++i) world->StepFrame(1.0 / 60.0);
        return true;
    }
};

void BM_DocumentSteadyFrame(benchmark::State& state) { Bench::RunSteadyFrames<Scene>(state, Elements); }
BENCHMARK(BM_DocumentSteadyFrame)->Unit(benchmark::kMillisecond);

void BM_DocumentRelayoutFrame(benchmark::State& state) {
    Bench::RunFrames<Scene>(state, Elements, [](Scene& scene, bool wide) {
        // A new screen size: every element is laid out again and the draw list gathered anew.
        scene.surface->Resize(wide ? 1280 : 1100, 720);
    });
}
BENCHMARK(BM_DocumentRelayoutFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
