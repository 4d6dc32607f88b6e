// Render textures, blits through material passes, image effects, the temporary pool and screenshots.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/BuiltinShaders.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Shader.h"
#include "engine/render/WorldRenderer.h"

#include <filesystem>
#include <fstream>

namespace Engine::Testing {
namespace {

// Pass 0 inverts the colour, pass 1 swaps red and blue, pass 2 keeps only green.
std::shared_ptr<Shader> ColourPasses() {
    // Built on the first call and then shared by the materials of all tests in this file, so the
    // passes are not set up again for each test.
    static const std::shared_ptr<Shader> shader = [] {
        ShaderDescription d;
        d.name = "Tests/ColourPasses";
        // The full-screen vertex stage supplies the v_uv that the fragment code below takes as its
        // input.
        const std::string vertex(BuiltinShaders::FullScreenVertex());
        const std::string head = "in vec2 v_uv;\nuniform sampler2D _MainTex;\n";
        // The order of these calls fixes the pass numbers that the blits and effects below use, so
        // a new pass belongs at the end. All three passes write an alpha of 1, which is why the
        // expected pixels have 255 there.
        d.passes.push_back(
            {"Invert", vertex,
             head + "void main() { vec4 c = texture(_MainTex, v_uv); fragColor = vec4(1.0 - c.rgb, 1.0); }"});
        d.passes.push_back(
            {"Swap", vertex, head + "void main() { fragColor = vec4(texture(_MainTex, v_uv).bgr, 1.0); }"});
        d.passes.push_back(
            {"Green", vertex,
             head + "void main() { fragColor = vec4(0.0, texture(_MainTex, v_uv).g, 0.0, 1.0); }"});
        return Shader::Create(d);
    }();
    return shader;
}

class RenderTargets : public RenderTest {
protected:
    // An orthographic camera filling a 32×32 texture with a red quad on blue.
    std::shared_ptr<RenderTexture> RenderRedQuadIntoTexture(int antiAliasing = 1) {
        auto texture = std::make_shared<RenderTexture>(32, 32, 24);
        // Set before the camera first draws into the texture, so that its first use already has
        // the wanted sample count.
        texture->SetAntiAliasing(antiAliasing);
        Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::blue());
        camera->SetOrthographic(true);
        // The size is half the height of the view, so 2 m span 32 pixels, or 16 pixels per metre.
        // The quad from -0.5 to 0.5 then covers pixels 8 to 24: pixel 9 is red and pixel 6 still
        // blue.
        camera->SetOrthographicSize(1.0f);
        camera->SetTargetTexture(texture);
        MakePrimitive(PrimitiveType::Quad, {0, 0, 0}, Color::red());
        RenderFrame();
        return texture;
    }
};

TEST_F(RenderTargets, OrthographicCameraDrawsIntoItsTexture) {
    auto texture = RenderRedQuadIntoTexture();
    EXPECT_TRUE(Near(TexturePixel(*texture, 16, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(TexturePixel(*texture, 1, 1), {0, 0, 255, 255}));
    // Half the view is 1 m: the 1 m quad covers the middle half of the texture.
    EXPECT_TRUE(Near(TexturePixel(*texture, 9, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(TexturePixel(*texture, 6, 16), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 0, 255})) << "the screen is left alone";
}

// The centre lies on the red quad and the corner on the blue background, so each case states what
// its pass makes of pure red and of pure blue.
struct BlitCase {
    int pass;
    Color32 centre;
    Color32 corner;
};

// RenderTargets already derives from the gtest Test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BlitPasses : public RenderTargets, public ::testing::WithParamInterface<BlitCase> {};

TEST_P(BlitPasses, ChangeTheReadBackPixelsAsThePassSays) {
    auto source = RenderRedQuadIntoTexture();
    // No depth buffer is asked for, as a full-screen blit does no depth sorting.
    RenderTexture destination(32, 32, 0);
    Material material(ColourPasses());
    Graphics::Blit(source.get(), &destination, &material, GetParam().pass);
    // A blit leaves its destination as the active target. This is checked before any pixel is read
    // back, so that the reading cannot influence it.
    EXPECT_EQ(RenderTexture::active(), &destination);
    EXPECT_TRUE(Near(TexturePixel(destination, 16, 16), GetParam().centre));
    EXPECT_TRUE(Near(TexturePixel(destination, 1, 1), GetParam().corner));
}

// Inverting turns red (255, 0, 0) into (0, 255, 255) and blue into (255, 255, 0). Swapping
// exchanges the two colours. Neither has any green, so the last pass gives black in both places.
INSTANTIATE_TEST_SUITE_P(, BlitPasses,
                         ::testing::Values(BlitCase{0, {0, 255, 255, 255}, {255, 255, 0, 255}},
                                           BlitCase{1, {0, 0, 255, 255}, {255, 0, 0, 255}},
                                           BlitCase{2, {0, 0, 0, 255}, {0, 0, 0, 255}}));

TEST_F(RenderTargets, BlitWithoutMaterialCopies) {
    auto source = RenderRedQuadIntoTexture();
    RenderTexture copy(32, 32, 0);
    Graphics::Blit(source.get(), &copy);
    EXPECT_TRUE(Near(TexturePixel(copy, 16, 16), {255, 0, 0, 255}));
}

TEST_F(RenderTargets, MultisampledTexturesResolveWhenRead) {
    // Both pixels read lie well away from the quad's edges, so all their samples agree and
    // resolving must give the pure colours, without any blending.
    auto texture = RenderRedQuadIntoTexture(4);
    EXPECT_TRUE(Near(TexturePixel(*texture, 16, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(TexturePixel(*texture, 1, 1), {0, 0, 255, 255}));
}

TEST_F(RenderTargets, LowPrecisionFormatsCanBeDrawnInto) {
    for (RenderTextureFormat format : {RenderTextureFormat::ARGB1555, RenderTextureFormat::RGB565,
                                       RenderTextureFormat::ARGB4444, RenderTextureFormat::ARGBHalf}) {
        RenderTexture texture(8, 8, 16, format);
        // Created explicitly, so that an unsupported format is reported here by its number and not
        // as a wrong pixel later.
        ASSERT_TRUE(texture.Create()) << static_cast<int>(format);
        RenderTexture source(8, 8, 0);
        Camera* camera = MakeCamera({0, 0, -5}, {0, 0, 0}, Color::green());
        // The texture lives on the stack, so the camera gets a shared pointer that owns nothing:
        // the aliasing constructor pairs an empty owner with the address. It will not delete the
        // texture, but it does not keep it alive either.
        camera->SetTargetTexture(std::shared_ptr<RenderTexture>(std::shared_ptr<RenderTexture>(), &texture));
        RenderFrame();
        // The tolerance is wider than elsewhere to leave room for the few bits per channel of the
        // packed formats.
        EXPECT_TRUE(Near(TexturePixel(texture, 4, 4), {0, 255, 0, 255}, 12)) << static_cast<int>(format);
        // The camera has to go before the texture does at the end of this round, since it holds a
        // pointer that does not own it. It would also be drawn again in the next round's frame.
        Object::DestroyImmediate(camera->gameObject());
    }
}

// Draws the camera's image through one pass of the colour shader.
class PassEffect final : public ImageEffect {
public:
    // Read on every call, so a test can choose the pass after adding the component and before the
    // next frame.
    int pass = 0;
    int calls = 0;
    // The source holds the camera's image or the result of the effect before it; what is written
    // to the destination is what the next effect, or the screen, receives.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        ++calls;
        Graphics::Blit(source, destination, &_material, pass);
    }

private:
    Material _material{ColourPasses()};
};

TEST_F(RenderTargets, ImageEffectsProcessTheCamerasImageInOrder) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    auto* swap = camera->gameObject()->AddComponent<PassEffect>();
    swap->pass = 1;
    RenderFrame();
    // One frame with one camera calls the effect exactly once.
    EXPECT_EQ(swap->calls, 1);
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 255, 255}));

    auto* invert = camera->gameObject()->AddComponent<PassEffect>();
    invert->pass = 0;
    RenderFrame();
    // Swapped to blue, then inverted to yellow.
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 0, 255}));

    // A disabled effect drops out of the chain and the next one gets the camera's image directly:
    // red inverted is cyan, where the chain of two gave yellow.
    swap->SetEnabled(false);
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 255, 255, 255}));
}

