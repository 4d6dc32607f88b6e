// Labels in a scene: keys and literal text with parameters, shrinking to the rectangle, re-wrapping,
// refreshing on language changes, and falling back to the default font for characters the font lacks.
#include "LabelTestSupport.h"

#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/Exceptions.h"

#include "engine/core/SceneFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

using Vantrel::Testing::LogCapture;

// No text is set, so these are the label's own starting values. With overflow in both directions
// the engine neither wraps nor cuts the text; shrinking and line breaks come from the label
// itself, as the fitting tests below show.
TEST_F(LabelTest, ANewLabelIsPlainTextAndNoPointerTarget) {
    Label* label = MakeLabel(100, 30);
    EXPECT_FALSE(label->supportRichText());
    EXPECT_FALSE(label->raycastTarget());
    EXPECT_TRUE(label->IsInitialized());
    EXPECT_EQ(label->horizontalOverflow(), Engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->verticalOverflow(), Engine::VerticalWrapMode::Overflow);
}

TEST_F(LabelTest, AKeyShowsItsTranslationAndLiteralTextShowsItself) {
    localization->Translate("English", "menu_play", "Play");
    Label* label = MakeLabel(300, 40);
    label->SetText("menu_play");
    EXPECT_EQ(label->text(), "Play");
    label->SetTextDirectly("42");
    EXPECT_EQ(label->text(), "42");
    EXPECT_TRUE(label->UseNonLocalizedTextInput());
}

TEST_F(LabelTest, SettingParameterThreeOnAnEmptyListPadsWithEmptyStrings) {
    Label* label = MakeLabel(300, 40);
    // Indexes start at zero, so index 3 needs four entries and the three before it are filled with
    // empty strings.
    label->SetParameter(3, "v");
    EXPECT_EQ(label->Parameters(), (std::vector<std::string>{"", "", "", "v"}));
    // An index inside the list replaces that entry and leaves the length at four.
    label->SetParameter(1, "w");
    EXPECT_EQ(label->Parameters(), (std::vector<std::string>{"", "w", "", "v"}));
}

TEST_F(LabelTest, ANegativeParameterIndexIsAnArgumentErrorAndChangesNothing) {
    Label* label = MakeLabel(300, 40);
    label->SetParameters("a");
    // The cast picks the overload for a null tree. The setting outlives the label, so Deinitialize
    // has to undo it at the end; the EXPECT checks between do not leave the test early, so that
    // line is reached even when one fails.
    Exceptions::Initialize(static_cast<const PropertyTree*>(nullptr)); // errors are thrown
    EXPECT_THROW(label->SetParameter(-1, "x"), ArgumentException);
    EXPECT_EQ(label->Parameters(), (std::vector<std::string>{"a"}));
    Exceptions::Deinitialize();
}

TEST_F(LabelTest, ParametersFromIndexZeroKeepTheEntriesAfterThem) {
    Label* label = MakeLabel(300, 40);
    label->SetParameters("a", "b", "c");
    // Writes from index 0 and stops after the values given: "x" replaces "a", while "b" and "c"
    // stay.
    label->SetParameters("x");
    EXPECT_EQ(label->Parameters(), (std::vector<std::string>{"x", "b", "c"}));
    // Unlike SetParameters, this drops the whole old list, so a shorter list leaves no remains.
    label->ReplaceParameters({"only"});
    EXPECT_EQ(label->Parameters(), (std::vector<std::string>{"only"}));
}

TEST_F(LabelTest, ANewKeyKeepsTheParametersOfTheLastOne) {
    localization->Translate("English", "score", "{0}:{1}");
    // The placeholders are in the opposite order to "score", so the result shows that each kept
    // value still has its index: {1} is "4" and {0} is "3".
    localization->Translate("English", "time", "{1} of {0}");
    Label* label = MakeLabel(300, 40);
    label->SetText("score", "3", "4");
    EXPECT_EQ(label->text(), "3:4");
    label->SetText("time");
    EXPECT_EQ(label->text(), "4 of 3");
}

