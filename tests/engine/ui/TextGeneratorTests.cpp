// The text generator with the default font: wrapping, truncation, best fit, alignment, rich text,
// cursor positions and the four vertices every character gets.
#include "engine/core/Utf16.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Engine::Testing {
namespace {

// The box is 200 by 100 with its pivot in the middle, so laid out positions run from -100 to 100
// across and from -50 to 50 upwards. Tests change settings first and then call Populate; the
// getters describe the latest Populate.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::GetDefault();
        ASSERT_NE(font, nullptr) << "the default font (DejaVu Sans from fonts-dejavu-core) is needed";
        settings.font = font;
        settings.fontSize = 20;
        settings.generationExtents = {200, 100};
        settings.pivot = {0.5f, 0.5f};
    }
    // The horizontal extent of the drawn glyph quads.
    static void GlyphBox(const TextGenerator& g, float& minX, float& maxX, float& minY, float& maxY) {
        // Starting with the limits swapped lets the first drawn quad replace them. If nothing is
        // drawn they stay that way, and maxX - minX is then negative.
        minX = minY = 1e9f;
        maxX = maxY = -1e9f;
        const auto& v = g.verts();
        // Writing the bound as i + 3 keeps the unsigned arithmetic from wrapping when there are no
        // vertices.
        for (size_t i = 0; i + 3 < v.size(); i += 4) {
            // Vertices 0 and 2 are opposite corners, so equal positions mean a quad without area.
            // Counting those would stretch the box to places where nothing is drawn.
            if (v[i].position == v[i + 2].position) continue; // empty quad
            for (size_t k = 0; k < 4; ++k) {
                minX = std::min(minX, v[i + k].position.x);
                maxX = std::max(maxX, v[i + k].position.x);
                minY = std::min(minY, v[i + k].position.y);
                maxY = std::max(maxY, v[i + k].position.y);
            }
        }
    }
    std::shared_ptr<Font> font;
    TextGenerationSettings settings;
    TextGenerator generator;
};

TEST_F(TextLayout, EveryUtf16UnitGetsFourVerticesAndOneCharacterPlusTheEndCursor) {
    const std::string text = "a\xF0\x9F\x98\x80 b\n<b>c</b>"; // a, an emoji (two UTF-16 units), tags
    ASSERT_TRUE(generator.Populate(text, settings));
    // The text has 14 units: one for a, two for the emoji, three for the space, b and the newline,
    // and eight for the tagged c. That makes 56 vertices and 15 characters.
    const size_t units = Utf16Length(text);
    EXPECT_EQ(generator.verts().size(), units * 4);
    EXPECT_EQ(generator.characters().size(), units + 1);
    EXPECT_EQ(generator.lineCount(), 2);
    // Line starts count UTF-16 units, not bytes or visible letters. The second line starts at unit
    // 6, the first character of the opening tag, although that character draws nothing.
    EXPECT_EQ(generator.lines()[1].startCharIdx, static_cast<int>(Utf16Length("a\xF0\x9F\x98\x80 b\n")));
}

TEST_F(TextLayout, LongTextWrapsAtTheWidthAndStaysInside) {
    settings.generationExtents = {120, 400};
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    ASSERT_TRUE(generator.Populate(text, settings));
    EXPECT_GT(generator.lineCount(), 3);
    float minX, maxX, minY, maxY;
    GlyphBox(generator, minX, maxX, minY, maxY);
    // With the pivot in the middle a width of 120 reaches from -60 to 60. The extra pixel leaves
    // room for glyph edges that stick out a little.
    EXPECT_GE(minX, -60.0f - 1.0f);
    EXPECT_LE(maxX, 60.0f + 1.0f);
    // Lines break between words: each line after the first starts a word.
    for (int i = 1; i < generator.lineCount(); ++i) {
        const int start = generator.lines()[static_cast<size_t>(i)].startCharIdx;
        // The space at a break belongs to the line it ends, so the unit before a line start is a
        // space. Indexing the string with a unit index works because the text is plain ASCII,
        // where one byte is one unit.
        EXPECT_EQ(text[static_cast<size_t>(start - 1)], ' ') << "line " << i;
    }
}