TEST_F(RenderTargets, ImageEffectsOfACameraWithARectDrawOnlyThere) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    // The rect is given in fractions of the screen, here the left half. Pixel (2, 2) is inside it
    // and (Width - 2, 2) outside.
    camera->SetRect({0, 0, 0.5f, 1});
    camera->gameObject()->AddComponent<PassEffect>()->pass = 1;
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(2, 2), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(ScreenPixel(Width - 2, 2), {0, 0, 0, 255}));
}

// Renders a second camera into a texture from inside the first camera's image effect, then passes
// the first camera's image on through one of the colour passes.
class MaskEffect final : public ImageEffect {
public:
    Camera* maskCamera = nullptr;
    // The other camera renders in the middle of this one's effects, before the source is used. The
    // blit then relies on source and destination being as they were, so a nested render that
    // disturbed them would spoil the outer image. Without a mask camera this is a plain swap of
    // red and blue.
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        if (maskCamera) maskCamera->Render();
        Graphics::Blit(source, destination, &_material, 1);
    }

private:
    Material _material{ColourPasses()};
};

TEST_F(RenderTargets, ACameraRenderedFromAnImageEffectLeavesTheOuterCameraIntact) {
    Camera* outer = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    auto mask = std::make_shared<RenderTexture>(16, 16, 16);
    Camera* inner = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::green());
    inner->SetTargetTexture(mask);
    // Disabled so that the frame itself does not draw it; its image then comes from the Render
    // call inside the outer camera's effect.
    inner->SetEnabled(false);
    inner->gameObject()->AddComponent<PassEffect>()->pass = 0; // the inner camera has effects of its own
    outer->gameObject()->AddComponent<MaskEffect>()->maskCamera = inner;
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 255, 255})) << "red, swapped to blue";
    EXPECT_TRUE(Near(TexturePixel(*mask, 8, 8), {255, 0, 255, 255})) << "green, inverted";
}

