// Input fields driven by scripted key events and the on-screen keyboard stand-in: validation by
// content type, the character limit with a selection, cancelling, passwords and the clipboard, caret
// moves, and what the text setter does and does not do.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/TouchScreenKeyboard.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

using Engine::KeyCode;
using Engine::KeyEvent;
using Engine::KeyEventQueue;
using Mods = Engine::EventModifiers;
using ContentType = InputField::ContentType;

// Fixture with one field on a 400 by 100 screen. The field is 300 wide and its label 280, both
// centred, so the label spans screen x 60 to 340; the pointer test depends on those numbers. Tests
// push key events or set keyboard state, step a frame, and then compare the field, the label and
// the reported values.
class InputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen, keyboard, input method and device are static state shared by the whole process.
        // They are reset before the world is built, so nothing left by an earlier test can leak
        // into this one.
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(400, 100);
        Engine::TouchScreenKeyboard::Reset();
        Engine::InputMethod::Reset();
        Engine::Device::Reset();
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        es->AddComponent<Engine::StandaloneInputModule>();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        auto* rect = Engine::RectTransform::Create("Field", canvas->transform());
        rect->SetSizeDelta({300, 40});
        rect->gameObject()->AddComponent<Engine::Image>();
        auto* textRect = Engine::RectTransform::Create("Text", rect->transform());
        textRect->SetSizeDelta({280, 30});
        label = textRect->gameObject()->AddComponent<Label>();
        label->SetFont(Engine::Font::GetDefault());
        label->SetDefaultFontSize(16);
        field = rect->gameObject()->AddComponent<InputField>();
        field->SetTextComponent(label);
        // ValueChanged fires when an edit ends, not for each typed character or SetText call,
        // hence the name of the list. Tests use it to check both the final text and that it was
        // reported once.
        field->ValueChanged().Add([this](const std::string& v) { ended.push_back(v); });
        Step();
    }
    void TearDown() override {
        // The world goes first, while the static services are still in the state the test left
        // them in. The label and field pointers must not be used after this.
        world.reset();
        Engine::TouchScreenKeyboard::Reset();
        Engine::InputMethod::Reset();
        Engine::Device::Reset();
        Engine::Screen::ResetToDefaults();
    }
    void Step(int frames = 1) { world->Step(frames); }
    // Starts editing (all text selected).
    void Activate() {
        field->ActivateInputField();
        Step();
        // A failed ASSERT returns from this helper alone, so the calling test carries on after the
        // failure is recorded.
        ASSERT_TRUE(field->isFocused());
    }
    void Type(const std::u16string& characters) {
        // The characters go in without a key code, so they act as plain text and not as shortcuts.
        // They are queued together and handled in a single frame, in order.
        for (char16_t c : characters)
            KeyEventQueue::Push(KeyEvent::Key(KeyCode::None, c));
        Step();
    }
    void Press(KeyCode key, Mods mods = Mods::None) {
        // The event carries no character, so whatever it does comes from the key code and the
        // modifiers.
        KeyEventQueue::Push(KeyEvent::Key(key, 0, mods));
        Step();
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Label* label = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> ended;
};

struct ValidationCase {
    const char* name;
    ContentType contentType;
    std::string start;
    int caret; // where typing starts; -1: the end
    std::u16string typed;
    std::string expected;
};

// gtest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// ValidationCase. It makes a failure show the case name in place of a dump of the struct's bytes.
void PrintTo(const ValidationCase& c, std::ostream* os) {
    *os << c.name;
}

class Validation : public InputFieldTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, TypedCharactersAreKeptChangedOrRefused) {
    const ValidationCase& c = GetParam();
    field->SetContentType(c.contentType);
    field->SetText(c.start);
    Activate();
    // Activation selects the whole text, so the caret is placed afterwards; otherwise the first
    // typed character would replace the starting text. The size in bytes serves as the end
    // position because the starting texts are plain ASCII.
    field->SetCaretPosition(c.caret < 0 ? static_cast<int>(c.start.size()) : c.caret);
    Type(c.typed);
    EXPECT_EQ(field->text(), c.expected);
}

