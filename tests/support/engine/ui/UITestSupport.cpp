/*
 * Builds UI scenes in a fresh test world and, for the drawing fixture, examines the rendered
 * frame. The layout fixture only sets the screen size; the drawing one first obtains the shared
 * surface at that same size. Pixel queries work on a copy of the whole screen, taken at the first
 * query and kept until ReadScreen is called again, so a test that steps further frames must call
 * it before looking at them.
 */
#include "UITestSupport.h"

#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <cstdlib>

namespace Engine::Testing {

// The size comes from the fixture's fields, so a derived fixture that wants another one must
// change them before this runs.
void UITest::SetUp() {
    Screen::ResetToDefaults();
    Screen::SetSize(screenWidth, screenHeight);
    world = std::make_unique<TestWorld>();
}

void UITest::TearDown() {
    world.reset();
    Screen::ResetToDefaults();
}

Canvas* UITest::MakeCanvas(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    Canvas* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    return canvas;
}

RectTransform* UITest::MakeRect(const std::string& name, Transform* parent, const Vector2& size,
                                const Vector2& position) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

Image* UITest::MakeImage(const std::string& name, Transform* parent, const Vector2& size, const Color& color,
                         const Vector2& position) {
    RectTransform* rt = MakeRect(name, parent, size, position);
    Image* image = rt->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
}

Text* UITest::MakeText(const std::string& name, Transform* parent, const Vector2& size, const std::string& text,
                       int fontSize) {
    RectTransform* rt = MakeRect(name, parent, size);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->SetFont(Font::GetDefault());
    t->SetFontSize(fontSize);
    t->SetText(text);
    return t;
}

void UIRenderTest::TearDownTestSuite() {
    CloseSharedSurface();
}

void UIRenderTest::SetUp() {
    surface = SharedSurface(screenWidth, screenHeight);
    // On failure this returns before the base SetUp, so no world is made and the test body does
    // not run.
    ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for UI rendering tests";
    UITest::SetUp();
}

void UIRenderTest::ReadScreen() {
    Texture2D readBack(screenWidth, screenHeight, TextureFormat::RGBA32, false);
    RenderTexture::SetActive(nullptr);
    readBack.ReadPixels(Rect{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)}, 0, 0);
    screen = readBack.GetPixels32();
}

// The copy is one row after another, screenWidth pixels each: at width 200, (3, 2) is element 403.
// Coordinates are not checked and must lie on the screen.
Color32 UIRenderTest::Pixel(int x, int y) {
    if (screen.empty()) ReadScreen();
    return screen[static_cast<size_t>(y * screenWidth + x)];
}

namespace {
// Each colour channel may differ by up to and including the tolerance; alpha is ignored.
bool Close(const Color32& a, const Color32& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
} // namespace

int UIRenderTest::CountPixels(int x0, int y0, int x1, int y1, const Color32& color, int tolerance) {
    if (screen.empty()) ReadScreen();
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (Close(Pixel(x, y), color, tolerance)) ++count;
    return count;
}

// Counts a pixel as soon as one channel is out of tolerance, making it the complement of
// CountPixels: over a 10x10 rectangle with the same colour and tolerance, the two add up to 100.
int UIRenderTest::CountNot(int x0, int y0, int x1, int y1, const Color32& background, int tolerance) {
    if (screen.empty()) ReadScreen();
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Close(Pixel(x, y), background, tolerance)) ++count;
    return count;
}

} // namespace Engine::Testing
