// Canvases drawn headless and read back: sliced images, text inside its rectangle, wrapping and best
// fit, anchors after a resolution change, masks, canvas groups, sorting, camera canvases and effects.
#include "engine/ui/UITestSupport.h"

#include "engine/core/AllocationCounter.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GrayscaleEffect.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UIRenderer.h"
#include "engine/ui/UISystem.h"

#include "engine/render/RenderTestSupport.h"

namespace Engine::Testing {
namespace {

// Draws small canvas scenes and checks the resulting pixels against rectangles worked out from the
// layout. A test builds its objects, calls Render to lay out and draw a frame, then probes single
// pixels or counts a colour over a region. BoxOf turns a laid-out rectangle into screen pixels, so
// it is meaningful only after a Render. Tests that resize the surface must also update screenWidth
// and screenHeight, which bound the regions they scan. The screen starts as 200 x 100 with its
// centre at (100, 50).
const Color32 Black{0, 0, 0, 255};
const Color32 Red{255, 0, 0, 255};
const Color32 Blue{0, 0, 255, 255};
const Color32 White{255, 255, 255, 255};

// The screen rectangle of a rect transform on an overlay canvas, in whole pixels.
struct PixelBox {
    // The lower bounds are the first covered pixels and the upper ones lie just past the last: a
    // 120-wide image centred at x 100 gives 40..160 and covers pixels 40 to 159.
    int x0, y0, x1, y1;
};
PixelBox BoxOf(const RectTransform* rt) {
    std::array<Vector3, 4> c;
    rt->GetWorldCorners(c);
    // Corners 0 and 2 are the lower left and upper right, enough for a rectangle that is not
    // rotated. On an overlay canvas world units are pixels, so rounding just removes float error.
    return {static_cast<int>(std::lround(c[0].x)), static_cast<int>(std::lround(c[0].y)),
            static_cast<int>(std::lround(c[2].x)), static_cast<int>(std::lround(c[2].y))};
}

// A 12 x 12 sprite: a red frame 4 pixels wide around blue, with a 4-pixel border for slicing.
std::shared_ptr<Sprite> FramedSprite() {
    auto texture = std::make_shared<Texture2D>(12, 12, TextureFormat::RGBA32, false);
    // Point filtering keeps red and blue from blending where the border meets the stretched
    // centre, so the probes find pure colours.
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // Texels 4 to 7 in both directions are blue, the rest red.
            const bool frame = x < 4 || y < 4 || x >= 8 || y >= 8;
            texture->SetPixel(x, y, frame ? Color::red() : Color::blue());
        }
    texture->Apply(false);
    // The border of 4 on every side matches the red frame, so slicing stretches just the blue
    // centre along both axes.
    return Sprite::Create(texture, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4});
}

class CanvasPixels : public UIRenderTest {
protected:
    // Drops the pixels kept from an earlier frame, so checks made after a second Render cannot be
    // answered from the old picture.
    void Render() {
        Step();
        screen.clear();
    }
};

TEST_F(CanvasPixels, NineSlicedImageKeepsItsBorderAndCentredLabelDrawsInsideIt) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Panel", canvas->transform(), {120, 60}, Color::white());
    image->SetSprite(FramedSprite());
    image->SetType(Image::Type::Sliced);
    Text* label = MakeText("Label", image->transform(), {100, 40}, "Play", 24);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor(Color::white());
    Render();

    const PixelBox box = BoxOf(image->rectTransform()); // 40..160 x 20..80
    // Borders stay 4 pixels wide however far the image stretches.
    EXPECT_TRUE(Near(Pixel(box.x0 + 1, (box.y0 + box.y1) / 2), Red));
    // This probe tells slicing from plain stretching: stretched whole, the frame would be 40
    // pixels wide and 20 high here, and a point 6 in and 10 up would be red.
    EXPECT_TRUE(Near(Pixel(box.x0 + 6, box.y0 + 10), Blue));
    EXPECT_TRUE(Near(Pixel(box.x1 - 2, box.y1 - 2), Red));
    EXPECT_TRUE(Near(Pixel(box.x1 - 6, box.y1 - 10), Blue));
    EXPECT_TRUE(Near(Pixel(box.x0 - 2, box.y0 - 2), Black));

    // The label's white glyph pixels lie inside its rectangle, around its centre.
    const PixelBox text = BoxOf(label->rectTransform());
    // The limits start beyond opposite ends of the screen, so the first white pixel replaces all
    // four.
    int minX = 1000, maxX = -1, minY = 1000, maxY = -1, count = 0;
    for (int y = 0; y < screenHeight; ++y)
        for (int x = 0; x < screenWidth; ++x) {
            const Color32 p = Pixel(x, y);
            // All three channels must be high, which rules out the red frame, the blue centre and
            // glyph edges that are half blended with blue.
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    EXPECT_GT(count, 60);
    EXPECT_GE(minX, text.x0);
    EXPECT_LE(maxX, text.x1);
    EXPECT_GE(minY, text.y0);
    EXPECT_LE(maxY, text.y1);
    // The inked area need not be centred as exactly as the layout: letter spacing shifts it
    // sideways, and the tail of the y shifts it down. Hence a few pixels of tolerance.
    EXPECT_NEAR((minX + maxX) / 2.0, (text.x0 + text.x1) / 2.0, 3.0);
    EXPECT_NEAR((minY + maxY) / 2.0, (text.y0 + text.y1) / 2.0, 4.0);
}