// Each character is judged against the text accepted so far. For "-12-3a" the first minus is at
// position 0 and stays, the second would be at 3 and is refused, as is the letter, which leaves
// "-123". With the caret before "-5", neither a digit nor another minus may go in front. For "john
// smith" the second space is refused and the letter after the first is raised.
INSTANTIATE_TEST_SUITE_P(
    , Validation,
    ::testing::Values(
        ValidationCase{"IntegerMinusOnlyFirst", ContentType::IntegerNumber, "", -1, u"-12-3a", "-123"},
        ValidationCase{"IntegerNothingBeforeTheMinus", ContentType::IntegerNumber, "-5", 0, u"7-", "-5"},
        ValidationCase{"IntegerMinusAtTheStart", ContentType::IntegerNumber, "12", 0, u"-", "-12"},
        ValidationCase{"DecimalOnePoint", ContentType::DecimalNumber, "", -1, u"-1.2.3", "-1.23"},
        ValidationCase{"Alphanumeric", ContentType::Alphanumeric, "", -1, u"ab-c 1_", "abc1"},
        ValidationCase{"NameCapitalisesWords", ContentType::Name, "", -1, u"john  smith", "John Smith"},
        ValidationCase{"NameLowersInsideWords", ContentType::Name, "", -1, u"ANNA", "Anna"},
        ValidationCase{"NameUpperAfterTrailingSpace", ContentType::Name, "Ann ", -1, u"m", "Ann M"},
        ValidationCase{"NameOneApostrophe", ContentType::Name, "", -1, u"o'nei'll", "O'neill"},
        ValidationCase{"EmailSecondAtRefused", ContentType::EmailAddress, "", -1, u"a@b@c.d", "a@bc.d"},
        ValidationCase{"EmailNoDoublePoint", ContentType::EmailAddress, "", -1, u"a..b!~", "a.b!~"},
        ValidationCase{"PinIsWholeNumbers", ContentType::Pin, "", -1, u"12a.4", "124"}),
    [](const ::testing::TestParamInfo<ValidationCase>& param) { return std::string(param.param.name); });

TEST_F(InputFieldTest, ACustomValidatorReplacesTheContentTypesValidation) {
    field->SetContentType(ContentType::IntegerNumber);
    // A validator returns the character to insert, possibly changed, or 0 to refuse it.
    // Subtracting 32 turns an ASCII lower-case letter into its capital. The integer rules would
    // refuse letters, so "AB1" shows that the validator is used in their place.
    field->SetOnValidateInput([](const std::string&, int, char16_t c) -> char16_t {
        return c == u'x' ? 0 : static_cast<char16_t>(c >= u'a' && c <= u'z' ? c - 32 : c);
    });
    Activate();
    Type(u"abx1");
    EXPECT_EQ(field->text(), "AB1");
}

TEST_F(InputFieldTest, AtTheCharacterLimitASelectionIsReplacedAndWithoutOneNothingIsTyped) {
    field->SetCharacterLimit(5);
    field->SetText("abcde");
    Activate();
    // Positions lie between characters, so 2 to 4 selects "cd". Replacing it with X gives four
    // characters, Y fills the fifth place, and Z finds the limit reached with nothing selected.
    field->SetSelectionAnchorPosition(2);
    field->SetSelectionFocusPosition(4);
    Type(u"X");
    EXPECT_EQ(field->text(), "abXe");
    Type(u"Y");
    EXPECT_EQ(field->text(), "abXYe");
    Type(u"Z");
    EXPECT_EQ(field->text(), "abXYe");
    // All selected: the whole text gives way to the character.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::A, u'a', Mods::Control));
    // Both events wait in the queue for the same frame, so the selection made by the first must
    // already be in force when the second is handled.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::None, u'q'));
    Step();
    EXPECT_EQ(field->text(), "q");
}