TEST_F(TextLayout, WordLongerThanTheLineBreaksInsideIt) {
    // Without a space there is no word boundary to break at, so the generator has to split the
    // word itself to keep to 60 pixels.
    settings.generationExtents = {60, 400};
    ASSERT_TRUE(generator.Populate("abcdefghijklmnopqrstuvwxyz", settings));
    EXPECT_GT(generator.lineCount(), 2);
    float minX, maxX, minY, maxY;
    GlyphBox(generator, minX, maxX, minY, maxY);
    EXPECT_LE(maxX - minX, 62.0f);
}

TEST_F(TextLayout, OverflowKeepsOneLineAndTruncateDropsLinesBelowTheExtents) {
    settings.generationExtents = {60, 30};
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    ASSERT_TRUE(generator.Populate("one two three four", settings));
    EXPECT_EQ(generator.lineCount(), 1);
    // With Overflow the 60 pixel width neither wraps nor hides anything: the 18 characters count
    // as visible even where they lie outside the box.
    EXPECT_EQ(generator.characterCountVisible(), static_cast<int>(std::string("one two three four").size()));

    settings.horizontalOverflow = HorizontalWrapMode::Wrap;
    ASSERT_TRUE(generator.Populate("one two three four", settings));
    EXPECT_GT(generator.lineCount(), 1);
    // Only the first line (about 23 pixels high) fits in 30.
    EXPECT_EQ(generator.characterCountVisible(), generator.lines()[1].startCharIdx);
    float minX, maxX, minY, maxY;
    GlyphBox(generator, minX, maxX, minY, maxY);
    // A height of 30 around the middle ends at -15; a second line that was still drawn would reach
    // below that.
    EXPECT_GE(minY, -15.0f - 1.0f);
}

TEST_F(TextLayout, BestFitPicksTheLargestSizeThatFits) {
    settings.generationExtents = {150, 40};
    settings.resizeTextForBestFit = true;
    settings.resizeTextMinSize = 6;
    settings.resizeTextMaxSize = 60;
    ASSERT_TRUE(generator.Populate("Fit", settings));
    // Both texts go through the same generator, so the size has to be read before the next
    // Populate replaces it.
    const int shortText = generator.fontSizeUsedForBestFit();
    ASSERT_TRUE(generator.Populate("Fit this much longer sentence in", settings));
    const int longText = generator.fontSizeUsedForBestFit();
    EXPECT_GT(shortText, longText);
    EXPECT_GE(longText, 6);
    // What was chosen fits: nothing truncated, nothing outside.
    EXPECT_EQ(generator.characterCountVisible(), static_cast<int>(std::string("Fit this much longer sentence in").size()));
    float minX, maxX, minY, maxY;
    GlyphBox(generator, minX, maxX, minY, maxY);
    // The box is 150 by 40 around the middle, so it ends at 75 on the right and at -20 at the
    // bottom, with one pixel allowed on each.
    EXPECT_LE(maxX, 76.0f);
    EXPECT_GE(minY, -21.0f);
}

struct AlignCase {
    TextAnchor anchor;
    // This is a side rather than a distance: -1 for left, 0 for the middle and 1 for right. The
    // test turns it into a position once it knows how wide the text came out.
    float expectedCentreX; // of the glyphs, in a 200-wide box around the centre
};

class TextAlignment : public TextLayout, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, LinesSitLeftCentredOrRight) {
    settings.textAnchor = GetParam().anchor;
    ASSERT_TRUE(generator.Populate("MMMM", settings));
    float minX, maxX, minY, maxY;
    GlyphBox(generator, minX, maxX, minY, maxY);
    const float width = maxX - minX;
    // Text against an edge has its centre half its width away from that edge. If MMMM were 60
    // wide, the left case would expect -1 * (100 - 30) = -70 and the right case 70. The tolerance
    // of 3 covers the empty space beside the glyphs.
    EXPECT_NEAR((minX + maxX) / 2.0f, GetParam().expectedCentreX == 0.0f ? 0.0f
                                                                            : GetParam().expectedCentreX * (100.0f - width / 2.0f),
                3.0f);
}

