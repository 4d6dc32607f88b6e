// A camera's depth texture for its image effects: near and far objects read back apart, with and
// without multisampling; nothing is bound when the camera does not ask for depth.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPropertySheet.h"

namespace Engine::Testing {
namespace {

// Writes the eye distance of each pixel / 25 m into red.
std::shared_ptr<Shader> DepthView() {
    static const std::shared_ptr<Shader> shader = [] {
        ShaderDescription d;
        d.name = "Tests/DepthView";
        d.passes.push_back({"Depth", std::string(BuiltinShaders::FullScreenVertex()),
                            "in vec2 v_uv;\nuniform sampler2D _MainTex;\n"
                            "void main() { float z = texture(_CameraDepthTexture, v_uv).r;\n"
                            "  fragColor = vec4(LinearEyeDepth(z) / 25.0, 0.0, 0.0, 1.0); }"});
        return Shader::Create(d);
    }();
    return shader;
}

class DepthEffect final : public ImageEffect {
public:
    bool sawDepth = false;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        sawDepth = Shader::globals().FindTextureHandle(Shader::PropertyToID("_CameraDepthTexture")) &&
                   *Shader::globals().FindTextureHandle(Shader::PropertyToID("_CameraDepthTexture"));
        Graphics::Blit(source, destination, &_material, 0);
    }

private:
    Material _material{DepthView()};
};

class CameraDepth : public RenderTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        QualitySettings::ResetToDefaults();
        RenderTest::TearDown();
    }
    // A camera at the origin looking along +z: a quad 2 m away over the left half, a wall 20 m away.
    DepthEffect* Scene(DepthTextureMode mode) {
        QualitySettings::level(QualitySettings::GetQualityLevel()).antiAliasing = GetParam();
        Camera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
        camera->SetFarClipPlane(100.0f);
        camera->SetDepthTextureMode(mode);
        GameObject* wall = MakePrimitive(PrimitiveType::Quad, {0, 0, 20}, Color::white());
        wall->transform()->SetLocalScale({100, 100, 1});
        GameObject* near = MakePrimitive(PrimitiveType::Quad, {-1.0f, 0, 2}, Color::white());
        near->transform()->SetLocalScale({2, 4, 1});
        return camera->gameObject()->AddComponent<DepthEffect>();
    }
};

TEST_P(CameraDepth, NearAndFarObjectsReadBackDifferently) {
    DepthEffect* effect = Scene(DepthTextureMode::Depth);
    RenderFrame();
    EXPECT_TRUE(effect->sawDepth);
    // Left is the near quad (2 / 25 of full red), right the wall (20 / 25).
    const Color32 left = ScreenPixel(Width / 4, Height / 2);
    const Color32 right = ScreenPixel(3 * Width / 4, Height / 2);
    EXPECT_TRUE(Near(left, {20, 0, 0, 255}, 6)) << int(left.r);
    EXPECT_TRUE(Near(right, {204, 0, 0, 255}, 6)) << int(right.r);
}

TEST_P(CameraDepth, WithTheModeOffNothingIsBound) {
    DepthEffect* effect = Scene(DepthTextureMode::None);
    RenderFrame();
    EXPECT_FALSE(effect->sawDepth);
    EXPECT_EQ(ScreenPixel(Width / 4, Height / 2).r, ScreenPixel(3 * Width / 4, Height / 2).r);
}

INSTANTIATE_TEST_SUITE_P(, CameraDepth, ::testing::Values(1, 4), [](const auto& p) {
    return "Samples" + std::to_string(p.param);
});

} // namespace
} // namespace Engine::Testing
