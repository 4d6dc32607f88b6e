// Right-to-left text: reordering to display order with Arabic joining, and the glyphs the default
// font then draws, read back from the generator in left-to-right order.
#include "engine/core/Utf16.h"
#include "engine/ui/Bidi.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

std::u32string Points(const std::string& s) {
    std::u32string out;
    for (char32_t c : CodePoints(s)) out.push_back(c);
    return out;
}

std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

TEST(BidiReordering, HebrewRunsRightToLeft) {
    // shalom: shin, lamed, vav, final mem.
    const std::u32string logical = U"\u05E9\u05DC\u05D5\u05DD";
    EXPECT_EQ(Points(Bidi::LogicalToVisual(Utf8(logical))), U"\u05DD\u05D5\u05DC\u05E9");
}

TEST(BidiReordering, ArabicJoinsIntoPresentationFormsAndReverses) {
    // "bab" (beh, alef, beh): initial beh + final alef, then an isolated beh.
    const std::u32string visual = Points(Bidi::LogicalToVisual(Utf8(U"\u0628\u0627\u0628")));
    EXPECT_EQ(visual, U"\uFE8F\uFE8E\uFE91");
    // lam + alef become one ligature.
    const std::u32string lamAlef = Points(Bidi::LogicalToVisual(Utf8(U"\u0644\u0627")));
    EXPECT_EQ(lamAlef, U"\uFEFB");
}

TEST(BidiReordering, LeftToRightTextAndNumbersKeepTheirOrderInsideRightToLeftText) {
    const std::u32string visual = Points(Bidi::LogicalToVisual(Utf8(U"\u05D0\u05D1 abc 123")));
    // The paragraph is right to left (its first strong letter is Hebrew): the Latin run with the
    // number after it keeps its own order and stands to the left of the Hebrew.
    EXPECT_EQ(visual, U"abc 123 \u05D1\u05D0");
}

TEST(BidiReordering, BracketsMirrorInRightToLeftRuns) {
    const std::u32string visual = Points(Bidi::LogicalToVisual(Utf8(U"\u05D0(\u05D1)")));
    EXPECT_EQ(visual, U"(\u05D1)\u05D0");
}

TEST(BidiReordering, EachLineTakesItsDirectionFromItsFirstStrongCharacter) {
    const std::string visual = Bidi::LogicalToVisual(Utf8(U"ab \u05D0\u05D1\n\u05D2\u05D3 cd"));
    EXPECT_EQ(Points(visual), U"ab \u05D1\u05D0\ncd \u05D3\u05D2");
    EXPECT_EQ(Bidi::LogicalToVisual("plain text\r\nstays"), "plain text\r\nstays");
}

TEST(BidiReordering, RightToLeftCharacters) {
    EXPECT_TRUE(Bidi::IsRightToLeft(U'\u05D0'));
    EXPECT_TRUE(Bidi::IsRightToLeft(U'\u0628'));
    EXPECT_FALSE(Bidi::IsRightToLeft(U'a'));
    EXPECT_FALSE(Bidi::IsRightToLeft(U'1'));
    EXPECT_TRUE(Bidi::HasRightToLeft(Utf8(U"abc \u05D0")));
    EXPECT_FALSE(Bidi::HasRightToLeft("abc 123"));
}

// Glyph indices of a text's drawn quads from left to right, as the font maps its characters.
class RightToLeftGlyphs : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::GetDefault();
        ASSERT_NE(font, nullptr);
        settings.font = font;
        settings.fontSize = 24;
        settings.generationExtents = {400, 100};
        settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    }
    // Characters of drawn quads, sorted by their left edge.
    std::u32string DrawnLeftToRight(const std::string& visual) {
        EXPECT_TRUE(generator.Populate(visual, settings));
        const std::u32string units = Points(visual);
        std::vector<std::pair<float, char32_t>> drawn;
        const auto& v = generator.verts();
        for (size_t i = 0; i < units.size(); ++i)
            if (v[i * 4].position != v[i * 4 + 2].position) drawn.emplace_back(v[i * 4].position.x, units[i]);
        std::sort(drawn.begin(), drawn.end());
        std::u32string out;
        for (const auto& d : drawn) out.push_back(d.second);
        return out;
    }
    std::shared_ptr<Font> font;
    TextGenerationSettings settings;
    TextGenerator generator;
};

TEST_F(RightToLeftGlyphs, ArabicDrawsItsJoinedFormsRightToLeft) {
    const std::u32string logical = U"\u0633\u0644\u0627\u0645"; // salam: seen, lam-alef, meem
    const std::string visual = Bidi::LogicalToVisual(Utf8(logical));
    const std::u32string drawn = DrawnLeftToRight(visual);
    // Leftmost is the last letter (meem, alone after the alef), rightmost the first (initial seen).
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn.front(), U'\uFEE1');
    EXPECT_EQ(drawn[1], U'\uFEFC'); // lam-alef, final form
    EXPECT_EQ(drawn.back(), U'\uFEB3');
    for (char32_t c : drawn) EXPECT_TRUE(font->HasCharacter(c));
}

TEST_F(RightToLeftGlyphs, HebrewDrawsItsLettersRightToLeft) {
    const std::u32string logical = U"\u05E9\u05DC\u05D5\u05DD";
    const std::u32string drawn = DrawnLeftToRight(Bidi::LogicalToVisual(Utf8(logical)));
    EXPECT_EQ(drawn, U"\u05DD\u05D5\u05DC\u05E9");
}

} // namespace
} // namespace Engine::Testing