TEST_F(RenderTargets, ACameraRenderingItselfFromItsEffectStopsWithAnError) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    // The effect asks its own camera to render, which would call the effect again without end
    // unless the nested call is refused. The outer render must still finish, so the red background
    // arrives swapped to blue.
    camera->gameObject()->AddComponent<MaskEffect>()->maskCamera = camera;
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {0, 0, 255, 255}));
}

TEST_F(RenderTargets, RenderOnDemandDrawsADisabledCamera) {
    auto texture = std::make_shared<RenderTexture>(16, 16, 16);
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::green());
    camera->SetTargetTexture(texture);
    camera->SetEnabled(false);
    // The frame passes with the camera disabled; the explicit Render afterwards must draw in spite
    // of that.
    RenderFrame();
    camera->Render();
    EXPECT_TRUE(Near(TexturePixel(*texture, 8, 8), {0, 255, 0, 255}));
}

TEST_F(RenderTargets, TemporaryTexturesAreReusedAndDroppedWhenUnused) {
    // The pool is shared by the whole process, so sizes are compared with the starting size and
    // not with zero.
    const int before = RenderTexture::temporaryPoolSize();
    // The size, format and sample count are an unusual combination, so a texture left in the pool
    // by something else is unlikely to match and confuse the comparisons.
    auto a = RenderTexture::GetTemporary(250, 250, 16, RenderTextureFormat::ARGB1555,
                                         RenderTextureReadWrite::Default, 2);
    EXPECT_EQ(a->antiAliasing(), 2);
    auto b = RenderTexture::GetTemporary(250, 250, 16, RenderTextureFormat::ARGB1555,
                                         RenderTextureReadWrite::Default, 2);
    EXPECT_NE(a, b) << "a lent texture is not lent twice";
    RenderTexture::ReleaseTemporary(a);
    // Kept for comparing addresses only. The shared pointer is dropped next, and from then on the
    // pool holds the texture.
    RenderTexture* lent = a.get();
    a.reset();
    auto c = RenderTexture::GetTemporary(250, 250, 16, RenderTextureFormat::ARGB1555,
                                         RenderTextureReadWrite::Default, 2);
    EXPECT_EQ(c.get(), lent) << "a returned texture of the same kind comes back";
    auto other = RenderTexture::GetTemporary(64, 64);
    EXPECT_NE(other.get(), lent);
    RenderTexture::ReleaseTemporary(b);
    RenderTexture::ReleaseTemporary(c);
    RenderTexture::ReleaseTemporary(other);
    // The test's own handles are given up before the pool ages, so that nothing here keeps the
    // textures in use.
    b.reset();
    c.reset();
    other.reset();
    // Idle textures are dropped after the pool has advanced often enough without their being lent;
    // thirty steps are enough for that.
    for (int i = 0; i < 30; ++i)
        RenderTexture::AdvanceTemporaryPool();
    // At most, not equal: textures that were idle before the test may have been dropped during the
    // thirty steps as well.
    EXPECT_LE(RenderTexture::temporaryPoolSize(), before);
}

