// A canvas whose graphics did not change draws its cached batches (nothing is gathered or uploaded
// again) and shows the same pixels; any change that shows is gathered anew. Runs of one material
// and texture join across graphics that do not overlap, and keep the drawing order where they do.
// Clear graphics of the default material (invisible touch areas) are left out of the list, with the
// same pixels; a clear mask still masks, and a clear graphic of another material is still drawn.
#include "engine/ui/UITestSupport.h"

#include "engine/render/Material.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UIShaders.h"
#include "engine/ui/UISystem.h"

#include <functional>

namespace Engine::Testing {
namespace {

const Color32 Red{255, 0, 0, 255};
const Color32 Green{0, 255, 0, 255};

std::shared_ptr<Texture2D> SolidTexture(const Color& color) {
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            texture->SetPixel(x, y, color);
    texture->Apply(false);
    return texture;
}

class CanvasCache : public UIRenderTest {
public:
    // What the change cases below use.
    Image* AddImage(const Vector2& size, const Color& color, const Vector2& at) {
        return MakeImage("Image", canvas->transform(), size, color, at);
    }
    void Resize(int width, int height) { surface->Resize(width, height); }

    // Images and labels side by side: a grid of alternating materials that never overlap.
    void BuildGrid() {
        canvas = MakeCanvas();
        for (int i = 0; i < 12; ++i) {
            const Vector2 at{static_cast<float>((i % 6) * 30 - 75), static_cast<float>((i / 6) * 40 - 20)};
            if (i % 2 == 0) {
                images.push_back(MakeImage("Image", canvas->transform(), {24, 16}, Color::red(), at));
            } else {
                Text* text = MakeText("Label", canvas->transform(), {28, 20}, "Ab", 14);
                text->rectTransform()->SetAnchoredPosition(at);
                text->SetColor(Color::white());
                texts.push_back(text);
            }
        }
        Step(2);
    }
    std::vector<Color32> Frame() {
        Step();
        ReadScreen();
        return screen;
    }
    std::uint64_t Version() const { return canvas->drawList().version; }

    Canvas* canvas = nullptr;
    std::vector<Image*> images;
    std::vector<Text*> texts;
};

// Without a surface nothing is drawn: the frames gather no list, and reading the list builds it.
class HeadlessCanvas : public UITest {};

TEST_F(HeadlessCanvas, FramesWithNothingToDrawIntoGatherNoListUntilItIsRead) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Image", canvas->transform(), {40, 20}, Color::red());
    Step(2);
    const std::uint64_t gathered = canvas->drawList().gathers;
    EXPECT_EQ(canvas->drawList().batches.size(), 1u);
    MakeImage("Second", canvas->transform(), {40, 20}, Color::green(), {50, 0});
    Step(3);
    EXPECT_EQ(canvas->drawList().gathers, gathered + 1) << "three frames, one gather: when the list was read";
    EXPECT_EQ(canvas->drawList().vertices.size(), 8u) << "and it holds both images";
}

TEST_F(CanvasCache, AnUnchangedCanvasDrawsItsCachedBatchesWithTheSamePixels) {
    BuildGrid();
    const std::vector<Color32> built = Frame();
    const std::uint64_t version = Version();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), built) << "frame " << i;
    EXPECT_EQ(Version(), version) << "nothing changed, so nothing was gathered again";

    // Gathered in full, the list draws the very same pixels.
    canvas->InvalidateDrawList();
    EXPECT_EQ(Frame(), built);
    EXPECT_EQ(Version(), version + 1);
}

TEST_F(CanvasCache, RunsJoinAcrossGraphicsThatDoNotOverlap) {
    BuildGrid();
    // Six images of one material and six labels of another: one run each, not twelve.
    EXPECT_EQ(canvas->drawList().batches.size(), 2u);
}

TEST_F(CanvasCache, OverlappingGraphicsKeepTheirDrawingOrder) {
    canvas = MakeCanvas();
    // A red image under a textured one under another red one: the last red is drawn on top of the
    // textured image where they overlap, so it cannot join the first red's run.
    MakeImage("Under", canvas->transform(), {40, 40}, Color::red(), {-30, 0});
    RawImage* middle =
        MakeRect("Middle", canvas->transform(), {40, 40}, {0, 0})->gameObject()->AddComponent<RawImage>();
    middle->SetTexture(SolidTexture(Color::green()));
    MakeImage("Over", canvas->transform(), {20, 20}, Color::red(), {10, 0});
    const std::vector<Color32> pixels = Frame();
    EXPECT_TRUE(Near(Pixel(110, 50), Red)) << "the last image is on top";
    EXPECT_TRUE(Near(Pixel(95, 50), Green)) << "the textured image covers the first one";
    EXPECT_TRUE(Near(Pixel(65, 50), Red));
    EXPECT_EQ(canvas->drawList().batches.size(), 3u);
}

TEST_F(CanvasCache, ASiblingMovedToTheEndDrawsOnTop) {
    BuildGrid();
    // The first image widened over the label beside it, which draws on top of it.
    RectTransform* rt = images[0]->rectTransform();
    rt->SetSizeDelta({70, 20});
    const std::vector<Color32> under = Frame();
    const std::uint64_t version = Version();
    rt->transform()->SetAsLastSibling();
    const std::vector<Color32> over = Frame();
    EXPECT_GT(Version(), version);
    EXPECT_NE(over, under) << "the label's glyphs are covered now";
}

