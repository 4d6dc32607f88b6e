// The label's text layout on its own: splitting text into measured words and lines, bounds, the
// shrink scale, the re-wrapping search and building the shown text, over a stand-in label with a real
// font.
#include "LabelTestSupport.h"

#include "engine/ui/Bidi.h"
#include "framework/localization/internal/LocalizedLabelController.h"
#include "framework/ui/ILocalizedLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

using Controller = Localization::Internal::LocalizedLabelController;
using Word = Controller::Word;
using Paragraph = Controller::Paragraph;

// What the controller reads of a label, set by each test.
class FakeLabel final : public ILocalizedLabel {
public:
    // A test that never touches the limits gets a 1000 by 1000 box at size 16. Those that check
    // shrinking or wrapping narrow the box themselves.
    float maximumWidth = 1000.0f;
    float maximumHeight = 1000.0f;
    float lineSpacing = 1.0f;
    int fontSize = 16;
    bool richText = false;
    bool alwaysApplyBiDi = false;
    std::shared_ptr<Engine::Font> font = LatinFont();
    std::string shown;

    float MaximumWidth() const override { return maximumWidth; }
    float MaximumHeight() const override { return maximumHeight; }
    float LineSpacing() const override { return lineSpacing; }
    int FontSize() const override { return fontSize; }
    bool Resize() const override { return true; }
    bool IsActive() const override { return true; }
    bool SupportRichText() const override { return richText; }
    bool AlwaysApplyBiDi() const override { return alwaysApplyBiDi; }
    void SetAlwaysApplyBiDi(bool value) override { alwaysApplyBiDi = value; }
    std::shared_ptr<Engine::Font> Font() const override { return font; }
    Engine::FontStyle FontStyle() const override { return Engine::FontStyle::Normal; }
    const Engine::Object* Context() const override { return nullptr; }
    // Fixed at 1, so the widths the tests expect need no pixel factor.
    float FontPixelScale() const override { return 1.0f; }
    // Scales are read from what GetResizeScale and WrapText return, so the label has nothing to do
    // when one is applied.
    void ApplyScale(float) override {}
    void Updated() override {}
    Engine::Event<ILocalizedLabel*>& FontChanged() override { return fontChanged; }

    // FontChanged hands out a reference to this event, so it has to live as long as the label
    // does.
    Engine::Event<ILocalizedLabel*> fontChanged;

protected:
    void ApplyFont(std::shared_ptr<Engine::Font> value) override { font = std::move(value); }
    void ShowText(std::string text) override { shown = std::move(text); }
};

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The font is checked first because Measure dereferences it. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so no test runs without a font.
        ASSERT_NE(label.font, nullptr);
        controller.Initialize(&label);
    }
    // Expected widths come from the same font as the controller's, not from fixed pixel counts. It
    // reads label.fontSize when called, so a paragraph and the width it is compared with must be
    // measured at the same size.
    int Measure(std::string_view text) const { return Advance(*label.font, text, label.fontSize); }
    // Flattens a paragraph to strings so that a whole split can be compared at once. A break
    // carries no text of its own to compare, hence the <NL> placeholder.
    static std::vector<std::string> Raw(const Paragraph& paragraph) {
        std::vector<std::string> out;
        for (const auto& word : paragraph.words)
            out.push_back(word->isNewLine ? "<NL>" : word->rawLogicalString);
        return out;
    }
    // A word of a given width, for the wrapping search.
    static std::shared_ptr<const Word> Sized(std::string text, int advance, bool appendSpace = true) {
        // The advance is given, not measured, so the wrapping numbers don't depend on the font.
        // isNonWhitespace has to be set, since wrapping drops words without it.
        auto word = std::make_shared<Word>();
        word->rawLogicalString = std::move(text);
        word->isNonWhitespace = true;
        word->advance = advance;
        word->appendSpace = appendSpace;
        return word;
    }

    // Declared before the controller, which is initialised with its address, so that the label is
    // destroyed after it.
    FakeLabel label;
    Controller controller;
};

// Splitting: the words (line breaks as <NL>), whether each is followed by a space, and the lines.
struct SplitCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::string text;
    std::vector<std::string> words;
    std::vector<bool> appendSpace; // of the words that are not line breaks
    // One more than the number of line breaks, even when there are no words at all.
    int lines;
};