TEST_F(InputFieldTest, EscapeRestoresTheTextAndTheEndOfTheEditReportsIt) {
    std::vector<std::string> endEdits;
    field->SetText("Start");
    Activate();
    // Typing replaces "Start", since activation selected it. Nothing is reported until the edit
    // ends.
    Type(u"abc");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_TRUE(ended.empty());
    Press(KeyCode::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(field->text(), "Start");
    EXPECT_EQ(label->text(), "Start");
    // A cancelled edit still reports once, and with the restored text instead of the typed one.
    EXPECT_EQ(ended, (std::vector<std::string>{"Start"}));
}

TEST_F(InputFieldTest, ReturnEndsTheEditWithTheTypedTextOnce) {
    Activate();
    Type(u"abc");
    Press(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->wasCanceled());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, APasswordShowsAsterisksAndCopiesNothing) {
    field->SetContentType(ContentType::Password);
    field->SetText("secret");
    EXPECT_EQ(label->text(), "******");
    Activate();
    Engine::Device::SetClipboard("before");
    // Copying from a password field overwrites the clipboard with an empty string, so "before"
    // does not survive. Cutting does the same and still removes the selected text from the field.
    Press(KeyCode::C, Mods::Control);
    EXPECT_EQ(Engine::Device::clipboard(), "");
    Press(KeyCode::X, Mods::Control);
    EXPECT_EQ(Engine::Device::clipboard(), "");
    EXPECT_EQ(field->text(), "");
    field->SetAsteriskChar(u'#');
    field->SetText("pin");
    EXPECT_EQ(label->text(), "###");
}

TEST_F(InputFieldTest, AStandardFieldCopiesCutsAndPastesTheSelection) {
    field->SetText("hello world");
    Activate();
    field->SetSelectionAnchorPosition(0);
    field->SetSelectionFocusPosition(5);
    Press(KeyCode::C, Mods::Control);
    EXPECT_EQ(Engine::Device::clipboard(), "hello");
    // Copying leaves the selection in place, so the cut takes the same five characters. End then
    // moves the caret behind " world", where the paste goes in.
    Press(KeyCode::X, Mods::Control);
    EXPECT_EQ(field->text(), " world");
    Press(KeyCode::End);
    Press(KeyCode::V, Mods::Control);
    EXPECT_EQ(field->text(), " worldhello");
}

TEST_F(InputFieldTest, CaretMovesByCharacterAndWordAndShiftSelects) {
    field->SetText("one two three");
    Activate();
    // End puts the caret at 13. Each word step goes to the start of a word: first 8, before
    // "three", then 4, before "two". Two shifted steps select "tw", Backspace removes it and
    // leaves the caret at 4, and Delete then takes the remaining "o".
    Press(KeyCode::End);
    Press(KeyCode::LeftArrow, Mods::Control);
    EXPECT_EQ(field->caretPosition(), 8);
    Press(KeyCode::LeftArrow, Mods::Control);
    EXPECT_EQ(field->caretPosition(), 4);
    Press(KeyCode::RightArrow, Mods::Shift);
    Press(KeyCode::RightArrow, Mods::Shift);
    EXPECT_TRUE(field->hasSelection());
    Press(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "one o three");
    Press(KeyCode::Delete);
    EXPECT_EQ(field->text(), "one  three");
    // The selection runs from 4 back to 0, with its moving end on the left. An unshifted right
    // arrow goes to the right edge, 4, and not one step on from the moving end.
    Press(KeyCode::Home, Mods::Shift);
    Press(KeyCode::RightArrow); // collapses to the selection's end
    EXPECT_FALSE(field->hasSelection());
    EXPECT_EQ(field->caretPosition(), 4);
}

TEST_F(InputFieldTest, TheTextSetterKeepsOrPullsTheCaretAndDoesNotEndTheEdit) {
    Activate();
    field->SetText("1234");
    field->SetCaretPosition(3);
    field->SetText("abcdef");
    // The caret keeps its index as long as the new text reaches that far: 3 is valid in "abcdef",
    // while "ab" pulls it back to its length, 2.
    EXPECT_EQ(field->caretPosition(), 3);
    EXPECT_EQ(field->text(), "abcdef");
    field->SetText("ab");
    EXPECT_EQ(field->caretPosition(), 2);
    EXPECT_TRUE(ended.empty());
}

// The text setter takes text by the rules typing does: the content type's validation (or the
// validator) and the character limit, whether the field is editing or not.
struct SetTextCase {
    const char* name;
    ContentType contentType;
    // Zero means no limit: the cases that use it keep everything their validation accepts.
    int characterLimit;
    // Runs the setter with the field focused or idle, as the rules must hold in both states.
    bool editing;
    std::string set;
    std::string expected;
};

void PrintTo(const SetTextCase& c, std::ostream* os) {
    *os << c.name;
}

class SetTextRules : public InputFieldTest, public ::testing::WithParamInterface<SetTextCase> {};

TEST_P(SetTextRules, ApplyAsTheyDoToTyping) {
    const SetTextCase& c = GetParam();
    field->SetContentType(c.contentType);
    // The limit and the content type are set before the text, so the setter has both to apply in
    // one call.
    field->SetCharacterLimit(c.characterLimit);
    if (c.editing) Activate();
    field->SetText(c.set);
    EXPECT_EQ(field->text(), c.expected);
    EXPECT_LE(field->caretPosition(), static_cast<int>(c.expected.size()));
}

// Validation comes before the limit: "9x8y7z6" first loses its letters and is then cut to "987",
// whereas cutting first would leave "9x8" and then "98". In the split case the four escaped bytes
// form one UTF-8 character that needs more room than the one unit left after "ab", so it is
// dropped whole.
INSTANTIATE_TEST_SUITE_P(
    , SetTextRules,
    ::testing::Values(
        SetTextCase{"IntegerDropsLettersAndLaterMinus", ContentType::IntegerNumber, 0, false, "-1a2-3", "-123"},
        SetTextCase{"DecimalKeepsOnePoint", ContentType::DecimalNumber, 0, true, "1.2.3", "1.23"},
        SetTextCase{"PinIsDigitsOnly", ContentType::Pin, 0, false, "12 34x", "1234"},
        SetTextCase{"AlphanumericDropsPunctuation", ContentType::Alphanumeric, 0, false, "room-42!", "room42"},
        SetTextCase{"NameCapitalises", ContentType::Name, 0, true, "jOHN  smith", "John Smith"},
        SetTextCase{"EmailOneAt", ContentType::EmailAddress, 0, false, "a@b@c.d", "a@bc.d"},
        SetTextCase{"LimitCutsStandardText", ContentType::Standard, 4, false, "abcdefgh", "abcd"},
        SetTextCase{"LimitAfterValidation", ContentType::IntegerNumber, 3, true, "9x8y7z6", "987"},
        SetTextCase{"LimitNeverSplitsACharacter", ContentType::Standard, 3, false, "ab\xF0\x9F\x98\x80", "ab"},
        SetTextCase{"NothingLeft", ContentType::IntegerNumber, 0, false, "abc", ""}),
    [](const ::testing::TestParamInfo<SetTextCase>& param) { return std::string(param.param.name); });

TEST_F(InputFieldTest, TheTextSetterGoesThroughACustomValidator) {
    // The validator sees the accepted text and the insert position, not the raw input. In "axbcd",
    // a goes in at 0, x is refused, and b goes in at 1 because x never reached the text. The next
    // position is 2, so c and d are refused.
    field->SetOnValidateInput([](const std::string& text, int pos, char16_t c) -> char16_t {
        return pos < 2 && c != u'x' && text.find('x') == std::string::npos ? c : 0;
    });
    field->SetText("axbcd");
    EXPECT_EQ(field->text(), "ab");
}

TEST_F(InputFieldTest, TheOnScreenKeyboardsTextFlowsIntoTheFieldUntilDone) {
    // Support is switched on before activation, because activation is the point at which the field
    // opens the keyboard.
    Engine::TouchScreenKeyboard::SetSupported(true);
    field->SetContentType(ContentType::IntegerNumber);
    Activate();
    const auto keyboard = Engine::TouchScreenKeyboard::current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->type(), Engine::TouchScreenKeyboardType::NumberPad);
    keyboard->Type("12a3");
    // The field picks up the keyboard's text during a frame, so the correction can be seen after
    // the step and not right after Type.
    Step();
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(keyboard->text(), "123"); // the corrected text goes back into the keyboard
    EXPECT_EQ(label->text(), "123");
    // Typed keys do nothing while the keyboard is in charge.
    Type(u"9");
    EXPECT_EQ(field->text(), "123");
    keyboard->PressDone();
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"123"}));
}

