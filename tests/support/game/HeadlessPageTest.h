#pragma once
// Window tests that draw: the UI test's scene, the framework with its engine host only, and a 1920x1080
// headless surface opened once for the suite; Frame() reads back what was drawn last.
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "framework/ui/UITestSupport.h"
#include "game/EngineHostOnly.h"

#include <memory>
#include <string>
#include <vector>

namespace GameTesting {

class HeadlessPageTest : public Vantrel::UI::Testing::UITest {
protected:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static void SetUpTestSuite() {
        StartEngineHostOnly();
        std::string error;
        surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
    }
    static void TearDownTestSuite() {
        surface.reset();
        StopEngineHostOnly();
    }
    void SetUp() override {
        UITest::SetUp();
        if (surface) surface->Resize(kWidth, kHeight);
        Engine::Screen::SetSize(kWidth, kHeight);
    }

    // The frame drawn last, read back: rows from the bottom, as the canvas's overlay places them.
    static std::vector<Engine::Color32> Frame() {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0, 0);
        return readBack.GetPixels32();
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
};

} // namespace GameTesting