TEST_F(LabelTest, SettingTheKeyOfALiteralLabelWaitsUntilLiteralModeEnds) {
    localization->Translate("English", "title", "Title");
    Label* label = MakeLabel(300, 40);
    label->SetTextDirectly("literal");
    // The key is stored at once, but literal mode decides what is shown, so the text does not
    // change yet.
    label->SetLocalizedStringKey("title");
    EXPECT_EQ(label->text(), "literal");
    // Leaving literal mode refreshes the label by itself; the stored key is looked up without
    // another SetText.
    label->SetUseNonLocalizedTextInput(false);
    EXPECT_EQ(label->text(), "Title");
}

TEST_F(LabelTest, TooFewParametersForATranslationShowItUnformattedWithAnError) {
    localization->Translate("English", "pair", "{0} and {1}");
    Label* label = MakeLabel(300, 40);
    // Started after the label exists, so the first captured text comes from SetText and not from
    // setting up the label.
    LogCapture log;
    // One parameter fills index 0 only. {1} has no value, so formatting fails as a whole and {0}
    // is not replaced either.
    label->SetText("pair", "one");
    EXPECT_EQ(label->text(), "{0} and {1}");
    // An assertion, because front() below must not be called on an empty list.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Texts().front().find("Incorrect parameters count (1) in label using translated string key "
                                       "\"pair\". FormatException message: "),
              std::string::npos);
}

TEST_F(LabelTest, MalformedLiteralPatternsShowTheLiteralText) {
    Label* label = MakeLabel(300, 40);
    LogCapture log;
    // The second brace is never closed. The valid {0} before it is not replaced with "a" either:
    // the pattern is shown exactly as given.
    label->SetTextDirectly("{0} {oops", "a");
    EXPECT_EQ(label->text(), "{0} {oops");
    EXPECT_FALSE(log.Lines().empty());
}

TEST_F(LabelTest, CaseFormatAppliesToTheShownText) {
    Label* label = MakeLabel(300, 40);
    label->SetTextDirectly("hello world");
    // Changing the format is enough to refresh the shown text; the literal is not set again.
    label->SetCaseFormat(Utility::TextCaseFormat::UpperCase);
    EXPECT_EQ(label->text(), "HELLO WORLD");
    label->SetCaseFormat(Utility::TextCaseFormat::TitleCase);
    EXPECT_EQ(label->text(), "Hello World");
}

TEST_F(LabelTest, ALongLiteralShrinksToTheWidthOfANarrowLabel) {
    const std::string text = "A rather long literal text";
    const int design = 30;
    // The height of 200 leaves ample room, so the width of 120 alone decides the size.
    Label* label = MakeLabel(120, 200, design);
    label->SetTextDirectly(text);
    Engine::Font& font = *LatinFont();
    Engine::CharacterInfo space;
    ASSERT_TRUE(font.GetCharacterInfo(U' ', space, design));
    // Word by word at the design size, joined by spaces.
    const int width = Advance(font, "A", design) + Advance(font, "rather", design) +
                      Advance(font, "long", design) + Advance(font, "literal", design) +
                      Advance(font, "text", design) + 4 * space.advance;
    const float ratio = 120.0f / static_cast<float>(width);
    // The size is rounded down, since rounding up could push the text past the rectangle. If the
    // words measured 390, 30 * 120 / 390 would be 9.23 and the size 9.
    EXPECT_EQ(label->fontSize(), static_cast<int>(std::floor(static_cast<float>(design) * ratio)));
    EXPECT_EQ(label->text(), text);
    // The preferred width is the one measured at the design size, not the width after shrinking.
    EXPECT_FLOAT_EQ(label->LabelController().PreferredWidth(), static_cast<float>(width));
}

