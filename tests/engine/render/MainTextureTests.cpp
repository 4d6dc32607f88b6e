// Lit and car-paint surfaces read their main texture only when it is more than plain white: a
// texture set on the material or through a property block still colours them, and leaving it out
// or setting plain white gives the same picture.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/Light.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderSettings.h"

#include <vector>

namespace Engine::Testing {
namespace {

enum class Source { None, White, Material, Block };

class MainTexture : public RenderTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The middle pixel of a wall of the shader, lit from the front, with its main texture from `source`.
    Color32 Wall(Source source) {
        world.reset();
        world = std::make_unique<TestWorld>();
        RenderSettings::SetAmbientLight({0.3f, 0.3f, 0.3f, 1});
        MakeCamera({0, 0, -3}, {0, 0, 0});
        MakeSun({0.2f, -0.3f, 1});
        GameObject* wall = MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, {0.8f, 0.8f, 0.8f, 1}, GetParam());
        wall->transform()->SetLocalScale({3, 3, 1});
        MeshRenderer* renderer = wall->GetComponent<MeshRenderer>();
        auto red = std::make_shared<Texture2D>(2, 2, TextureFormat::RGBA32, false);
        red->SetPixels32(std::vector<Color32>(4, Color32{255, 0, 0, 255}));
        red->Apply(false);
        switch (source) {
        case Source::None:
            break;
        case Source::White:
            renderer->sharedMaterial()->SetTexture("_MainTex", Texture2D::whiteTexture());
            break;
        case Source::Material:
            renderer->sharedMaterial()->SetTexture("_MainTex", red);
            break;
        case Source::Block: {
            MaterialPropertyBlock block;
            block.SetTexture("_MainTex", red);
            renderer->SetPropertyBlock(block);
            break;
        }
        }
        RenderFrame();
        return ScreenPixel(Width / 2, Height / 2);
    }
};

TEST_P(MainTexture, ColoursTheSurfaceOnlyWhenItHoldsMoreThanWhite) {
    const Color32 plain = Wall(Source::None);
    ASSERT_GT(plain.g, 60) << "the wall is lit";
    const Color32 white = Wall(Source::White);
    EXPECT_EQ(white.r, plain.r);
    EXPECT_EQ(white.g, plain.g);
    EXPECT_EQ(white.b, plain.b);
    for (Source red : {Source::Material, Source::Block}) {
        const Color32 c = Wall(red);
        EXPECT_GT(c.r, plain.g / 2) << "red passes";
        EXPECT_LT(c.g, plain.g / 2) << "green is taken out by the texture";
        EXPECT_LT(c.b, plain.b / 2) << "blue is taken out by the texture";
    }
}

INSTANTIATE_TEST_SUITE_P(LitShaders, MainTexture, ::testing::Values("Engine/Lit", "Engine/CarPaint"));

} // namespace
} // namespace Engine::Testing