struct ClearCase {
    const char* name;
    // Makes the image over the whole screen clear.
    std::function<void(Image&)> clear;
};

class ClearGraphics : public CanvasCache, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearGraphics, AreLeftOutOfTheListWithTheSamePixels) {
    BuildGrid();
    const std::vector<Color32> without = Frame();
    const size_t indices = canvas->drawList().indices.size();
    const size_t vertices = canvas->drawList().vertices.size();
    // A touch area over the whole screen, drawn last, as a HUD's joystick area is.
    Image* area = AddImage({200, 100}, Color::white(), {0, 0});
    GetParam().clear(*area);
    EXPECT_EQ(Frame(), without);
    EXPECT_EQ(canvas->drawList().indices.size(), indices) << "the clear area adds no triangles";
    EXPECT_EQ(canvas->drawList().vertices.size(), vertices);
    // Shown again, it covers the screen.
    area->SetColor(Color::blue());
    if (auto* group = area->GetComponent<CanvasGroup>()) group->SetAlpha(1.0f);
    area->canvasRenderer()->SetColor(Color::white());
    Frame();
    EXPECT_TRUE(Near(Pixel(100, 50), Color32{0, 0, 255, 255}));
    EXPECT_GT(canvas->drawList().indices.size(), indices);
}

INSTANTIATE_TEST_SUITE_P(
    , ClearGraphics,
    ::testing::Values(ClearCase{"ClearColour",
                                [](Image& image) {
                                    image.SetColor({1, 1, 1, 0});
                                }},
                      ClearCase{"ClearTint",
                                [](Image& image) {
                                    image.canvasRenderer()->SetColor({1, 1, 1, 0});
                                }},
                      ClearCase{"ClearGroup",
                                [](Image& image) {
                                    image.gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);
                                }}),
    [](const ::testing::TestParamInfo<ClearCase>& param) { return std::string(param.param.name); });

TEST_F(CanvasCache, AClearMaskStillMasksItsContents) {
    canvas = MakeCanvas();
    Image* mask = MakeImage("Mask", canvas->transform(), {40, 40}, {1, 1, 1, 0}, {0, 0});
    mask->gameObject()->AddComponent<Mask>();
    MakeImage("Inside", mask->transform(), {120, 80}, Color::red(), {0, 0});
    Frame();
    EXPECT_TRUE(Near(Pixel(100, 50), Red)) << "inside the mask";
    EXPECT_EQ(CountPixels(0, 0, 60, 100, Red), 0) << "the contents end at the mask's edge";
    EXPECT_GT(CountPixels(80, 30, 120, 70, Red), 1400);
}

TEST_F(CanvasCache, AClearGraphicOfAnotherMaterialIsStillDrawn) {
    canvas = MakeCanvas();
    MakeImage("Under", canvas->transform(), {40, 40}, Color::red(), {0, 0});
    Frame();
    const size_t indices = canvas->drawList().indices.size();
    // Another shader may draw what its vertices' alpha does not say, so its geometry stays.
    Image* clear = MakeImage("Clear", canvas->transform(), {40, 40}, {1, 1, 1, 0}, {0, 0});
    clear->SetMaterial(std::make_shared<Material>(UIShaders::Grayscale()));
    Frame();
    EXPECT_EQ(canvas->drawList().indices.size(), indices + 6);
    EXPECT_TRUE(Near(Pixel(100, 50), Red));
}

struct ChangeCase {
    const char* name;
    std::function<void(CanvasCache&)> change;
};

class CanvasChanges : public CanvasCache, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CanvasChanges, AreGatheredAndShown) {
    BuildGrid();
    const std::vector<Color32> before = Frame();
    const std::uint64_t version = Version();
    GetParam().change(*this);
    const std::vector<Color32> after = Frame();
    EXPECT_GT(Version(), version);
    EXPECT_NE(after, before);
    // And the changed canvas then stays cached again.
    const std::uint64_t changed = Version();
    EXPECT_EQ(Frame(), after);
    EXPECT_EQ(Version(), changed);
}

INSTANTIATE_TEST_SUITE_P(
    , CanvasChanges,
    ::testing::Values(
        ChangeCase{"Colour", [](CanvasCache& test) { test.images[0]->SetColor(Color::blue()); }},
        ChangeCase{"RendererTint",
                   [](CanvasCache& test) { test.images[1]->canvasRenderer()->SetColor(Color::black()); }},
        ChangeCase{"Moved",
                   [](CanvasCache& test) {
                       test.images[2]->rectTransform()->SetAnchoredPosition({0, 30});
                   }},
        ChangeCase{"Hidden", [](CanvasCache& test) { test.images[3]->gameObject()->SetActive(false); }},
        ChangeCase{"Disabled", [](CanvasCache& test) { test.texts[0]->SetEnabled(false); }},
        ChangeCase{"Text", [](CanvasCache& test) { test.texts[1]->SetText("Xyz"); }},
        ChangeCase{"GroupAlpha",
                   [](CanvasCache& test) {
                       test.canvas->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
                   }},
        ChangeCase{"Added",
                   [](CanvasCache& test) {
                       test.AddImage({10, 10}, Color::blue(), {0, 42});
                   }},
        ChangeCase{"Screen", [](CanvasCache& test) { test.Resize(180, 100); }}),
    [](const ::testing::TestParamInfo<ChangeCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace Engine::Testing