// Fitting only makes text smaller: "Hi" leaves most of the 300 by 60 rectangle free, yet the size
// does not rise above 24.
TEST_F(LabelTest, ShortTextKeepsTheDesignSize) {
    Label* label = MakeLabel(300, 60, 24);
    label->SetTextDirectly("Hi");
    EXPECT_EQ(label->fontSize(), 24);
}

TEST_F(LabelTest, EmptyTextKeepsTheFontAndScaleOne) {
    // A default font different from the label's own makes an unwanted fallback visible in font().
    Localization::FontUtility::SetDefaultFont(CjkFont());
    // The rectangle is lower than one line at size 24, so the size would drop if empty text were
    // measured like other text.
    Label* label = MakeLabel(10, 10, 24);
    label->SetTextDirectly("");
    EXPECT_EQ(label->fontSize(), 24);
    EXPECT_EQ(label->font(), LatinFont());
}

TEST_F(LabelTest, AllowedWrappingWithTwoLinesAtMostKeepsTheBestTwoLineResult) {
    const std::string text = "one two three four five six seven eight";
    Label* label = MakeLabel(150, 120, 30);
    label->SetTextDirectly(text);
    // Size with everything on one line, the lower bound for the two-line result.
    const int shrunk = label->fontSize();
    label->SetWrapping(Label::WrapMode::Allowed);
    // Size with as many lines as fit best, the upper bound: a limit on lines can match this but
    // not beat it.
    const int unlimited = label->fontSize();
    // Counts line breaks plus one, and reads the text anew at each call, so the same lambda serves
    // before and after the limit.
    const auto lines = [&] { return std::count(label->text().begin(), label->text().end(), '\n') + 1; };
    EXPECT_GT(lines(), 2);
    label->LabelController().SetMaxWrapLines(2);
    // The limit was changed on the controller, so the label is marked for a new fit. The checks
    // that follow read the result without stepping a frame.
    label->LabelController().MarkDirty();
    EXPECT_EQ(lines(), 2);
    EXPECT_GT(label->fontSize(), shrunk);
    EXPECT_LE(label->fontSize(), unlimited);
    // Both lines are the words in order.
    std::string joined = label->text();
    // A line break takes the place of the space between two words, so turning breaks back into
    // spaces must give the original text.
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, text);
}

TEST_F(LabelTest, ALanguageChangeRefreshesRegisteredLabels) {
    localization->Translate("English", "hello", "Hello");
    localization->Translate("Japanese", "hello", "\u3053\u3093\u306B\u3061\u306F");
    // This font has both Latin letters and kana, so the language change alters the text without
    // bringing in a replacement font.
    Label* first = MakeLabel(300, 40, 20, CjkFont(), "First");
    Label* second = MakeLabel(300, 40, 20, CjkFont(), "Second");
    first->SetText("hello");
    second->SetText("hello");
    EXPECT_TRUE(first->LabelController().RegisteredInLocalizationService());
    // Both labels are refreshed within this call; no frame is stepped before the checks.
    localization->SetActiveLanguage("Japanese");
    EXPECT_EQ(first->text(), "\u3053\u3093\u306B\u3061\u306F");
    EXPECT_EQ(second->text(), "\u3053\u3093\u306B\u3061\u306F");
}

TEST_F(LabelTest, ADestroyedLabelLeavesTheObserversAndDoesNotRefresh) {
    Label* label = MakeLabel(300, 40);
    // Activating the label registered it. The exact count matters, because the check for zero
    // below would mean nothing if it had never been registered.
    ASSERT_EQ(localization->ObserverCount(), 1u);
    Engine::Object::DestroyImmediate(label->gameObject());
    EXPECT_EQ(localization->ObserverCount(), 0u);
    // With the list empty the change calls nobody. An entry left behind would be called here on a
    // destroyed label.
    localization->SetActiveLanguage("Arabic");
}

