// The toast drawn headless and read back: the text of "OK" in English, Arabic and Japanese, through the
// real localization service over the packaged translations, lights pixels of its own in each language.
#include "framework/ui/LabelTestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/services/ICoreServiceBase.h"
#include "framework/localization/LocalizationService.h"
#include "game/menus/GenericTip.h"
#include "game/race/hud/AlphaTip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace Vantrel;

// The surface, the screen size and the texture read back share these two values; a frame is
// therefore 640 * 360 = 230400 pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

class ToastPixels : public UI::Testing::LabelTest {
public:
    // The surface is opened once for the suite. A failure shows up as a null pointer, which SetUp
    // tests for before it touches the surface.
    static void SetUpTestSuite() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
    }
    static void TearDownTestSuite() { surface.reset(); }

protected:
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
        surface->Resize(kWidth, kHeight);
        LabelTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
        // The loaders are registered before the test body loads its prefab.
        Engine::SceneFile::RegisterLoaders();
    }
    // With no render texture active, ReadPixels takes its pixels from the surface itself. The
    // result holds one colour per pixel of the full frame.
    std::vector<Engine::Color32> Frame() {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0,
                            0);
        return readBack.GetPixels32();
    }
    // The toast's light letters.
    static std::vector<bool> Letters(const std::vector<Engine::Color32>& frame) {
        // One flag per pixel, in the frame's order, so masks of two frames have equal length and
        // can be compared directly.
        std::vector<bool> lit(frame.size());
        // Each of the three channels must exceed 150: a grey of 151 counts, while a strong yellow
        // of 255, 255, 150 does not.
        for (std::size_t i = 0; i < frame.size(); ++i)
            lit[i] = frame[i].r > 150 && frame[i].g > 150 && frame[i].b > 150;
        return lit;
    }
    static int Count(const std::vector<bool>& lit) {
        return static_cast<int>(std::count(lit.begin(), lit.end(), true));
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
};

TEST_F(ToastPixels, TheOkToastDrawsItsOwnGlyphsInEachLanguage) {
    auto service = StartPackagedLocalization(std::filesystem::path(Engine::Resources::ContentRoot()) / "Core/config.json");
    ASSERT_TRUE(service);

    auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/GenericTip");
    ASSERT_TRUE(prefab);
    Engine::GameObject* root = Engine::Instantiate(*prefab, canvas->transform());
    auto* toast = root->GetComponent<Game::GenericTip>();
    ASSERT_NE(toast, nullptr);
    // Show is static and takes no toast, so this makes sure that the instance it works with is the
    // one examined below.
    ASSERT_EQ(Game::GenericTip::Instance(), toast);

    std::vector<std::vector<bool>> letters;
    for (const char* language : {"English", "Arabic", "Japanese"}) {
        // The language is switched before Show, so the toast is filled anew for each round.
        service->SetActiveLanguage(language);
        Game::GenericTip::Show("OK", 2.0f);
        // The frames give the toast time to appear and be drawn; the next check fails if it is
        // hidden when the frame is read.
        Step(30);
        ASSERT_TRUE(toast->tip->gameObject()->activeInHierarchy()) << language;
        // The expected text goes through ApplyBiDi as well, because the label holds Arabic in
        // display order and not as it is stored.
        EXPECT_EQ(toast->tip->Text(), service->ApplyBiDi(service->GetString("OK"))) << language;
        letters.push_back(Letters(Frame()));
        EXPECT_GT(Count(letters.back()), 30) << language << ": " << toast->tip->Text();
    }
    // One differing pixel is enough here; the count above already ensures that neither side is
    // blank.
    EXPECT_NE(letters[0], letters[1]) << "English and Arabic";
    EXPECT_NE(letters[0], letters[2]) << "English and Japanese";
    EXPECT_NE(letters[1], letters[2]) << "Arabic and Japanese";

    // The canvas goes first, so the toast and its labels are destroyed while the service is still
    // registered. Then the service is unregistered before it is shut down, and the configuration
    // is dropped last.
    Engine::Object::DestroyImmediate(canvas->gameObject());
    // Cleared so that the fixture is not left with a pointer to the destroyed canvas.
    canvas = nullptr;
    CoreSeam::SetService<Localization::ILocalizationService>(nullptr);
    static_cast<ICoreServiceBase&>(*service).Deinitialize();
    CoreSeam::SetConfig(nullptr);
}

} // namespace
