// The captured backdrop drawn headless and read back: a picture of the screen (UI included) or of the
// race camera's view, blurred on a downsampled copy, at the quality's texture scale; every texture it
// borrows goes back to the pool exactly once, however it is enabled, disabled or destroyed.
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/device/Device.h"
#include "engine/io/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryPoolCounts.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UITestSupport.h"
#include "game/core/helpers/EffectsManager.h"
#include "game/core/storage/PlayerPrefsStorageProvider.h"
#include "game/core/storage/Storage.h"
#include "game/menus/CapturedImage.h"
#include "game/race/camera/CameraController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Engine::Color32;
using Game::CapturedImage;

// Gives each test a 200 by 100 screen, a canvas and a game storage of its own, with helpers to
// make a backdrop or a race camera and to measure a picture. Pool loans are compared as
// differences between two readings, so loans made before the first reading do not matter.
class CapturedBackdrop : public Engine::Testing::UIRenderTest {
protected:
    void SetUp() override {
        screenWidth = 200;
        screenHeight = 100;
        UIRenderTest::SetUp();
        // The quality level lives in the game storage: a fresh one per test.
        folder = std::filesystem::temp_directory_path() /
                 ("racer-captured-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The process id and the test name keep tests that run side by side apart. Anything left
        // under the same name is removed, so no old quality level is read.
        std::filesystem::remove_all(folder);
        // Creates parent folders too, which the parameterised tests need: their names contain a
        // slash, as in ".../High", and so give a nested path.
        std::filesystem::create_directories(folder);
        store = std::make_unique<Engine::PreferenceStore>(folder / "preferences.db");
        Tamsol::Storage::Storage::Settings settings;
        // The provider works on `store`, so the store has to live until the storage is reset in
        // `TearDown`.
        settings.provider = std::make_shared<Tamsol::Storage::PlayerPrefsStorageProvider>(*store);
        Tamsol::Storage::Storage::Init(std::move(settings));
        // A fixed memory size keeps whatever depends on the device the same on every machine that
        // runs the tests.
        Engine::Device::SetSystemMemorySize(4000);
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // Takes things down from the top: the scene goes while the storage still works, then the
        // storage, then the store beneath it, and last the folder that holds the store's file.
        UIRenderTest::TearDown();
        Engine::QualitySettings::ResetToDefaults();
        Tamsol::Storage::Storage::Reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }

    // A captured image over the whole canvas, made inactive so that a test enables it when it likes.
    CapturedImage* MakeBackdrop(CapturedImage::Type type) {
        Engine::RectTransform* rect = MakeRect("Backdrop", canvas->transform(), {0, 0});
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        // Off before the component is added, because enabling is what starts a capture: the type
        // has to be set by then.
        rect->gameObject()->SetActive(false);
        auto* captured = rect->gameObject()->AddComponent<CapturedImage>();
        captured->type = type;
        return captured;
    }

    // The race camera: a controller with its gameplay camera, which clears to `background`.
    Engine::Camera* MakeRaceCamera(const Engine::Color& background) {
        Engine::GameObject* rig = Engine::GameObject::Create("RaceCamera");
        // Off until `gameCamera` is assigned, so the controller does not wake up without its
        // camera.
        rig->SetActive(false);
        auto* controller = rig->AddComponent<Game::CameraController>();
        Engine::GameObject* view = Engine::GameObject::Create("GameplayCamera");
        view->transform()->SetParent(rig->transform(), false);
        Engine::Camera* camera = view->AddComponent<Engine::Camera>();
        // Clearing to one colour makes that colour the whole view, so a single pixel is enough to
        // tell whether this camera was rendered.
        camera->SetClearFlags(Engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(background);
        controller->gameCamera = camera;
        rig->SetActive(true);
        return camera;
    }

    // Reads a render texture back by making it the active one for the read, then restores the one
    // before it so that later drawing keeps its target. The pixel at (x, y) is at y * width + x in
    // the result.
    static std::vector<Color32> Pixels(Engine::RenderTexture& texture) {
        Engine::Texture2D readBack(texture.width(), texture.height(), Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture* previous = Engine::RenderTexture::active();
        Engine::RenderTexture::SetActive(&texture);
        readBack.ReadPixels(
            Engine::Rect{0, 0, static_cast<float>(texture.width()), static_cast<float>(texture.height())}, 0,
            0, false);
        Engine::RenderTexture::SetActive(previous);
        return readBack.GetPixels32();
    }

    // Pixels of the picture's middle row that are neither the panel's red nor the black around it: the
    // width of the blurred edges.
    static int EdgeSpread(Engine::RenderTexture& texture) {
        const std::vector<Color32> pixels = Pixels(texture);
        // The middle row crosses both the left and the right edge of the centred panel, so the
        // result is the sum of two edges.
        const int y = texture.height() / 2;
        int spread = 0;
        for (int x = 0; x < texture.width(); ++x) {
            const int r = pixels[static_cast<std::size_t>(y * texture.width() + x)].r;
            // Both ends are excluded. A row with reds 0, 60, 200, 255, 255, 200, 60, 0 gives 4:
            // two blended pixels on each side.
            if (r > 25 && r < 230) ++spread;
        }
        return spread;
    }

    // Takes a Ui picture of the red panel and gives its edge spread.
    int SpreadWith(CapturedImage& captured, float blurSize, int iterations) {
        // A picture is taken only on enabling, so the image is switched off, given its new
        // settings and switched on again. This gives back the picture it held before.
        captured.gameObject()->SetActive(false);
        captured.blurSize = blurSize;
        captured.blurIterations = iterations;
        captured.gameObject()->SetActive(true);
        Step(2);
        EXPECT_NE(captured.RenderTexture(), nullptr);
        // An `ASSERT` cannot be used in a function that returns a value. The failure is recorded
        // above, and -1 avoids reading through a null picture.
        if (!captured.RenderTexture()) return -1;
        return EdgeSpread(*captured.RenderTexture());
    }

    std::filesystem::path folder;
    // Held by pointer so that `TearDown` can close the store before its folder is removed.
    std::unique_ptr<Engine::PreferenceStore> store;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(CapturedBackdrop, EnablingAndDisablingGivesEveryTextureBackOnce) {
    MakeImage("Panel", canvas->transform(), {60, 40}, Engine::Color{1, 0, 0, 1});
    CapturedImage* captured = MakeBackdrop(CapturedImage::Type::Ui);
    Step();
    const Engine::TemporaryPoolCounts before = Engine::TemporaryPoolCounts::Now();
    for (int i = 0; i < 10; ++i) {
        captured->gameObject()->SetActive(true);
        // Rounds 0, 3, 6 and 9 are cancelled before any frame ends. Of the others, 2, 4 and 8 run
        // for one frame, so they stop right after the picture is taken, while 1, 5 and 7 show it
        // for longer.
        if (i % 3 == 0) {
            // Disabled before the frame ended: the picture was never taken.
            captured->gameObject()->SetActive(false);
            // Runs past the end of the frame in which the picture would have been taken, so a
            // routine still alive after the disabling would show up in the counts.
            Step();
            continue;
        }
        Step(i % 2 == 0 ? 1 : 3);
        EXPECT_NE(captured->RenderTexture(), nullptr) << "round " << i;
        EXPECT_TRUE(captured->RawImage()->enabled());
        captured->gameObject()->SetActive(false);
        EXPECT_EQ(captured->RenderTexture(), nullptr);
        EXPECT_FALSE(captured->RawImage()->enabled());
        EXPECT_EQ(captured->RawImage()->texture(), nullptr);
        Step();
    }
    const Engine::TemporaryPoolCounts after = Engine::TemporaryPoolCounts::Now();
    // Without this the next check could pass with no loans at all, as 0 equals 0.
    EXPECT_GT(after.lent, before.lent);
    EXPECT_EQ(after.returned - before.returned, after.lent - before.lent) << "every loan came back";
    EXPECT_EQ(after.returnedUnlent, before.returnedUnlent) << "none came back twice";
    EXPECT_EQ(after.inUse, before.inUse) << "none is still held";
}

TEST_F(CapturedBackdrop, DestroyingItWhileRenderingOrShowingHoldsNone) {
    MakeImage("Panel", canvas->transform(), {60, 40}, Engine::Color{1, 0, 0, 1});
    const Engine::TemporaryPoolCounts before = Engine::TemporaryPoolCounts::Now();
    // Destroyed while its routine waits for the end of the frame.
    CapturedImage* waiting = MakeBackdrop(CapturedImage::Type::Ui);
    waiting->gameObject()->SetActive(true);
    // No step has run since it was enabled, so there is no picture yet. The two steps that follow
    // go past the point where it would have been taken.
    Engine::Object::Destroy(waiting->gameObject());
    Step(2);
    // Destroyed while it shows its picture.
    CapturedImage* showing = MakeBackdrop(CapturedImage::Type::Ui);
    showing->gameObject()->SetActive(true);
    Step(2);
    ASSERT_NE(showing->RenderTexture(), nullptr);
    // `showing` is dangling from here on, so the checks below use only the pool's counts.
    Engine::Object::DestroyImmediate(showing->gameObject());
    Step();
    const Engine::TemporaryPoolCounts after = Engine::TemporaryPoolCounts::Now();
    EXPECT_EQ(after.returned - before.returned, after.lent - before.lent);
    EXPECT_EQ(after.returnedUnlent, before.returnedUnlent);
    EXPECT_EQ(after.inUse, before.inUse);
}

TEST_F(CapturedBackdrop, AUiPictureShowsThatFramesScreenBlurredMoreWithALargerBlurSize) {
    MakeImage("Panel", canvas->transform(), {60, 40}, Engine::Color{1, 0, 0, 1});
    CapturedImage* captured = MakeBackdrop(CapturedImage::Type::Ui);
    captured->gameObject()->SetActive(true);
    Step();
    ASSERT_NE(captured->RenderTexture(), nullptr) << "taken at the end of the frame it was enabled in";
    // Valid only while the image stays enabled, as disabling gives the texture back. The pixels
    // are therefore copied out before `SpreadWith` switches it off.
    Engine::RenderTexture& picture = *captured->RenderTexture();
    EXPECT_EQ(picture.width(), 200);
    EXPECT_EQ(picture.height(), 100);
    EXPECT_EQ(captured->RawImage()->texture(), captured->RenderTexture());
    const std::vector<Color32> pixels = Pixels(picture);
    // Row 50, column 100: the middle of the panel, which covers x 70 to 130 and y 30 to 70.
    const Color32 centre = pixels[50 * 200 + 100];
    EXPECT_GT(centre.r, 200) << "the panel's red at its place";
    EXPECT_LT(centre.g, 40);
    const Color32 corner = pixels[5 * 200 + 5];
    EXPECT_LT(corner.r, 20) << "black away from it";

    // The same panel with three settings. The results are mostly compared with each other, so the
    // test does not depend on the exact shape of the blur.
    const int sharp = SpreadWith(*captured, 0.0f, 0);
    const int small = SpreadWith(*captured, 1.0f, 2);
    const int large = SpreadWith(*captured, 4.0f, 2);
    EXPECT_GE(small, 6) << "the square's edges spread over several pixels";
    EXPECT_GT(large, small) << "more with a larger blur size";
    EXPECT_LT(sharp, small);
}

TEST_F(CapturedBackdrop, NoIterationsGiveOnlyTheDownsampledCopyScaledUp) {
    MakeImage("Panel", canvas->transform(), {60, 40}, Engine::Color{1, 0, 0, 1});
    CapturedImage* captured = MakeBackdrop(CapturedImage::Type::Ui);
    // With no blur passes, only the copy down to half size and back up can soften the edges.
    captured->blurIterations = 0;
    const Engine::TemporaryPoolCounts before = Engine::TemporaryPoolCounts::Now();
    captured->gameObject()->SetActive(true);
    Step();
    ASSERT_NE(captured->RenderTexture(), nullptr);
    const Engine::TemporaryPoolCounts after = Engine::TemporaryPoolCounts::Now();
    EXPECT_EQ(after.lent - before.lent, 2) << "the picture and the one downsampled copy";
    const int spread = EdgeSpread(*captured->RenderTexture());
    EXPECT_GT(spread, 0) << "scaled up from half the size";
    // Both edges are counted together, so this allows about four blended pixels on each.
    EXPECT_LE(spread, 8) << "no Gaussian spread";
    const std::vector<Color32> pixels = Pixels(*captured->RenderTexture());
    EXPECT_GT(pixels[50 * 200 + 100].r, 200);
    // `SpreadWith` replaces the picture, which is why `spread` was measured before this call.
    EXPECT_LT(spread, SpreadWith(*captured, 3.0f, 2));
}

// A quality level and the picture size expected for it on the 200 by 100 screen: the full size for
// High, half of it each way for Low.
struct ScaleCase {
    const char* name;
    Game::Quality quality;
    int width, height;
};

// Adds the parameter to the ordinary fixture, so these tests get the same storage, canvas and
// helpers as the others.
class CapturedGameplay : public CapturedBackdrop, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CapturedGameplay, RendersTheRaceCameraOnceAtTheTextureScale) {
    const ScaleCase& c = GetParam();
    // Set before the image is enabled, since the picture's size is settled when it is taken. It
    // also needs the storage that `SetUp` has prepared.
    Game::EffectsManager::SetQualityLevel(c.quality);
    Engine::Camera* race = MakeRaceCamera(Engine::Color{0, 1, 0, 1});
    CapturedImage* captured = MakeBackdrop(CapturedImage::Type::Gameplay);
    captured->gameObject()->SetActive(true);
    // No step comes before this check, unlike for a Ui picture, which has to wait for the end of
    // the frame.
    ASSERT_NE(captured->RenderTexture(), nullptr) << "rendered as soon as it is enabled";
    EXPECT_EQ(captured->RenderTexture()->width(), c.width);
    EXPECT_EQ(captured->RenderTexture()->height(), c.height);
    Engine::Camera* capture = CapturedImage::CaptureCamera();
    ASSERT_NE(capture, nullptr);
    EXPECT_FALSE(capture->enabled()) << "it renders only on demand";
    EXPECT_EQ(capture->transform()->parent(), race->transform());
    // The target is let go after rendering, so the camera does not keep pointing at a texture that
    // will return to the pool.
    EXPECT_EQ(capture->targetTexture(), nullptr);
    // The middle pixel in either size: 50 * 200 + 100 = 10100 for High, 25 * 100 + 50 = 2550 for
    // Low.
    const Color32 seen =
        Pixels(*captured->RenderTexture())[static_cast<std::size_t>(c.height / 2 * c.width + c.width / 2)];
    EXPECT_GT(seen.g, 200) << "the race camera's view";
    EXPECT_LT(seen.r, 40);
    // Not rendered again: the view changes, the picture stays.
    race->SetBackgroundColor(Engine::Color{1, 0, 0, 1});
    Step(3);
    const Color32 later =
        Pixels(*captured->RenderTexture())[static_cast<std::size_t>(c.height / 2 * c.width + c.width / 2)];
    EXPECT_GT(later.g, 200);
    EXPECT_LT(later.r, 40);
}

// The empty first argument leaves the suite without a prefix, and the last one names each case
// after its `name`, so the tests end in "/High" and "/Low". GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, CapturedGameplay,
                         ::testing::Values(ScaleCase{"High", Game::Quality::High, 200, 100},
                                           ScaleCase{"Low", Game::Quality::Low, 100, 50}),
                         [](const ::testing::TestParamInfo<ScaleCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(CapturedBackdrop, AGameplayPictureWithoutARaceCameraShowsNothingAndSaysSoOnce) {
    Engine::Testing::LogCapture log;
    CapturedImage* captured = MakeBackdrop(CapturedImage::Type::Gameplay);
    const Engine::TemporaryPoolCounts before = Engine::TemporaryPoolCounts::Now();
    // Two rounds with one image: both must come out empty, yet the second must add no warning.
    for (int i = 0; i < 2; ++i) {
        captured->gameObject()->SetActive(true);
        Step();
        EXPECT_EQ(captured->RenderTexture(), nullptr);
        EXPECT_FALSE(captured->RawImage()->enabled());
        captured->gameObject()->SetActive(false);
    }
    EXPECT_EQ(log.Warnings().size(), 1u);
    const Engine::TemporaryPoolCounts after = Engine::TemporaryPoolCounts::Now();
    // No check that anything was lent, as in the enabling test: a capture that finds no camera may
    // well borrow nothing, and then both sides are 0.
    EXPECT_EQ(after.returned - before.returned, after.lent - before.lent);
    EXPECT_EQ(after.inUse, before.inUse);
}

} // namespace