TEST_F(InputFieldTest, CancellingTheOnScreenKeyboardRestoresTheText) {
    Engine::TouchScreenKeyboard::SetSupported(true);
    field->SetText("orig");
    Activate();
    const auto keyboard = Engine::TouchScreenKeyboard::current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_EQ(keyboard->text(), "orig");
    // Type on the keyboard replaces its whole text, including the "orig" it was opened with.
    keyboard->Type("changed");
    Step();
    EXPECT_EQ(field->text(), "changed");
    keyboard->PressCancel();
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(field->wasCanceled());
    EXPECT_EQ(field->text(), "orig");
    EXPECT_EQ(ended, (std::vector<std::string>{"orig"}));
}

TEST_F(InputFieldTest, ALineFeedFromTheKeyboardOfAMultiLineSubmitFieldEndsTheEdit) {
    Engine::TouchScreenKeyboard::SetSupported(true);
    field->SetLineType(InputField::LineType::MultiLineSubmit);
    Activate();
    const auto keyboard = Engine::TouchScreenKeyboard::current();
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->multiline());
    // The carriage return counts as the line feed that submits. The text before it is kept and
    // "two" is dropped.
    keyboard->Type("one\rtwo");
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "one");
    EXPECT_EQ(ended, (std::vector<std::string>{"one"}));
}