TEST_F(CanvasPixels, LongTextWrapsAtTheRectWidthAndBestFitShrinksIt) {
    Canvas* canvas = MakeCanvas();
    const std::string words = "one two three four five six seven eight";
    Text* text = MakeText("Text", canvas->transform(), {70, 90}, words, 16);
    Render();
    const PixelBox box = BoxOf(text->rectTransform());
    EXPECT_EQ(CountNot(0, 0, box.x0, screenHeight, Black), 0); // nothing left of the rectangle
    // The rectangle spans x 65..135. Starting one pixel past the edge tolerates a glyph edge that
    // touches it.
    EXPECT_EQ(CountNot(box.x1 + 1, 0, screenWidth, screenHeight, Black), 0);
    EXPECT_GT(text->cachedTextGenerator().lineCount(), 3);
    const int wrappedRows = text->cachedTextGenerator().lineCount();

    // The same text in a short rectangle is cut off, unless best fit shrinks it to fit.
    text->rectTransform()->SetSizeDelta({70, 30});
    // Best fit may choose a size from 4 to 16. The checks below need both a size under 16, showing
    // that it shrank, and every character visible, showing that nothing was cut.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(4);
    text->SetResizeTextMaxSize(16);
    Render();
    EXPECT_LT(text->cachedTextGenerator().fontSizeUsedForBestFit(), 16);
    // The byte length serves as the character count because the words are plain ASCII.
    EXPECT_EQ(text->cachedTextGenerator().characterCountVisible(), static_cast<int>(words.size()));
    const PixelBox small = BoxOf(text->rectTransform());
    // The shorter rectangle spans y 35..65, so the rows below and above it must stay empty.
    EXPECT_EQ(CountNot(0, 0, screenWidth, small.y0, Black), 0);
    EXPECT_EQ(CountNot(0, small.y1 + 1, screenWidth, screenHeight, Black), 0);
    EXPECT_GT(CountNot(small.x0, small.y0, small.x1, small.y1, Black), 20);
    (void)wrappedRows;
}

TEST_F(CanvasPixels, AnchorsStretchAChildWithItsParentOnAResolutionChange) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas->transform(), {0, 0}, Color::red());
    // Across the top, 10 in from each side, 20 high.
    bar->rectTransform()->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-20, 20});
    Render();
    // The negative width is relative to the stretched anchors: 200 - 20 leaves x 10..190. The top
    // edge sits 5 below the screen's, giving y 75..95.
    EXPECT_EQ(CountPixels(0, 0, screenWidth, screenHeight, Red), (200 - 20) * 20);
    EXPECT_TRUE(Near(Pixel(11, 90), Red));

    surface->Resize(300, 150);
    screenWidth = 300;
    screenHeight = 150;
    Render();
    // At 300 x 150 the bar spans x 10..290 and y 125..145: the width follows the parent while
    // margins and height stay fixed. So x 288 is red and x 291 is not.
    EXPECT_EQ(CountPixels(0, 0, 300, 150, Red), (300 - 20) * 20);
    EXPECT_TRUE(Near(Pixel(288, 140), Red));
    EXPECT_TRUE(Near(Pixel(291, 140), Black));
    surface->Resize(200, 100);
}

struct MaskCase {
    const char* name;
    bool stencil; // a Mask, else a RectMask2D
};