TEST_F(RenderTargets, ATemporaryTextureDroppedWithoutReleaseIsReclaimed) {
    // Clears out textures left idle earlier, so that the final comparison can ask for exactly the
    // same size.
    for (int i = 0; i < 30; ++i)
        RenderTexture::AdvanceTemporaryPool();
    const int before = RenderTexture::temporaryPoolSize();
    {
        auto lost = RenderTexture::GetTemporary(77, 77);
        // A texture on loan counts towards the pool size too. Its handle then goes out of scope
        // without ReleaseTemporary, and ageing alone has to bring the count back.
        EXPECT_EQ(RenderTexture::temporaryPoolSize(), before + 1);
    }
    for (int i = 0; i < 30; ++i)
        RenderTexture::AdvanceTemporaryPool();
    EXPECT_EQ(RenderTexture::temporaryPoolSize(), before);
}

TEST_F(RenderTargets, ScreenshotIsAPngOfTheFrame) {
    MakeCamera({0, 0, -3}, {0, 0, 0}, Color::green());
    MakePrimitive(PrimitiveType::Cube, {0, 0, 0}, Color::red());
    RenderFrame();
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's file.
    const auto file =
        std::filesystem::temp_directory_path() / ("racer-screenshot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(ScreenCapture::SaveScreenshot(file, error)) << error;
    std::ifstream in(file, std::ios::binary);
    // The parentheses around the first iterator keep the line from being parsed as the declaration
    // of a function.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // Removed before the checks that can end the test, so a failed decode leaves no file behind.
    std::filesystem::remove(file);
    // The starting size does not matter, as loading the PNG replaces it; the width and height
    // checked below come from the file.
    Texture2D image(1, 1);
    ASSERT_TRUE(image.LoadImage(bytes));
    EXPECT_EQ(image.width(), Width);
    EXPECT_EQ(image.height(), Height);
    EXPECT_TRUE(Near(Color32::FromColor(image.GetPixel(Width / 2, Height / 2)), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Color32::FromColor(image.GetPixel(0, 0)), {0, 255, 0, 255}));
}

TEST_F(RenderTargets, ScreenshotIntoAMissingFolderFailsWithAReason) {
    RenderFrame();
    std::string error;
    EXPECT_FALSE(ScreenCapture::SaveScreenshot("/nonexistent-folder/shot.png", error));
    // A failure has to be reported both ways: by the false result and by a message in the caller's
    // string.
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace Engine::Testing

namespace Engine::Testing {
namespace {

class CanvasPasses : public RenderTest {};

TEST_F(CanvasPasses, CameraPassesRunPerCameraBeforeItsEffectsAndOverlaysAfterAllCameras) {
    Camera* camera = MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    WorldRenderer& renderer = WorldRenderer::Current();
    std::vector<std::string> order;
    // The callbacks capture local variables by reference and run inside RenderFrame, so they must
    // be removed before those locals go. The number returned is the handle for RemovePass.
    const int cameraPass = renderer.AddCameraPass([&](Camera& c) {
        order.push_back("camera");
        EXPECT_EQ(&c, camera);
        // While a camera pass runs, that camera is the current one. An overlay belongs to no
        // camera and sees null.
        EXPECT_EQ(Camera::current(), camera);
    });
    const int overlay = renderer.AddOverlayPass([&] {
        order.push_back("overlay");
        EXPECT_EQ(Camera::current(), nullptr);
    });
    RenderFrame();
    EXPECT_EQ(order, (std::vector<std::string>{"camera", "overlay"}));

    // Removed passes run no more.
    renderer.RemovePass(overlay);
    renderer.RemovePass(cameraPass);
    RenderFrame();
    // The list still has the two entries of the first frame, so the second frame added none.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(CanvasPasses, AnOverlayDrawsOntoTheScreenAfterTheCameras) {
    MakeCamera({0, 0, -3}, {0, 0, 0}, Color::red());
    auto white = Texture2D::whiteTexture();
    // A null destination means the screen. The white fills all of it, so red at the centre would
    // mean that the camera had drawn after the overlay.
    WorldRenderer::Current().AddOverlayPass([&] { Graphics::Blit(white.get(), nullptr); });
    RenderFrame();
    EXPECT_TRUE(Near(ScreenPixel(Width / 2, Height / 2), {255, 255, 255, 255}));
}

} // namespace
} // namespace Engine::Testing
