// Labels in Arabic and Japanese drawn headless and read back, before and after a language switch.
#include "LabelTestSupport.h"

#include "engine/io/Files.h"
#include "engine/math/Color32.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/JsonParser.h"
#include "framework/kernel/services/ICoreServiceBase.h"
#include "framework/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

// The surface, the screen size and the pixel index in Lit all rest on these two numbers, so they
// must change together.
constexpr int kWidth = 400;
constexpr int kHeight = 200;

class LabelPixels : public LabelTest {
public:
    // One surface serves the whole suite. A failure to open it is only printed here; the check in
    // SetUp then fails each test with the reason already on the error stream.
    static void SetUpTestSuite() {
        std::string error;
        surface = Engine::HeadlessSurface::Open(kWidth, kHeight, error);
        if (!surface) std::fprintf(stderr, "no headless rendering: %s\n", error.c_str());
    }
    static void TearDownTestSuite() { surface.reset(); }

protected:
    void SetUp() override {
        ASSERT_NE(surface, nullptr) << "headless rendering (EGL on Mesa) is needed for this test";
        surface->Resize(kWidth, kHeight);
        LabelTest::SetUp();
        // Set after the base fixture's SetUp, so the labels are laid out for the same 400 by 200
        // that Frame reads back.
        Engine::Screen::SetSize(kWidth, kHeight);
    }
    // The frame's pixels, bottom row first.
    std::vector<Engine::Color32> Frame() {
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        // With no render texture active, ReadPixels takes the screen's own pixels.
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0,
                            0);
        return readBack.GetPixels32();
    }
    // Lit pixels in the rows of one half of the screen (0: bottom, 1: top).
    static int Lit(const std::vector<Engine::Color32>& frame, int half) {
        int lit = 0;
        // Half 0 covers rows 0 to 99 and half 1 rows 100 to 199. Only green is compared, so light
        // text counts while a dark background doesn't.
        for (int y = half * kHeight / 2; y < (half + 1) * kHeight / 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (frame[static_cast<size_t>(y * kWidth + x)].g > 100) ++lit;
        return lit;
    }
    Label* Place(const char* name, float y) {
        // A box 80 high centred 50 above the middle covers rows 110 to 190, so a label placed at
        // 50 or -50 stays inside its own half and can't add to the other's count.
        Label* label = MakeLabel(360, 80, 40, CjkFont(), name);
        label->rectTransform()->SetAnchoredPosition({0, y});
        label->SetAlignment(Engine::TextAnchor::MiddleCenter);
        return label;
    }

    static inline std::unique_ptr<Engine::HeadlessSurface> surface;
};

TEST_F(LabelPixels, ArabicAndJapaneseLabelsDrawGlyphsAndRedrawOnALanguageSwitch) {
    // The designer's font has the ideographs; Arabic falls back to the default font, which has it.
    Localization::FontUtility::SetDefaultFont(LatinFont());
    localization->Translate("Arabic", "title", "\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645");
    localization->Translate("Arabic", "subtitle", "\u0627\u0628\u062F\u0623");
    localization->Translate("Japanese", "title", "\u3053\u3093\u306B\u3061\u306F");
    localization->Translate("Japanese", "subtitle", "\u958B\u59CB");
    // Chosen before the labels get their keys, so the first text they show is already Arabic.
    localization->SetActiveLanguage("Arabic");
    Label* top = Place("Top", 50);
    Label* bottom = Place("Bottom", -50);
    top->SetText("title");
    bottom->SetText("subtitle");
    Step(2);
    const std::vector<Engine::Color32> arabic = Frame();
    EXPECT_GT(Lit(arabic, 1), 50) << top->text();
    EXPECT_GT(Lit(arabic, 0), 50) << bottom->text();
    // The label swapped its font by itself; Place gave it the CJK one.
    EXPECT_EQ(top->font(), LatinFont());

    localization->SetActiveLanguage("Japanese");
    Step(2);
    const std::vector<Engine::Color32> japanese = Frame();
    EXPECT_GT(Lit(japanese, 1), 50) << top->text();
    EXPECT_GT(Lit(japanese, 0), 50) << bottom->text();
    // The replacement isn't permanent: once the language can be drawn with the designer's font,
    // that font comes back.
    EXPECT_EQ(top->font(), CjkFont());
    // The counts alone would also pass if the Arabic glyphs were still on the screen, so the
    // frames themselves are compared.
    EXPECT_NE(arabic, japanese);
}

TEST_F(LabelPixels, ThePackagedTranslationsDrawInArabicAndJapaneseThroughTheLocalizationService) {
    // The real service over the packaged configuration and its translation tables.
    auto service = StartPackagedLocalization(std::filesystem::path(RACER_SOURCE_DIR) / "content/Core/config.json");
    ASSERT_TRUE(service);
    service->SetActiveLanguage("Arabic");
    // Checked before its name is read, as an unknown language might leave none active.
    ASSERT_NE(service->ActiveLanguage(), nullptr);
    ASSERT_EQ(service->ActiveLanguage()->Name(), "Arabic");

    Label* top = Place("Top", 50);
    Label* bottom = Place("Bottom", -50);
    top->SetText("core_cancel");
    bottom->SetText("core_yes");
    // Holds before any frame is drawn, so SetText translates at once. The label shows the visual
    // order, which is why the expected string goes through ApplyBiDi.
    EXPECT_EQ(top->text(), service->ApplyBiDi(service->GetString("core_cancel")));
    Step(2);
    const std::vector<Engine::Color32> arabic = Frame();
    EXPECT_GT(Lit(arabic, 1), 50) << top->text();
    EXPECT_GT(Lit(arabic, 0), 50) << bottom->text();
    EXPECT_TRUE(top->LabelController().UsingReplacementFont()); // the designer's font has no Arabic

    service->SetActiveLanguage("Japanese");
    // Nobody calls SetText again: the label looks its key up anew when the language changes.
    // Japanese needs no reordering, so the plain string is compared.
    EXPECT_EQ(top->text(), service->GetString("core_cancel"));
    Step(2);
    const std::vector<Engine::Color32> japanese = Frame();
    EXPECT_GT(Lit(japanese, 1), 50) << top->text();
    EXPECT_GT(Lit(japanese, 0), 50) << bottom->text();
    EXPECT_EQ(top->font(), CjkFont());
    EXPECT_NE(arabic, japanese);

    // The labels leave the service's observers before it stops.
    Engine::Object::DestroyImmediate(canvas->gameObject());
    // The canvas is gone after DestroyImmediate, so the fixture must not keep pointing at it.
    canvas = nullptr;
    // Taken out before it is stopped, so that no lookup can reach a stopped service. The
    // configuration it was started with goes last.
    CoreSeam::SetService<Localization::ILocalizationService>(nullptr);
    static_cast<ICoreServiceBase&>(*service).Deinitialize();
    CoreSeam::SetConfig(nullptr);
}

} // namespace
} // namespace Vantrel::UI::Testing
