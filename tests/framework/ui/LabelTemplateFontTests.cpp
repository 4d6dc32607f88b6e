// Labels of a window template name their font resource: the packaged CJK font draws Japanese, and a
// font that is not packaged is logged with its path and replaced by the default font.
#include "LabelTestSupport.h"

#include "engine/core/LogCapture.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

// Both the shared surface and the screen get this size, and Lit uses it to find its rows.
constexpr int kWidth = 400;
constexpr int kHeight = 200;

// A template of two labels: the top half names `topFont`, the bottom half `bottomFont`.
Engine::Prefab Template(const std::string& topFont, const std::string& topText, const std::string& bottomFont,
                        const std::string& bottomText) {
    // The anchors run from one height to the other with no extra size, so each label fills its
    // share of the parent exactly: 0.5 to 1 is rows 100 to 199 of a 200 high screen.
    auto label = [](const char* name, float from, float to, const std::string& font,
                    const std::string& text) {
        // nlohmann::json turns a list into an object when every element is a pair that starts with
        // a string, and into an array otherwise. The brace depth therefore matters: the components
        // form an array because each of them is already an object.
        return nlohmann::json{{"name", name},
                              {"components",
                               {{{"type", "Engine.RectTransform"},
                                 {"fields",
                                  {{"_anchorMin", {{"x", 0}, {"y", from}}},
                                   {"_anchorMax", {{"x", 1}, {"y", to}}},
                                   {"_sizeDelta", {{"x", 0}, {"y", 0}}}}}},
                                {{"type", "Vantrel.UI.Label"},
                                 {"fields",
                                  {{"_font", {{"resource", font}}},
                                   {"_text", text},
                                   {"_fontSize", 40},
                                   {"defaultFontSize", 40}}}}}}};
    };
    // The root is stretched over its whole parent, since the anchors of the two labels are
    // fractions of the root and not of the screen.
    nlohmann::json root{
        {"name", "Labels"},
        {"components",
         {{{"type", "Engine.RectTransform"},
           {"fields",
            {{"_anchorMin", {{"x", 0}, {"y", 0}}},
             {"_anchorMax", {{"x", 1}, {"y", 1}}},
             {"_sizeDelta", {{"x", 0}, {"y", 0}}}}}}}},
        {"children",
         {label("Top", 0.5f, 1.0f, topFont, topText), label("Bottom", 0.0f, 0.5f, bottomFont, bottomText)}}};
    return Engine::Prefab("UI/TestLabels", std::move(root));
}

class TemplateFonts : public LabelTest {
public:
    // The surface is shared between tests, so it is closed once after the last one and not in each
    // TearDown.
    static void TearDownTestSuite() { Engine::Testing::CloseSharedSurface(); }

protected:
    void SetUp() override {
        // Asked for before the base fixture is set up; without a surface the test ends here with a
        // clear message.
        ASSERT_NE(Engine::Testing::SharedSurface(kWidth, kHeight), nullptr)
            << "headless rendering (EGL on Mesa) is needed for this test";
        LabelTest::SetUp();
        Engine::Screen::SetSize(kWidth, kHeight);
    }
    Label* Instantiate(const Engine::Prefab& prefab, const char* name) {
        // The call is qualified because this member has the same name and would hide the engine's
        // function. A failed load or an unknown child name gives null, which the tests check
        // before they use the label.
        Engine::GameObject* labels = Engine::Instantiate(prefab, canvas->transform());
        if (!labels) return nullptr;
        Engine::Transform* child = labels->transform()->Find(name);
        return child ? child->gameObject()->GetComponent<Label>() : nullptr;
    }
    // Lit pixels in the rows of one half of the screen (0: bottom, 1: top).
    static int Lit(int half) {
        // Each call reads the screen again, so two counts belong to the same picture only if no
        // frame is stepped between them.
        Engine::Texture2D readBack(kWidth, kHeight, Engine::TextureFormat::RGBA32, false);
        Engine::RenderTexture::SetActive(nullptr);
        readBack.ReadPixels(Engine::Rect{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)}, 0,
                            0);
        const std::vector<Engine::Color32> frame = readBack.GetPixels32();
        int lit = 0;
        // Half 0 starts at row 0 and half 1 at row 100, as the pixels come bottom row first.
        for (int y = half * kHeight / 2; y < (half + 1) * kHeight / 2; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (frame[static_cast<size_t>(y * kWidth + x)].g > 100) ++lit;
        return lit;
    }
};

TEST_F(TemplateFonts, ALabelNamingThePackagedCjkFontDrawsJapanese) {
    Label* japanese = Instantiate(
        Template("fonts/NotoSansCJK-Regular", "\u3053\u3093\u306B\u3061\u306F", "fonts/DejaVuSans", "Hello"),
        "Top");
    ASSERT_NE(japanese, nullptr);
    ASSERT_NE(japanese->font(), nullptr);
    // A font's name is the last part of its resource path, without the folder.
    EXPECT_EQ(japanese->font()->name(), "NotoSansCJK-Regular");
    // Checked apart from the drawing, so a font without the character fails here and not as a
    // puzzling pixel count.
    EXPECT_TRUE(japanese->font()->HasCharacter(U'\u3053'));
    // The text goes through the label's own setter (and the localization); the font is the template's.
    japanese->SetText("\u3053\u3093\u306B\u3061\u306F");
    Step(5);
    EXPECT_GT(Lit(0) + Lit(1), 200) << "the ideographs draw with glyphs";
}

TEST_F(TemplateFonts, AMissingFontIsLoggedWithItsPathAndTheDefaultFontDraws) {
    // Capturing has to begin before the template is instantiated, as the warning is logged while
    // the label loads its font.
    Engine::Testing::LogCapture log;
    Label* missing =
        Instantiate(Template("fonts/DejaVuSans", "Hello", "fonts/NoSuchFont", "Hello"), "Bottom");
    ASSERT_NE(missing, nullptr);
    const std::vector<std::string> warnings = log.Warnings();
    // Looks for the path anywhere in any of the warnings, so their wording and other messages
    // don't matter.
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("fonts/NoSuchFont") != std::string::npos;
    })) << "the warning names the missing font's path";
    // A missing resource must not leave the label without a font, and the next line would
    // dereference it.
    ASSERT_NE(missing->font(), nullptr);
    EXPECT_EQ(missing->font()->name(), "DejaVuSans") << "the default font";
}

} // namespace
} // namespace Vantrel::UI::Testing