TEST_F(InputFieldTest, AKeyboardClosedFromOutsideEndsTheEditWithItsText) {
    Engine::TouchScreenKeyboard::SetSupported(true);
    field->SetCharacterLimit(3);
    Activate();
    const auto keyboard = Engine::TouchScreenKeyboard::current();
    ASSERT_NE(keyboard, nullptr);
    keyboard->Type("abcdef");
    // Text and closing arrive with no frame between them, so the field must take the keyboard's
    // last text in the same step that ends the edit. The limit of 3 still applies and cuts it to
    // "abc".
    keyboard->SetActive(false);
    Step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"abc"}));
}

TEST_F(InputFieldTest, APasswordOpensASecureKeyboardWithoutAutocorrection) {
    Engine::TouchScreenKeyboard::SetSupported(true);
    field->SetContentType(ContentType::Password);
    Activate();
    const auto keyboard = Engine::TouchScreenKeyboard::current();
    ASSERT_NE(keyboard, nullptr);
    // Hiding the characters has to reach the platform keyboard too, so the password type is passed
    // on as secure and with autocorrection off.
    EXPECT_TRUE(keyboard->secure());
    EXPECT_FALSE(keyboard->autocorrection());
}

struct ContentTypeCase {
    ContentType contentType;
    InputField::LineType lineType;
    InputField::InputType inputType;
    Engine::TouchScreenKeyboardType keyboard;
    InputField::CharacterValidation validation;
};

class ContentTypes : public InputFieldTest, public ::testing::WithParamInterface<ContentTypeCase> {};

TEST_P(ContentTypes, SetTheirLineInputKeyboardAndValidation) {
    const ContentTypeCase& c = GetParam();
    // Starting from a multi-line type makes the effect of each content type visible: those that
    // need a single line must switch it back, while Autocorrected leaves it alone.
    field->SetLineType(InputField::LineType::MultiLineNewline);
    field->SetContentType(c.contentType);
    EXPECT_EQ(field->lineType(), c.lineType);
    EXPECT_EQ(field->inputType(), c.inputType);
    EXPECT_EQ(field->keyboardType(), c.keyboard);
    EXPECT_EQ(field->characterValidation(), c.validation);
}

using LT = InputField::LineType;
using IT = InputField::InputType;
using KT = Engine::TouchScreenKeyboardType;
using CV = InputField::CharacterValidation;
// Password and Pin share the hidden input type but differ in the rest: Pin adds the number pad and
// integer validation, while Password accepts any character.
INSTANTIATE_TEST_SUITE_P(
    , ContentTypes,
    ::testing::Values(
        ContentTypeCase{ContentType::Autocorrected, LT::MultiLineNewline, IT::AutoCorrect, KT::Default,
                        CV::None},
        ContentTypeCase{ContentType::IntegerNumber, LT::SingleLine, IT::Standard, KT::NumberPad, CV::Integer},
        ContentTypeCase{ContentType::DecimalNumber, LT::SingleLine, IT::Standard, KT::NumbersAndPunctuation,
                        CV::Decimal},
        ContentTypeCase{ContentType::Alphanumeric, LT::SingleLine, IT::Standard, KT::ASCIICapable,
                        CV::Alphanumeric},
        ContentTypeCase{ContentType::Name, LT::SingleLine, IT::Standard, KT::Default, CV::Name},
        ContentTypeCase{ContentType::EmailAddress, LT::SingleLine, IT::Standard, KT::EmailAddress,
                        CV::EmailAddress},
        ContentTypeCase{ContentType::Password, LT::SingleLine, IT::Password, KT::Default, CV::None},
        ContentTypeCase{ContentType::Pin, LT::SingleLine, IT::Password, KT::NumberPad, CV::Integer}));

