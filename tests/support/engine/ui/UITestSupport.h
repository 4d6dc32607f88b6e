#pragma once
// Small UI scenes for tests: a screen-space canvas of a known size, rect-transform children, images
// and texts, and headless frames read back.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Engine::Testing {

// A world with the screen set to `width` x `height` (no surface: layout and events only).
class UITest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // An overlay canvas covering the screen.
    Canvas* MakeCanvas(const std::string& name = "Canvas");
    // A rect-transform child anchored at its parent's centre, `size` large, at `position`.
    RectTransform* MakeRect(const std::string& name, Transform* parent, const Vector2& size,
                            const Vector2& position = {0, 0});
    Image* MakeImage(const std::string& name, Transform* parent, const Vector2& size, const Color& color,
                     const Vector2& position = {0, 0});
    Text* MakeText(const std::string& name, Transform* parent, const Vector2& size, const std::string& text,
                   int fontSize = 20);
    void Step(int frames = 1) { world->Step(frames); }

    int screenWidth = 200;
    int screenHeight = 100;
    std::unique_ptr<TestWorld> world;
};

// The same with headless rendering at the screen size; frames are read back.
class UIRenderTest : public UITest {
public:
    // The suite's surface is closed after it, so later suites see no surface and the default screen.
    static void TearDownTestSuite();

protected:
    void SetUp() override;
    Color32 Pixel(int x, int y);
    // Pixels of the rectangle [x0, x1) x [y0, y1) whose colour is within `tolerance` of `color`.
    int CountPixels(int x0, int y0, int x1, int y1, const Color32& color, int tolerance = 40);
    // Pixels of the rectangle that differ from `background` by more than `tolerance`.
    int CountNot(int x0, int y0, int x1, int y1, const Color32& background, int tolerance = 40);
    void ReadScreen();

    HeadlessSurface* surface = nullptr;
    std::vector<Color32> screen;
};

} // namespace Engine::Testing