INSTANTIATE_TEST_SUITE_P(, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, -1.0f}, AlignCase{TextAnchor::MiddleCenter, 0.0f},
                                           AlignCase{TextAnchor::LowerRight, 1.0f}));

TEST_F(TextLayout, RichTextTagsColourAndSizeTheirCharactersAndDrawNothing) {
    ASSERT_TRUE(generator.Populate("a<color=#ff0000>b</color><size=40>c</size>", settings));
    const auto& v = generator.verts();
    // Takes a UTF-16 unit index and gives the first of its four vertices. Tag characters count as
    // units too, so an index has to include the markup before it.
    const auto quad = [&](size_t unit) { return &v[unit * 4]; };
    // "a" white, "b" (unit 16) red; the tag units draw empty quads.
    EXPECT_EQ(quad(0)->color.r, 255);
    EXPECT_EQ(quad(0)->color.g, 255);
    EXPECT_EQ(quad(16)->color.r, 255);
    EXPECT_EQ(quad(16)->color.g, 0);
    // Unit 2 is the c of the word color inside the first tag. It keeps its four vertices, which is
    // what lets indices into the source text work, but they have no area.
    EXPECT_EQ(quad(2)[0].position, quad(2)[2].position);
    // Vertex 0 is at the top and vertex 2 at the bottom, and y points up, so the difference is the
    // height of the quad.
    const float small = quad(0)[0].position.y - quad(0)[2].position.y;
    // The length of everything before the c is its unit index: 1 + 15 + 1 + 8 + 9 = 34.
    const size_t c = std::string("a<color=#ff0000>b</color><size=40>").size();
    const float large = quad(c)[0].position.y - quad(c)[2].position.y;
    // Size 40 is twice the base size of 20, and a and c are about equally tall. Asking for 1.5
    // times leaves room for rounding to whole pixels.
    EXPECT_GT(large, small * 1.5f);
    // Without rich text the tags are shown as written.
    settings.richText = false;
    ASSERT_TRUE(generator.Populate("<b>", settings));
    // With rich text off, the opening bracket is an ordinary glyph, so its quad has an area.
    EXPECT_NE(generator.verts()[0].position, generator.verts()[2].position);
}

TEST_F(TextLayout, CursorPositionsAdvanceAlongALineAndEndAfterTheLastCharacter) {
    ASSERT_TRUE(generator.Populate("abc", settings));
    const auto& chars = generator.characters();
    // Three letters and the end cursor. The assertion has to stop the test here, since chars[3] is
    // read below.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_LT(chars[0].cursorPos.x, chars[1].cursorPos.x);
    EXPECT_LT(chars[1].cursorPos.x, chars[2].cursorPos.x);
    // The end cursor has no letter of its own; it sits where the last letter's advance ends.
    EXPECT_NEAR(chars[3].cursorPos.x, chars[2].cursorPos.x + chars[2].charWidth, 1.0f);
    EXPECT_FLOAT_EQ(chars[0].cursorPos.y, generator.lines()[0].topY);
}

TEST_F(TextLayout, PreferredSizesMeasureTheUnwrappedWidthAndTheWrappedHeight) {
    const std::string text = "alpha beta gamma delta";
    const float width = generator.GetPreferredWidth(text, settings);
    // At 60 percent of its full width the text cannot stay on one line, and two lines are enough
    // for it. The extents' height of 0 does not cut the measured height down.
    settings.generationExtents = {width * 0.6f, 0};
    const float wrapped = generator.GetPreferredHeight(text, settings);
    // The 10 extra pixels keep rounding from wrapping a text that just fits.
    settings.generationExtents = {width + 10.0f, 0};
    const float oneLine = generator.GetPreferredHeight(text, settings);
    EXPECT_GT(width, 100.0f);
    EXPECT_NEAR(wrapped, 2.0f * oneLine, 1.0f);
}

TEST_F(TextLayout, ScaleFactorRasterisesFinerWithoutChangingTheLayout) {
    ASSERT_TRUE(generator.Populate("Scale", settings));
    // Character 5 is the end cursor of the five letters, so the distance from character 0 is the
    // width of the whole word.
    const float plain = generator.characters()[5].cursorPos.x - generator.characters()[0].cursorPos.x;
    settings.scaleFactor = 2.0f;
    ASSERT_TRUE(generator.Populate("Scale", settings));
    const float scaled = generator.characters()[5].cursorPos.x - generator.characters()[0].cursorPos.x;
    // Positions come back in unscaled units: without that, a factor of 2 would double the
    // distance. Advances may be rounded differently at the finer size, hence the tolerance of two
    // pixels.
    EXPECT_NEAR(plain, scaled, 2.0f);
}