TEST_F(LabelTest, AnInactiveLabelRefreshesWhenEnabledAgain) {
    localization->Translate("English", "k", "English text");
    localization->Translate("Japanese", "k", "\u65E5\u672C");
    Label* label = MakeLabel(300, 40, 20, CjkFont());
    label->SetText("k");
    label->gameObject()->SetActive(false);
    localization->SetActiveLanguage("Japanese");
    // While inactive the label keeps its old text and is only marked dirty; the refresh waits for
    // activation.
    EXPECT_EQ(label->text(), "English text");
    EXPECT_TRUE(label->LabelController().IsDirty());
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "\u65E5\u672C");
}

TEST_F(LabelTest, LiteralTextTheFontLacksFallsBackToTheDefaultFontAndBack) {
    Localization::FontUtility::SetDefaultFont(CjkFont());
    Label* label = MakeLabel(300, 40);
    std::vector<ILocalizedLabel*> changes;
    // Collects the label passed with each font change, so both the number of changes and their
    // sender can be checked at the end.
    label->FontChanged().Add([&](ILocalizedLabel* changed) { changes.push_back(changed); });
    LogCapture log;
    label->SetTextDirectly("\u6771\u4EAC");
    EXPECT_EQ(label->font(), CjkFont());
    EXPECT_TRUE(label->LabelController().UsingReplacementFont());
    EXPECT_FALSE(log.Lines().empty()); // the missing character is reported
    // The replacement lasts only as long as it is needed: the label's own font can show "Tokyo",
    // so it comes back.
    label->SetTextDirectly("Tokyo");
    EXPECT_EQ(label->font(), LatinFont());
    EXPECT_FALSE(label->LabelController().UsingReplacementFont());
    // Two entries, one for the change to the default font and one for the return.
    EXPECT_EQ(changes, (std::vector<ILocalizedLabel*>{label, label}));
}

TEST_F(LabelTest, ALanguageTheFontCannotShowUsesTheDefaultFontUntilTheLanguageFits) {
    localization->Translate("English", "greeting", "Hello");
    localization->Translate("Japanese", "greeting", "\u3053\u3093\u306B\u3061\u306F");
    localization->Translate("Arabic", "greeting", "\u0645\u0631\u062D\u0628\u0627");
    // The designer's font has the ideographs but no Arabic; the default font has Arabic.
    Localization::FontUtility::SetDefaultFont(LatinFont());
    Label* label = MakeLabel(300, 40, 20, CjkFont());
    label->SetText("greeting");
    EXPECT_EQ(label->font(), CjkFont());
    localization->SetActiveLanguage("Arabic");
    EXPECT_EQ(label->font(), LatinFont());
    EXPECT_TRUE(label->LabelController().UsingReplacementFont());
    // The shown text is in display order, so it is compared with the reordered greeting and not
    // with the string in the table.
    EXPECT_EQ(label->text(), Localization::Internal::LocalizedLabelController::ApplyBidiToText(
                                 "\u0645\u0631\u062D\u0628\u0627"));
    localization->SetActiveLanguage("Japanese");
    EXPECT_EQ(label->font(), CjkFont());
    EXPECT_FALSE(label->LabelController().UsingReplacementFont());
}

TEST_F(LabelTest, ANewDesignerFontBecomesTheInitialFont) {
    Label* label = MakeLabel(300, 40);
    label->SetTextDirectly("abc");
    // Label's own SetFont, unlike the Text version used in MakeLabel, also replaces the initial
    // font, the one a label returns to after a fallback.
    label->SetFont(CjkFont());
    EXPECT_EQ(label->LabelController().InitialFont(), CjkFont());
    EXPECT_EQ(label->font(), CjkFont());
}