TEST_F(InputFieldTest, ChangingOneSettingMakesTheContentTypeCustom) {
    field->SetContentType(ContentType::Name);
    // The keyboard belongs to what Name defines, so changing it alone turns the type into Custom.
    // Standard allows any line type, so the change below keeps it Standard.
    field->SetKeyboardType(Engine::TouchScreenKeyboardType::URL);
    EXPECT_EQ(field->contentType(), ContentType::Custom);
    field->SetContentType(ContentType::Standard);
    field->SetLineType(InputField::LineType::MultiLineSubmit);
    EXPECT_EQ(field->contentType(), ContentType::Standard);
}

TEST_F(InputFieldTest, AMultiLineFieldTypesLineFeedsAndASingleLineFieldDropsThem) {
    Activate();
    Type(u"a\tb\nc");
    EXPECT_EQ(field->text(), "abc");
    field->SetLineType(InputField::LineType::MultiLineNewline);
    Press(KeyCode::Return);
    // This Return carries a carriage return, which is stored as a line feed. The Press before it
    // carried no character and added nothing, so the text gains one line feed and not two.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::Return, u'\r'));
    Type(u"d");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(field->text(), "abc\nd");
}

TEST_F(InputFieldTest, ALongTextShowsTheRangeAroundTheCaret) {
    std::string longText;
    for (int i = 0; i < 120; ++i)
        longText.push_back(static_cast<char>('0' + i % 10));
    field->SetText(longText);
    // Idle: the start of the text, as much as fits.
    const std::string idle = label->text();
    EXPECT_LT(idle.size(), longText.size());
    // The lower bound keeps the prefix check meaningful, because an empty label would pass
    // starts_with as well. The same holds for the suffix check at the end of the text.
    EXPECT_GT(idle.size(), 5u);
    EXPECT_TRUE(longText.starts_with(idle));
    Activate();
    // Moving the caret to the end shifts the visible range, so the label now shows a tail of the
    // text, and Home shifts it back to the start.
    Press(KeyCode::End);
    const std::string atEnd = label->text();
    EXPECT_GT(atEnd.size(), 5u);
    EXPECT_TRUE(longText.ends_with(atEnd)) << atEnd;
    Press(KeyCode::Home);
    EXPECT_TRUE(longText.starts_with(label->text())) << label->text();
    Type(u"x");
    EXPECT_EQ(label->text().substr(0, 2), "x0");
    Press(KeyCode::Return);
    // The visible range affects the label alone; the field keeps all 121 characters.
    EXPECT_EQ(field->text(), "x" + longText);
}

TEST_F(InputFieldTest, ALabelResizedFromOutsideShowsAsMuchAsNowFits) {
    std::string longText(120, 'm');
    field->SetText(longText);
    const std::size_t wide = label->text().size();
    // The label is resized directly, without telling the field, so the field has to notice the new
    // width during the next step. Equal letters keep the comparison down to how many fit.
    label->rectTransform()->SetSizeDelta({100, 30});
    Step();
    EXPECT_LT(label->text().size(), wide);
    EXPECT_GT(label->text().size(), 0u);
}

TEST_F(InputFieldTest, TheCompositionIsShownAtTheCaretWithoutChangingTheText) {
    field->SetText("ac");
    Activate();
    field->SetCaretPosition(1);
    Engine::InputMethod::SetCompositionString("b");
    // The label is refreshed by hand, without stepping a frame, so the checks see the composition
    // just as it was set.
    field->UpdateLabel();
    EXPECT_EQ(label->text(), "abc");
    EXPECT_EQ(field->text(), "ac");
    // The reported position includes the composition: 1 in the text plus one composed character
    // gives 2, although the text itself is still "ac".
    EXPECT_EQ(field->caretPosition(), 2);
    // Caret setters wait for the composition to end.
    field->SetCaretPosition(0);
    EXPECT_EQ(field->caretPosition(), 2);
    Engine::InputMethod::SetCompositionString("");
    field->SetCaretPosition(0);
    EXPECT_EQ(field->caretPosition(), 0);
}