// Both kinds of mask run through the same body, so they must clip to the same pixels.
class MaskClipping : public CanvasPixels, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(MaskClipping, AMaskClipsItsChildToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    Image* window = MakeImage("Window", canvas->transform(), {60, 40}, Color::blue());
    if (GetParam().stencil) window->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    else window->gameObject()->AddComponent<RectMask2D>();
    // Larger than the window on every side, spanning x 10..190 and y 5..95, so without clipping
    // the black probe at (20, 10) would be red. It also hides the window's own blue where that is
    // drawn.
    Image* content = MakeImage("Content", window->transform(), {180, 90}, Color::red());
    Render();
    const PixelBox box = BoxOf(window->rectTransform()); // 70..130 x 30..70
    EXPECT_TRUE(Near(Pixel(box.x0 + 1, box.y0 + 1), Red));
    EXPECT_TRUE(Near(Pixel(box.x1 - 1, box.y1 - 1), Red));
    EXPECT_TRUE(Near(Pixel(box.x0 - 2, (box.y0 + box.y1) / 2), Black));
    EXPECT_TRUE(Near(Pixel(20, 10), Black));
    // The exact count catches a clip that is off by a row or column, which the single probes could
    // miss.
    EXPECT_EQ(CountPixels(0, 0, screenWidth, screenHeight, Red), 60 * 40);
    (void)content;
}

// The case names become the test name suffixes, Stencil and Rect, so they must be unique and made
// of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(, MaskClipping, ::testing::Values(MaskCase{"Stencil", true}, MaskCase{"Rect", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CanvasPixels, NestedMasksClipToBoth) {
    Canvas* canvas = MakeCanvas();
    Image* outer = MakeImage("Outer", canvas->transform(), {100, 60}, Color::blue(), {-30, 0});
    outer->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    Image* inner = MakeImage("Inner", outer->transform(), {100, 60}, Color::blue(), {60, 0});
    inner->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The offset of -30 undoes the parents' shifts (-30 and +60) and centres the content on the
    // screen, so it fills the screen and the masks alone decide what shows.
    MakeImage("Content", inner->transform(), {200, 100}, Color::red(), {-30, 0});
    Render();
    // Outer covers x 20..120, inner 80..180: only 80..120 shows.
    EXPECT_EQ(CountPixels(0, 0, screenWidth, screenHeight, Red), 40 * 60);
    EXPECT_TRUE(Near(Pixel(100, 50), Red));
    // This point lies in the outer mask alone and x 150 in the inner one alone, so each fails if
    // the other mask were the only one applied.
    EXPECT_TRUE(Near(Pixel(60, 50), Black));
    EXPECT_TRUE(Near(Pixel(150, 50), Black));
}

TEST_F(CanvasPixels, MaskGraphicShowsUnlessTurnedOff) {
    Canvas* canvas = MakeCanvas();
    Image* window = MakeImage("Window", canvas->transform(), {60, 40}, Color::blue());
    Mask* mask = window->gameObject()->AddComponent<Mask>();
    MakeImage("Content", window->transform(), {20, 20}, Color::red());
    Render();
    // The point lies in the window (x 70..130, y 30..70) but outside the content (x 90..110, y
    // 40..60), so it shows the mask graphic alone.
    EXPECT_TRUE(Near(Pixel(75, 35), Blue));
    EXPECT_TRUE(Near(Pixel(100, 50), Red));
    mask->SetShowMaskGraphic(false);
    Render();
    EXPECT_TRUE(Near(Pixel(75, 35), Black));
}

TEST_F(CanvasPixels, CanvasGroupAlphaFadesItsBranch) {
    Canvas* canvas = MakeCanvas();
    RectTransform* group = MakeRect("Group", canvas->transform(), {200, 100});
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    MakeImage("White", group->transform(), {50, 50}, Color::white());
    Render();
    // Half of 255 over black is about 128 when stored values are blended directly; blending in
    // linear light would give about 188, well outside the tolerance.
    EXPECT_TRUE(Near(Pixel(100, 50), {128, 128, 128, 255}, 4));
}

TEST_F(CanvasPixels, HigherSortingOrderDrawsOnTop) {
    Canvas* low = MakeCanvas("Low");
    Canvas* high = MakeCanvas("High");
    // The image for the upper canvas is made first, so drawing in order of image creation would
    // leave blue on top and fail.
    MakeImage("Red", high->transform(), {50, 50}, Color::red());
    MakeImage("Blue", low->transform(), {50, 50}, Color::blue());
    high->SetSortingOrder(1);
    Render();
    EXPECT_TRUE(Near(Pixel(100, 50), Red));
    // Raising the lower canvas past 1 must reorder two canvases that have already been drawn.
    low->SetSortingOrder(2);
    Render();
    EXPECT_TRUE(Near(Pixel(100, 50), Blue));
}