class LogicalStructure : public LayoutTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(LogicalStructure, SplitsIntoWordsAndLines) {
    const SplitCase& c = GetParam();
    // The space width of 5 only enters line lengths, which this test doesn't look at.
    const Paragraph paragraph = controller.GetLogicalTextStructure(c.text, 5);
    EXPECT_EQ(Raw(paragraph), c.words);
    std::vector<bool> spaces;
    for (const auto& word : paragraph.words)
        if (!word->isNewLine) spaces.push_back(word->appendSpace);
    EXPECT_EQ(spaces, c.appendSpace);
    EXPECT_EQ(paragraph.lines, c.lines);
}

// In "a\r\nb\nc\rd" the pair \r\n is one break, so three breaks give four lines. A word closed by
// a fullwidth or ideographic mark has no space after it, while one closed by white space, a line
// break or the end of the text is flagged for one. Runs of spaces leave no empty words.
INSTANTIATE_TEST_SUITE_P(
    , LogicalStructure,
    ::testing::Values(SplitCase{"Spaces", "one two  three", {"one", "two", "three"}, {true, true, true}, 1},
                      SplitCase{"TrailingSpace", "end ", {"end"}, {true}, 1},
                      SplitCase{"EveryLineSeparator",
                                "a\r\nb\nc\rd",
                                {"a", "<NL>", "b", "<NL>", "c", "<NL>", "d"},
                                {true, true, true, true},
                                4},
                      SplitCase{"EmptyLinesKept", "a\n\nb", {"a", "<NL>", "<NL>", "b"}, {true, true}, 3},
                      SplitCase{"FormFeedSplits", "a\fb", {"a", "b"}, {true, true}, 1},
                      SplitCase{"TabDoesNot", "a\tb", {"a\tb"}, {true}, 1},
                      SplitCase{"FullwidthCommaKeptWithItsWord",
                                "\u65E5\u672C\uFF0C\u4E2D\u6587",
                                {"\u65E5\u672C\uFF0C", "\u4E2D\u6587"},
                                {false, true},
                                1},
                      SplitCase{"IdeographicStopAndComma",
                                "\u3042\u3001\u3044\u3002",
                                {"\u3042\u3001", "\u3044\u3002"},
                                {false, false},
                                1},
                      SplitCase{"OnlySpaces", "   ", {}, {}, 1}, SplitCase{"Empty", "", {}, {}, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayoutTest, WordsAreMeasuredAndLinesSumWordsAndSpaces) {
    const Paragraph paragraph = controller.GetLogicalTextStructure("ab cde\nf", 7);
    // The four entries are "ab", "cde", the line break and "f"; a break takes a place in the list
    // like a word does.
    ASSERT_EQ(paragraph.words.size(), 4u);
    EXPECT_EQ(paragraph.words[0]->advance, Measure("ab"));
    EXPECT_EQ(paragraph.words[1]->advance, Measure("cde"));
    EXPECT_GT(paragraph.words[1]->maxHeight, 0);
    // Only the space between the two words counts. "cde" is also flagged for a space, but as the
    // last word of its line it adds none; otherwise the sum would hold 14 and not 7.
    EXPECT_EQ(paragraph.longestLineLength, Measure("ab") + Measure("cde") + 7);
    EXPECT_EQ(paragraph.longestWordLength, Measure("cde"));
}

TEST_F(LayoutTest, ALineOfOnlySpacesHasNoWidth) {
    const Paragraph paragraph = controller.GetLogicalTextStructure("    ", 7);
    EXPECT_EQ(paragraph.longestLineLength, 0);
    // The arguments after the paragraph are line spacing, font size, scale, space width and line
    // height. Spaces alone make no words, so the one line has nothing to sum, not four times 7.
    const auto bounds = controller.CalculateBounds(label.font.get(), paragraph, 1.0f, 16, 1.0f, 7, 20.0f);
    EXPECT_EQ(bounds.calculatedWidth, 0.0f);
}

// Rich-text tags count for nothing when the label shows rich text, and for their characters when not.
struct TagCase {
    const char* name;
    std::string text;
    // The text whose width the word must have; the word itself keeps its raw string, tags
    // included.
    std::string measuredAs;
    bool richText;
};

class RichTextMeasuring : public LayoutTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(RichTextMeasuring, TagsAreStrippedOnlyForRichText) {
    const TagCase& c = GetParam();
    label.richText = c.richText;
    const Paragraph paragraph = controller.GetLogicalTextStructure(c.text, 5);
    ASSERT_EQ(paragraph.words.size(), 1u);
    EXPECT_TRUE(paragraph.words[0]->isNonWhitespace);
    // The tags stay in the stored string because the shown text is built from it; only the
    // measuring leaves them out.
    EXPECT_EQ(paragraph.words[0]->rawLogicalString, c.text);
    EXPECT_EQ(paragraph.words[0]->advance, Measure(c.measuredAs));
}

// A word of nothing but tags still counts as non-white-space, with the width of an empty text.
// "<a=b>" stays in the measure even for rich text, because that value doesn't make a well-formed
// tag.
INSTANTIATE_TEST_SUITE_P(, RichTextMeasuring,
                         ::testing::Values(TagCase{"Bold", "<b>bold</b>", "bold", true},
                                           TagCase{"ColourValue", "<color=#ff0000>red</color>", "red", true},
                                           TagCase{"QuotedColour", "<color=\"#00ff00\">g</color>", "g", true},
                                           TagCase{"SizeValue", "<size=30>big</size>", "big", true},
                                           TagCase{"OnlyTags", "<i></i>", "", true},
                                           TagCase{"NotATag", "<a=b>x", "<a=b>x", true},
                                           TagCase{"PlainLabel", "<b>bold</b>", "<b>bold</b>", false}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LayoutTest, RightToLeftWordsAreMeasuredInTheirShownForm) {
    const std::string word = "\u0633\u0644\u0627\u0645"; // joined letters and a lam-alef ligature
    const Paragraph paragraph = controller.GetLogicalTextStructure(word, 5);
    ASSERT_EQ(paragraph.words.size(), 1u);
    EXPECT_EQ(paragraph.words[0]->advance, Measure(Controller::ApplyBidiToText(word)));
    // Makes sure the shown form really differs. If the conversion returned its input, the check
    // above would pass for a word measured in its stored form.
    EXPECT_NE(Controller::ApplyBidiToText(word), word);
}

TEST_F(LayoutTest, AParagraphWithoutLinesHasNoScale) {
    // A paragraph split from text has at least one line, even an empty one, so this is the case of
    // a Paragraph that was never filled. The result is 0, not the cap of 1.
    EXPECT_EQ(controller.GetResizeScale(Paragraph{}, 5, 20.0f), 0.0f);
}

TEST_F(LayoutTest, ResizeScaleIsTheTighterRatioCappedAtOne) {
    const Paragraph paragraph = controller.GetLogicalTextStructure("wide text", 5);
    const float width = static_cast<float>(Measure("wide") + Measure("text") + 5);
    // At the font's own size the height is the line height given.
    label.fontSize = label.font->fontSize();
    label.maximumWidth = width / 2.0f;
    label.maximumHeight = 1000.0f;
    // Half the needed width gives 0.5; the height ratio, 1000 / 20, is far above it and doesn't
    // matter.
    EXPECT_FLOAT_EQ(controller.GetResizeScale(paragraph, 5, 20.0f), 0.5f);
    label.maximumWidth = 1000.0f;
    label.maximumHeight = 5.0f;
    // Now the height is tighter: one line of 20 in a box of 5 gives 5 / 20 = 0.25.
    EXPECT_FLOAT_EQ(controller.GetResizeScale(paragraph, 5, 20.0f), 0.25f);
    label.maximumHeight = 1000.0f;
    // Both ratios are above 1 here, and the cap keeps text from growing beyond its design size.
    EXPECT_FLOAT_EQ(controller.GetResizeScale(paragraph, 5, 20.0f), 1.0f);
}

TEST_F(LayoutTest, BoundsScaleTheLineHeightToTheDesignSize) {
    const Paragraph paragraph = controller.GetLogicalTextStructure("a\nbb\nc", 5);
    const float native = static_cast<float>(label.font->fontSize());
    const auto bounds = controller.CalculateBounds(label.font.get(), paragraph, 1.5f, 32, 2.0f, 5, 20.0f);
    // The widest line, "bb", sets the width, and it takes the scale of 2 but neither the line
    // spacing nor the font size, as its words were measured already.
    EXPECT_FLOAT_EQ(bounds.calculatedWidth, 2.0f * static_cast<float>(Measure("bb")));
    EXPECT_FLOAT_EQ(bounds.calculatedHeight, 2.0f * (20.0f / native * 32.0f) * 3.0f * 1.5f);
}

// Four words of 100 with spaces of 10 in a label 200 wide: the search finds two lines of two words
// (scale 200/210), then four lines of one word (scale 1).
class RewrapSearch : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // At the font's own size a line is exactly 20 high, so a height of 1000 has room for 50
        // lines and only the width limits the search.
        label.fontSize = label.font->fontSize();
        label.maximumWidth = 200.0f;
        label.maximumHeight = 1000.0f;
        for (const char* name : {"aa", "bb", "cc", "dd"})
            text.words.push_back(Sized(name, 100));
        text.lines = 1;
        // 4 * 100 for the words and 3 * 10 for the spaces between them. Nothing measures this
        // paragraph, so the totals must be kept in step with the words above and with the space
        // width passed in Wrap.
        text.longestLineLength = 430;
        text.longestWordLength = 100;
        controller.SetWrapMode(Controller::WrapMode::Allowed);
    }
    float Wrap() {
        // The search starts from the scale of the unwrapped text, here 200 / 430. WrapText returns
        // the scale it settles on and fills wrapped with the matching lines.
        const float initial = controller.GetResizeScale(text, 10, 20.0f);
        return controller.WrapText(text, initial, 10, 20.0f, wrapped);
    }
    Paragraph text;
    Paragraph wrapped;
};

TEST_F(RewrapSearch, WithoutALimitWrapsUntilTheTextFits) {
    EXPECT_FLOAT_EQ(Wrap(), 1.0f);
    // Three lines can't come up: a target of 210 or more holds two words, which makes at most two
    // lines, and anything narrower leaves one word on each.
    EXPECT_EQ(wrapped.lines, 4);
    EXPECT_EQ(Controller::BuildText(wrapped), "aa\nbb\ncc\ndd");
}

TEST_F(RewrapSearch, AWrapNeedingMoreLinesThanAllowedEndsTheSearchWithTheBestBefore) {
    controller.SetMaxWrapLines(2);
    // Two lines of 210 give about 0.95. The next step would need four lines, over the limit of 2,
    // so it is given up and the two-line result stands.
    EXPECT_FLOAT_EQ(Wrap(), 200.0f / 210.0f);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_EQ(Controller::BuildText(wrapped), "aa bb\ncc dd");
}

TEST_F(RewrapSearch, NotAllowedOnlyShrinks) {
    controller.SetWrapMode(Controller::WrapMode::NotAllowed);
    EXPECT_FLOAT_EQ(Wrap(), 200.0f / 430.0f);
    // The output paragraph is filled even without wrapping, so callers can build their text from
    // it either way.
    EXPECT_EQ(Controller::BuildText(wrapped), "aa bb cc dd");
}

TEST_F(RewrapSearch, ASingleLongWordNeverBreaks) {
    // The words and both lengths are replaced together, since the scale is worked out from the
    // lengths and not from the words. There is no gap to break at, so 200 / 500 = 0.4 is final.
    text.words = {Sized("long", 500)};
    text.longestLineLength = 500;
    text.longestWordLength = 500;
    EXPECT_FLOAT_EQ(Wrap(), 200.0f / 500.0f);
    EXPECT_EQ(Controller::BuildText(wrapped), "long");
}

TEST(LabelWrapping, BreaksBeforeAWordThatPassesTheTargetAndDropsWhiteSpace) {
    Paragraph text;
    auto word = [](std::string raw, int advance, bool nonWhite = true) {
        auto w = std::make_shared<Word>();
        w->rawLogicalString = std::move(raw);
        w->advance = advance;
        w->isNonWhitespace = nonWhite;
        w->appendSpace = true;
        return std::shared_ptr<const Word>(std::move(w));
    };
    text.words = {word("a", 40), word("\t", 0, false), word("b", 40), Word::NewLine, word("c", 90)};
    Paragraph wrapped;
    Controller::GetWrappedText(text, 60, wrapped, 10);
    EXPECT_EQ(Controller::BuildText(wrapped), "a\nb\nc");
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_EQ(wrapped.longestLineLength, 90);
    // The same output is passed again and must be overwritten, not added to. At 100 the 40 + 10 +
    // 40 of "a b" fits; the dropped tab leaves neither a width nor a second space.
    Controller::GetWrappedText(text, 100, wrapped, 10);
    EXPECT_EQ(Controller::BuildText(wrapped), "a b\nc");
    EXPECT_EQ(wrapped.longestLineLength, 90);
}

TEST_F(LayoutTest, IdeographsSplitAtAFullwidthCommaJoinAgainWithoutASpace) {
    const std::string text = "\u65E5\u672C\uFF0C\u4E2D\u6587";
    // The first part is flagged for no space, so the two join directly. The last one is flagged
    // for a space, yet none is written at the end, or the text wouldn't come back unchanged.
    EXPECT_EQ(Controller::BuildText(controller.GetLogicalTextStructure(text, 5)), text);
}

TEST_F(LayoutTest, RightToLeftTextMarksEveryLineRightToLeft) {
    const std::string arabic = "\u0645\u0631\u062D\u0628\u0627";
    // Room for any one of the words, not for two.
    const Paragraph words = controller.GetLogicalTextStructure(arabic + " Latin word", 5);
    // Also serves the second text below, because both of its words appear in this one and so can't
    // be wider than the target.
    const int target = words.longestWordLength;
    Paragraph wrapped;
    Controller::GetWrappedText(words, target, wrapped, 5);
    // The first line shows its direction by its own Arabic letters. The lines holding only Latin
    // would read left to right alone, so each gets the mark U+200F in front.
    EXPECT_EQ(Controller::BuildText(wrapped), arabic + "\n\u200FLatin\n\u200Fword");
    // Latin first: lines keep their own direction.
    Controller::GetWrappedText(controller.GetLogicalTextStructure("Latin " + arabic, 5), target, wrapped, 5);
    EXPECT_EQ(Controller::BuildText(wrapped), "Latin\n" + arabic);
}

TEST(LabelBidi, ArabicTextGetsARightToLeftMarkAndIsReordered) {
    const std::string arabic = "\u0645\u0631\u062D\u0628\u0627 1";
    const std::string shown = Controller::ApplyBidiToText(arabic);
    // The mark goes in before the reordering, so the whole text, its digit included, is laid out
    // with a right-to-left base direction. Text without right-to-left letters comes back with no
    // mark.
    EXPECT_EQ(shown, Engine::Bidi::LogicalToVisual("\u200F" + arabic));
    EXPECT_NE(shown, arabic);
    EXPECT_EQ(Controller::ApplyBidiToText("plain text"), "plain text");
}

struct IsWordCase {
    std::string text;
    bool expected;
};
class IsWordTable : public ::testing::TestWithParam<IsWordCase> {};
TEST_P(IsWordTable, NeedsACharacterThatIsNotWhiteSpace) {
    EXPECT_EQ(Controller::IsWord(GetParam().text), GetParam().expected);
}
// The ideographic space U+3000 and the no-break space U+00A0 count as white space too. A tag is a
// word here, since its characters are looked at as they stand.
INSTANTIATE_TEST_SUITE_P(, IsWordTable,
                         ::testing::Values(IsWordCase{"", false}, IsWordCase{" \t\n", false},
                                           IsWordCase{"\u3000\u00A0", false}, IsWordCase{" x ", true},
                                           IsWordCase{"<b>", true}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

} // namespace
} // namespace Vantrel::UI::Testing

namespace Vantrel::UI::Testing {
namespace {

struct TagStripCase {
    std::string text;
    std::string stripped;
};
class RichTextTags : public ::testing::TestWithParam<TagStripCase> {};
TEST_P(RichTextTags, OnlyWellFormedTagsAreRemoved) {
    EXPECT_EQ(Localization::Internal::LocalizedLabelController::RemoveRichTextTags(GetParam().text),
              GetParam().stripped);
}
// A closing tag with a value, a space after the bracket or a missing ">" keeps the text as it is.
// In "<<i>>" only the inner tag goes, and the "<>" left over is not taken for another tag.
INSTANTIATE_TEST_SUITE_P(
    , RichTextTags,
    ::testing::Values(TagStripCase{"<b>x</b>", "x"}, TagStripCase{"a<color=#f00>b</color>", "ab"},
                      TagStripCase{"<color=\"#00ff00\">g", "g"}, TagStripCase{"<size=12>s", "s"},
                      TagStripCase{"<size=1a>s", "<size=1a>s"}, TagStripCase{"</b=1>", "</b=1>"},
                      TagStripCase{"<a=\"12\">", "<a=\"12\">"}, TagStripCase{"< b>", "< b>"},
                      TagStripCase{"1 < 2 > 0", "1 < 2 > 0"}, TagStripCase{"<<i>>", "<>"},
                      TagStripCase{"<", "<"}, TagStripCase{"<b", "<b"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

} // namespace
} // namespace Vantrel::UI::Testing