TEST_F(InputFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    auto* hint = Engine::RectTransform::Create("Hint", field->transform())
                     ->gameObject()
                     ->AddComponent<Engine::Image>();
    field->SetPlaceholder(hint);
    // The placeholder was attached after the field was set up, so a refresh brings its enabled
    // state in line with the text.
    field->UpdateLabel();
    EXPECT_TRUE(hint->enabled());
    field->SetText("a");
    EXPECT_FALSE(hint->enabled());
    field->SetText("");
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, AppendTypesPrintableCharactersOnly) {
    Activate();
    // The literal is split so that the hex escape ends after 01; written together, the b would be
    // read as another hex digit. The control character and the tab are both dropped.
    field->Append(std::string("a\x01"
                              "b\tc"));
    EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, WhileEditingACaretObjectIsDrawnOverTheText) {
    field->SetText("abc");
    Activate();
    Press(KeyCode::End);
    Engine::Transform* parent = label->transform()->parent();
    ASSERT_GT(parent->childCount(), 0);
    // The field creates the caret object itself and names it after its own object, "Field". Tests
    // reach its mesh as the first child of the label's parent, so that position matters.
    Engine::Transform* first = parent->GetChild(0);
    EXPECT_EQ(first->gameObject()->name(), "Field Input Caret");
    auto* renderer = first->gameObject()->GetComponent<Engine::CanvasRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->vertices().size(), 4u); // one caret quad
    // The selection quad takes the place of the caret quad, so the count stays at 4 and does not
    // grow to 8.
    Press(KeyCode::Home, Mods::Shift);
    EXPECT_EQ(renderer->vertices().size(), 4u); // one selection quad for one line
    Press(KeyCode::Return);
    EXPECT_TRUE(renderer->vertices().empty());
}

TEST_F(InputFieldTest, APressPlacesTheCaretAndADragSelects) {
    field->SetText("abcdef");
    Activate();
    Press(KeyCode::End);
    // The text starts at the label's left edge, screen x 60.
    Engine::PointerEventData data(Engine::EventSystem::current());
    data.SetButton(Engine::PointerEventData::InputButton::Left);
    data.SetPosition({61, 50});
    field->OnPointerDown(data);
    EXPECT_EQ(field->caretPosition(), 0);
    EXPECT_FALSE(field->hasSelection());
    field->OnBeginDrag(data);
    // At x 330 the pointer is still inside the label but well past the six short characters, so
    // the focus goes to the end, 6, while the anchor stays where the press put it.
    data.SetPosition({330, 50});
    field->OnDrag(data);
    EXPECT_EQ(field->selectionAnchorPosition(), 0);
    EXPECT_EQ(field->selectionFocusPosition(), 6);
    field->OnEndDrag(data);
}

TEST_F(InputFieldTest, TheCaretShowsDuringTheFirstHalfOfEachBlinkPeriod) {
    // A rate of 1 gives a period of one second, with the caret visible for the first half. At 60
    // frames per second, 36 frames reach 0.6 s, in the hidden half, and 30 more reach 1.1 s, which
    // is 0.1 s into the next period.
    field->SetCaretBlinkRate(1.0f);
    field->SetText("abc");
    Activate();
    Press(KeyCode::End);
    auto* renderer =
        label->transform()->parent()->GetChild(0)->gameObject()->GetComponent<Engine::CanvasRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->vertices().size(), 4u);
    Step(36); // 0.6 s after the last refresh
    EXPECT_TRUE(renderer->vertices().empty());
    Step(30); // 1.1 s
    EXPECT_EQ(renderer->vertices().size(), 4u);
    // Without blinking it stays.
    field->SetCaretBlinkRate(0.0f);
    Step(36);
    EXPECT_EQ(renderer->vertices().size(), 4u);
}

TEST_F(InputFieldTest, SelectingAnotherObjectEndsTheEdit) {
    Activate();
    Type(u"hi");
    // No frame is stepped after this call, so the field must end its edit and report the text from
    // within the change of selection.
    Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"hi"}));
}

TEST_F(InputFieldTest, ActivationNeedsAnInteractableField) {
    // The request is made on a field that is not interactable and must be ignored. The step gives
    // a delayed activation the chance to show up before the check.
    field->SetInteractable(false);
    field->ActivateInputField();
    Step();
    EXPECT_FALSE(field->isFocused());
}

} // namespace
} // namespace Vantrel::UI::Testing