TEST_F(TextLayout, NoFontNoLayout) {
    settings.font = nullptr;
    // A missing font is reported through the return value and leaves no vertices behind, so
    // callers have to check the result before they use the layout.
    EXPECT_FALSE(generator.Populate("text", settings));
    EXPECT_TRUE(generator.verts().empty());
}

class DefaultFont : public ::testing::Test {};

TEST_F(DefaultFont, CoversLatinArabicAndHebrewButNotIdeographs) {
    const auto& font = Font::GetDefault();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->HasCharacter(U'A'));
    EXPECT_TRUE(font->HasCharacter(U'\u0628'));   // Arabic beh
    EXPECT_TRUE(font->HasCharacter(U'\uFE91'));   // its initial presentation form
    EXPECT_TRUE(font->HasCharacter(U'\u05D0'));   // Hebrew alef
    EXPECT_FALSE(font->HasCharacter(U'\u4E2D'));  // an ideograph
}

TEST_F(DefaultFont, CharacterInfoGivesAdvancesAndGlyphBoxes) {
    const auto& font = Font::GetDefault();
    ASSERT_NE(font, nullptr);
    CharacterInfo m, i, space;
    // The characters are requested at size 32 first, and the lookups below name the same size.
    ASSERT_TRUE(font->RequestCharactersInTexture("Mi ", 32));
    ASSERT_TRUE(font->GetCharacterInfo(U'M', m, 32));
    ASSERT_TRUE(font->GetCharacterInfo(U'i', i, 32));
    ASSERT_TRUE(font->GetCharacterInfo(U' ', space, 32));
    EXPECT_GT(m.advance, i.advance);
    EXPECT_GT(m.glyphHeight, 15);
    // A space has nothing to draw but still moves the cursor, so its width is 0 while its advance
    // is not.
    EXPECT_EQ(space.glyphWidth, 0);
    EXPECT_GT(space.advance, 0);
    EXPECT_GT(m.uvTopRight.x, m.uvBottomLeft.x);
    // A character the font lacks gives false. The same m is passed in again and its advance is
    // read below, so the comparison with bold counts on this call leaving it alone.
    EXPECT_FALSE(font->GetCharacterInfo(U'\u4E2D', m, 32));
    // Synthetic bold is wider.
    CharacterInfo bold;
    // Bold was not requested beforehand, and the lookup has to succeed all the same.
    ASSERT_TRUE(font->GetCharacterInfo(U'M', bold, 32, FontStyle::Bold));
    EXPECT_GT(bold.advance, m.advance);
    EXPECT_GT(font->lineHeight(), font->fontSize());
}

TEST_F(DefaultFont, AFullAtlasGrowsAndSaysSo) {
    // A font object of its own, so that growing the atlas does not touch the default font that
    // other tests use.
    auto font = Font::CreateFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_NE(font, nullptr);
    int rebuilt = 0;
    // The event is static and shared by fonts, so the handler compares the pointer and counts
    // rebuilds of this font alone.
    auto handler = Font::textureRebuilt += [&](Font* f) {
        if (f == font.get()) ++rebuilt;
    };
    const int before = font->texture()->height();
    std::string many;
    // These are 559 code points from 0x21 to 0x24F. At size 90 their glyphs need more room than
    // the atlas starts with, so its height has to grow.
    for (char32_t c = 0x21; c < 0x250; ++c) AppendUtf8(many, c);
    font->RequestCharactersInTexture(many, 90);
    EXPECT_GT(font->texture()->height(), before);
    EXPECT_GE(rebuilt, 1);
    // The handler refers to local variables and the event outlives the test, so it has to be
    // removed before they go. Between adding and removing it there are no ASSERT macros that could
    // return early.
    Font::textureRebuilt -= handler;
}

} // namespace
} // namespace Engine::Testing
