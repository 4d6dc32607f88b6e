// World-space text through real fonts: ghost names in Arabic and Chinese leave glyph pixels.
#include "engine/render/RenderTestSupport.h"

#include "engine/render/TextMesh.h"
#include "engine/ui/Font.h"

#include <filesystem>
#include <ostream>

namespace Engine::Testing {
namespace {

// One name to draw and the font to draw it with. The pointers refer to string literals, so nothing
// here is owned or freed.
struct NameCase {
    const char* label;
    const char* text;
    const char* fontFile; // empty for the default font
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const NameCase& value, std::ostream* out) {
    *out << value.label;
}

class GhostNames : public RenderTest, public ::testing::WithParamInterface<NameCase> {
protected:
    int LitPixels() {
        int lit = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                lit += ScreenPixel(x, y).r > 128;
        return lit;
    }
};

TEST_P(GhostNames, LeaveGlyphPixels) {
    std::shared_ptr<Font> font;
    // Tests the first character, so fontFile may be empty but must not be null.
    if (*GetParam().fontFile) {
        // The font belongs to the system and may not be installed; the case is then skipped, not
        // failed.
        if (!std::filesystem::exists(GetParam().fontFile)) GTEST_SKIP() << "no " << GetParam().fontFile;
        font = Font::CreateFromFile(GetParam().fontFile);
        ASSERT_TRUE(font);
    }
    MakeCamera({0, 0, -5}, {0, 0, 0});
    auto* label = GameObject::Create("GhostName")->AddComponent<TextMesh>();
    // Still null when the case names no file, which leaves the text on the default font.
    label->SetFont(font);
    label->SetText(GetParam().text);
    label->SetAnchor(TextAnchor::MiddleCenter);
    label->SetAlignment(TextAlignment::Center);
    label->SetCharacterSize(1.2f);
    label->SetColor(Color::white());
    RenderFrame();
    const int lit = LitPixels();
    EXPECT_GT(lit, 25) << "glyphs drawn";
    EXPECT_LT(lit, Width * Height / 2) << "not a filled block";
    // Without the text nothing is lit: the pixels above were the glyphs.
    label->SetText("");
    RenderFrame();
    EXPECT_EQ(LitPixels(), 0);
}

// The lambda makes the label the end of the test's name, so labels must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    , GhostNames,
    ::testing::Values(NameCase{"Arabic", "\u0633\u0627\u0626\u0642 \u0627\u0644\u0634\u0628\u062d", ""},
                      NameCase{"Chinese", "\u5e7d\u7075\u8f66\u624b", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"},
                      NameCase{"Latin", "Ghost 2", ""}),
    [](const auto& p) { return std::string(p.param.label); });

// Text in logical order: lam then alef become the one lam-alef ligature.
class ArabicLabel : public RenderTest {};

TEST_F(ArabicLabel, LettersJoinIntoTheirPresentationForms) {
    auto* label = GameObject::Create("GhostName")->AddComponent<TextMesh>();
    label->SetText("\u0644\u0627");
    Matrix4x4 m;
    Mesh* mesh = label->GetRenderMesh(m);
    ASSERT_TRUE(mesh);
    // A glyph is a quad of 4 vertices; two letters left unjoined would give 8.
    EXPECT_EQ(mesh->vertexCount(), 4) << "lam and alef join into one ligature glyph";
}

} // namespace
} // namespace Engine::Testing