TEST_F(CanvasPixels, CameraCanvasDrawsWithItsCamera) {
    GameObject* cameraObject = GameObject::Create("UI Camera");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    // The black half of the result is this camera's clear colour, since the canvas covers the
    // right half with its image and leaves the left empty.
    camera->SetBackgroundColor(Color::black());
    Canvas* canvas = MakeCanvas();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(5);
    Image* image = MakeImage("Right half", canvas->transform(), {0, 0}, Color::red());
    // Anchors from the middle to the right edge with zero size delta fill exactly x 100..200, with
    // no sizes in pixels.
    image->rectTransform()->Set({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Render();
    EXPECT_TRUE(Near(Pixel(150, 50), Red));
    EXPECT_TRUE(Near(Pixel(50, 50), Black));
}

TEST_F(CanvasPixels, RawImageShowsARenderTexture) {
    auto target = std::make_shared<RenderTexture>(32, 32, 24);
    GameObject* cameraObject = GameObject::Create("Feed");
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(Color::green());
    // The camera has nothing to draw, so its green clear is the whole picture. A single Render
    // must fill the texture before the canvas samples it.
    camera->SetTargetTexture(target);
    Canvas* canvas = MakeCanvas();
    RawImage* raw = MakeRect("Feed", canvas->transform(), {40, 40})->gameObject()->AddComponent<RawImage>();
    raw->SetTexture(target);
    Render();
    EXPECT_TRUE(Near(Pixel(100, 50), {0, 255, 0, 255}));
}

TEST_F(CanvasPixels, FilledImageDrawsItsShare) {
    Canvas* canvas = MakeCanvas();
    Image* bar = MakeImage("Bar", canvas->transform(), {100, 20}, Color::red());
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Render();
    // A quarter of the 100-pixel width at full height: 25 x 20 = 500 pixels, exact because the cut
    // falls on a pixel boundary.
    EXPECT_EQ(CountPixels(0, 0, screenWidth, screenHeight, Red), 25 * 20);
    bar->SetFillMethod(Image::FillMethod::Radial360);
    bar->SetFillAmount(0.5f);
    Render();
    // Half the area, give or take the pixels along the cut.
    EXPECT_NEAR(CountPixels(0, 0, screenWidth, screenHeight, Red), 50 * 20, 30);
}

TEST_F(CanvasPixels, GreyScaleEffectSwitchesOnAndOff) {
    Canvas* canvas = MakeCanvas();
    Image* image = MakeImage("Red", canvas->transform(), {50, 50}, Color::red());
    auto* grey = image->gameObject()->AddComponent<GrayscaleEffect>();
    Render();
    const Color32 p = Pixel(100, 50);
    // Red weighs 0.299 in the luminance sum, and 0.299 x 255 is about 76. Equal red and green show
    // that the hue is gone.
    EXPECT_NEAR(p.r, 76, 3); // red's luminance
    EXPECT_NEAR(p.g, 76, 3);
    // Switching the effect off must bring the image's own colour back without the image being
    // touched.
    grey->SetEnabled(false);
    Render();
    EXPECT_TRUE(Near(Pixel(100, 50), Red));
}

TEST_F(CanvasPixels, FramesAllocateNothingOnceNothingChanges) {
    Canvas* canvas = MakeCanvas();
    for (int i = 0; i < 20; ++i) {
        MakeImage("Image", canvas->transform(), {10, 10}, Color::white(), {static_cast<float>(i * 8 - 80), 20});
        MakeText("Label", canvas->transform(), {40, 20}, "Label " + std::to_string(i), 10)
            ->rectTransform()
            ->SetAnchoredPosition({static_cast<float>(i * 8 - 80), -20});
    }
    // Warm-up frames: the first ones build layouts, glyphs and batches and may allocate, so they
    // run before counting starts.
    Step(5);
    // Reset before the counted frames, so the draw calls checked at the end come from those ten
    // alone.
    UISystem::Current().renderer().ResetStats();
    AllocationCounter counter;
    Step(10);
    EXPECT_EQ(counter.Allocations(), 0u);
    // Guards the zero above: frames that skipped drawing would allocate nothing either.
    EXPECT_GT(UISystem::Current().renderer().drawCalls(), 0);
}

} // namespace
} // namespace Engine::Testing
