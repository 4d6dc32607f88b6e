#pragma once
// Headless rendering for tests: one offscreen surface for the whole test program (contexts are
// costly to make), a world per test, and helpers to build small scenes and read pixels back.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include "engine/core/EngineTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Engine::Testing {

// The program's headless surface at the given size; null (with the reason printed) when this
// machine cannot make one.
HeadlessSurface* SharedSurface(int width, int height);
// Closes it (the next SharedSurface opens a new one) and puts the screen back to its default size, so
// later tests run as if nothing were drawn.
void CloseSharedSurface();

class RenderTest : public ::testing::Test {
public:
    static constexpr int Width = 64;
    static constexpr int Height = 48;
    // The quality levels by index: the tests start at High.
    static constexpr int LowQualityLevel = 0;
    static constexpr int MediumQualityLevel = 1;
    static constexpr int HighQualityLevel = 2;
    static constexpr int UltraQualityLevel = 3;

    // Each suite shares one surface; it is closed after the suite so other suites see no surface.
    static void TearDownTestSuite() { CloseSharedSurface(); }

protected:
    void SetUp() override;
    void TearDown() override;

    // A camera at `position` looking at `target`, clearing to `background`.
    Camera* MakeCamera(const Vector3& position, const Vector3& target,
                       const Color& background = Color::black());
    // A cube (or other primitive) with a material of `shaderName` coloured `color`.
    GameObject* MakePrimitive(PrimitiveType type, const Vector3& position, const Color& color,
                              const std::string& shaderName = "Engine/Unlit");
    // A directional light shining along `direction`.
    GameObject* MakeSun(const Vector3& direction, const Color& color = Color::white(),
                        float intensity = 1.0f);

    // Renders one frame and reads the screen (or the render texture) back.
    void RenderFrame() { world->Step(); }
    Color32 ScreenPixel(int x, int y);
    Color32 TexturePixel(RenderTexture& texture, int x, int y);

    HeadlessSurface* surface = nullptr;
    std::unique_ptr<TestWorld> world;
};

// One pixel of the screen's last frame (x from the left, y from the bottom).
Color32 ReadScreenPixel(int x, int y);

// Channels within `tolerance` of each other (alpha ignored).
::testing::AssertionResult Near(const Color32& actual, const Color32& expected, int tolerance = 8);

} // namespace Engine::Testing