TEST_F(LabelTest, ALabelWithoutAFontReportsItAndWaitsForOne) {
    // Built by hand, because MakeLabel gives its labels a font by default.
    auto* rect = Engine::RectTransform::Create("Bare", canvas->transform());
    rect->gameObject()->SetActive(false);
    rect->SetSizeDelta({200, 40});
    auto* label = rect->gameObject()->AddComponent<Label>();
    // Has to listen before the activation below, since that is when the missing font is reported.
    LogCapture log;
    rect->gameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains("Font is missing on label \"Bare\"! Please set default font in the inspector."));
    label->SetTextDirectly("waiting");
    // The text is accepted but cannot be laid out without a font, so the label stays dirty.
    // Setting a font then shows it with no further call.
    EXPECT_TRUE(label->LabelController().IsDirty());
    label->SetFont(LatinFont());
    EXPECT_EQ(label->text(), "waiting");
}

TEST_F(LabelTest, ContentReadsAndWritesTextAndNumbers) {
    Label* label = MakeLabel(300, 40);
    // Content() differs between the three interfaces only in its return type, so the interface
    // must be chosen before the call.
    auto& asText = static_cast<IContentContainer<std::string>&>(*label);
    auto& asInt = static_cast<IContentContainer<int>&>(*label);
    auto& asFloat = static_cast<IContentContainer<float>&>(*label);
    asInt.SetContent(-12);
    EXPECT_EQ(label->text(), "-12");
    EXPECT_EQ(asInt.Content(), -12);
    asFloat.SetContent(2.5f);
    EXPECT_EQ(label->text(), "2.5");
    EXPECT_FLOAT_EQ(asFloat.Content(), 2.5f);
    // Read as a float, the comma counts as a thousands separator and gives 1234.5. Read as an int,
    // the same text does not convert and gives 0.
    asText.SetContent("1,234.5");
    EXPECT_FLOAT_EQ(asFloat.Content(), 1234.5f);
    EXPECT_EQ(asInt.Content(), 0);
    asText.SetContent("many");
    EXPECT_EQ(asText.Content(), "many");
    // Text that is no number reads as zero instead of raising an error.
    EXPECT_EQ(asFloat.Content(), 0.0f);
}

TEST_F(LabelTest, ACopyKeepsTheDesignerSettingsAndShowsTheSameText) {
    localization->Translate("English", "lap", "lap {0} of {1}");
    Label* label = MakeLabel(300, 40, 22);
    label->SetText("lap", "2", "3");
    label->SetWrapping(Label::WrapMode::Allowed);
    label->SetCaseFormat(Utility::TextCaseFormat::UpperCase);
    label->LabelController().SetMaxWrapLines(2);
    // Fonts read from files are no packaged resources: the copy is given its font like a designer would.
    label->gameObject()->SetActive(false);
    // The original is inactive at this point, so the copy is inactive too and can get its font
    // before it starts up.
    Engine::GameObject* copy = Engine::Instantiate(label->gameObject(), canvas->transform());
    auto* copied = copy->GetComponent<Label>();
    ASSERT_NE(copied, nullptr);
    copied->Engine::Text::SetFont(LatinFont());
    // Changed while the copy is still inactive. "ROUND 2 OF 3" at the end therefore proves that
    // the copy looked up its key again and did not just take over the shown "LAP 2 OF 3".
    localization->Translate("English", "lap", "round {0} of {1}");
    copy->SetActive(true);
    EXPECT_EQ(copied->LocalizedStringKey(), "lap");
    EXPECT_EQ(copied->Parameters(), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(copied->Wrapping(), Label::WrapMode::Allowed);
    EXPECT_EQ(copied->CaseFormat(), Utility::TextCaseFormat::UpperCase);
    EXPECT_EQ(copied->LabelController().MaxWrapLines(), 2);
    EXPECT_EQ(copied->DefaultFontSize(), 22);
    EXPECT_EQ(copied->text(), "ROUND 2 OF 3");
    EXPECT_TRUE(copied->LabelController().RegisteredInLocalizationService());
}

} // namespace
} // namespace Vantrel::UI::Testing
