// The immediate-mode GUI pass drawn headless and read back: a texture over a rectangle given from the
// top of the screen (its bottom row at the rectangle's bottom), labels, and no work without handlers.
#include "engine/ui/UITestSupport.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/ImmediateGUI.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

class GuiPixels : public UIRenderTest {
protected:
    void Render() {
        Step();
        screen.clear();
    }
};

TEST_F(GuiPixels, ATextureCoversItsRectangleRightWayUp) {
    // Bottom half red, top half green; point filtered.
    auto texture = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32, false);
    texture->SetFilterMode(FilterMode::Point);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, y < 2 ? Color::red() : Color::green());
    texture->Apply(false);
    ImmediateGUI& gui = ImmediateGUI::Current();
    auto handler = gui.OnGUI += [&] { ImmediateGUI::DrawTexture(Rect{20, 10, 80, 40}, texture); };
    Render();
    // The rectangle spans rows 10..50 from the top, that is 50..90 from the bottom of the 100 px screen.
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    EXPECT_EQ(CountPixels(20, 50, 100, 70, red), 80 * 20);
    EXPECT_EQ(CountPixels(20, 70, 100, 90, green), 80 * 20);
    EXPECT_EQ(CountPixels(0, 0, 200, 50, red) + CountPixels(0, 0, 200, 50, green), 0) << "nothing outside";
    gui.OnGUI -= handler;
}

TEST_F(GuiPixels, ALabelDrawsItsTextInItsColour) {
    GUIStyle style;
    style.fontSize = 20;
    style.normalTextColor = Color::yellow();
    ImmediateGUI& gui = ImmediateGUI::Current();
    auto handler = gui.OnGUI += [&] { ImmediateGUI::Label(Rect{5, 5, 190, 25}, "FPS 60", style); };
    Render();
    const Color32 yellow{255, 235, 4, 255};
    EXPECT_GT(CountPixels(5, 70, 120, 95, yellow, 80), 20) << "glyphs near the top of the screen";
    EXPECT_EQ(CountPixels(0, 0, 200, 60, yellow, 80), 0);
    gui.OnGUI -= handler;
}

TEST_F(GuiPixels, FramesWithoutHandlersDoNoGuiWork) {
    ImmediateGUI& gui = ImmediateGUI::Current();
    const long long before = gui.guiPasses();
    Render();
    EXPECT_EQ(gui.guiPasses(), before);
    // Outside the pass a drawing call is ignored.
    ImmediateGUI::DrawTexture(Rect{0, 0, 10, 10}, Texture2D::whiteTexture());
    Render();
    EXPECT_EQ(gui.guiPasses(), before);
}

} // namespace
} // namespace Engine::Testing
