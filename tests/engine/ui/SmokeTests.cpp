/*
 * Builds small canvases, steps the world so that they are drawn, and looks at the result on the
 * screen. The first two tests read single pixels or count the non-black ones. Dump has no
 * expectations: it copies the 200 by 100 screen into a texture and writes that as a PNG.
 */
#include "UITestSupport.h"

namespace Engine::Testing {
namespace {
class Smoke : public UIRenderTest {};
TEST_F(Smoke, ImageDraws) {
    Canvas* canvas = MakeCanvas();
    MakeImage("red", canvas->transform(), {40, 20}, Color::red());
    Step();
    screen.clear();
    // An image of 40 by 20 in the middle of the screen covers x 80 to 120 and y 40 to 60, so (100,
    // 50) lies inside it and (10, 10) outside.
    Color32 c = Pixel(100, 50);
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 0);
    Color32 o = Pixel(10, 10);
    EXPECT_EQ(o.r, 0);
}
TEST_F(Smoke, TextDraws) {
    Canvas* canvas = MakeCanvas();
    MakeText("t", canvas->transform(), {200, 100}, "Hello World", 30);
    Step();
    EXPECT_GT(CountNot(0, 0, 200, 100, {0, 0, 0, 255}), 50);
}
} // namespace
} // namespace Engine::Testing
#include "engine/render/Texture2D.h"
#include "engine/render/RenderTexture.h"
#include <fstream>
namespace Engine::Testing {
namespace {
TEST_F(Smoke, Dump) {
    Canvas* canvas = MakeCanvas();
    auto* bg = MakeImage("bg", canvas->transform(), {180, 80}, Color{0.2f, 0.3f, 0.6f, 1});
    Text* t = MakeText("t", bg->transform(), {170, 70}, "Hello <b>World</b> <color=#ff0000>red</color> fi AV", 16);
    t->SetAlignment(TextAnchor::MiddleCenter);
    Step();
    Texture2D readBack(200, 100, TextureFormat::RGBA32, false);
    RenderTexture::SetActive(nullptr);
    readBack.ReadPixels(Rect{0, 0, 200, 100}, 0, 0);
    auto png = readBack.EncodeToPNG();
    std::ofstream("/tmp/ui_dump.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}
} // namespace
} // namespace Engine::Testing
