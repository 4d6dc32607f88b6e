// What text fields read besides pointers: the frame's key events, the stand-in on-screen keyboard
// and the input-method composition.
#include "engine/core/EngineTestWorld.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

namespace Engine::Testing {
namespace {

// Push collects events for later and Step turns them into the frame's list. PopEvent walks through
// that list with a position of its own, which is why reading it to the end leaves frameEvents as
// it was.
TEST(KeyEvents, EventsPushedNowAreHandedOutNextFrameInOrderThenGone) {
    TestWorld world;
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::A, u'a'));
    // The same key twice, told apart by its character and its Shift modifier, so that a changed
    // order would show.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::A, u'A', EventModifiers::Shift));
    KeyEventQueue::Push(KeyEvent::Command("SelectAll"));
    KeyEvent e;
    EXPECT_FALSE(KeyEventQueue::PopEvent(e)); // not before the frame starts
    world.Step();
    ASSERT_EQ(KeyEventQueue::frameEvents().size(), 3u);
    ASSERT_TRUE(KeyEventQueue::PopEvent(e));
    EXPECT_EQ(e.character, u'a');
    EXPECT_FALSE(e.shift());
    ASSERT_TRUE(KeyEventQueue::PopEvent(e));
    EXPECT_TRUE(e.shift());
    ASSERT_TRUE(KeyEventQueue::PopEvent(e));
    EXPECT_EQ(e.type, KeyEvent::Type::ExecuteCommand);
    EXPECT_EQ(e.commandName, "SelectAll");
    EXPECT_FALSE(KeyEventQueue::PopEvent(e));
    // Popping does not hide them from the frame's list; the next frame starts empty.
    EXPECT_EQ(KeyEventQueue::frameEvents().size(), 3u);
    world.Step();
    EXPECT_TRUE(KeyEventQueue::frameEvents().empty());
}

class OnScreenKeyboard : public ::testing::Test {
protected:
    // The keyboard's state is static. Without the reset, support, the open keyboard or the hidden
    // input would carry over into the next test; the first one starts by expecting that there is
    // no support.
    void TearDown() override { TouchScreenKeyboard::Reset(); }
};

TEST_F(OnScreenKeyboard, OpensWithTheFieldsTextAndReportsWhatTheUserDid) {
    EXPECT_FALSE(TouchScreenKeyboard::isSupported());
    TouchScreenKeyboard::SetSupported(true);
    // The field asks for autocorrection, a single line and no secure entry.
    auto keyboard = TouchScreenKeyboard::Open("abc", TouchScreenKeyboardType::EmailAddress, true, false, false);
    EXPECT_EQ(TouchScreenKeyboard::current(), keyboard);
    EXPECT_TRUE(keyboard->active());
    EXPECT_TRUE(TouchScreenKeyboard::visible());
    EXPECT_GT(TouchScreenKeyboard::area().height, 0.0f);
    EXPECT_EQ(keyboard->type(), TouchScreenKeyboardType::EmailAddress);
    keyboard->Type("abcd@e");
    // Type replaces the whole text instead of adding to it: after abc, the result is abcd@e and
    // not abcabcd@e.
    EXPECT_EQ(keyboard->text(), "abcd@e");
    // Done closes the keyboard but the object stays readable, so a field can still fetch the final
    // text and status from it.
    keyboard->PressDone();
    EXPECT_TRUE(keyboard->done());
    EXPECT_FALSE(keyboard->active());
    EXPECT_EQ(keyboard->status(), TouchScreenKeyboard::Status::Done);
}

TEST_F(OnScreenKeyboard, SecureEntryTurnsAutocorrectionOffAndANewKeyboardTakesTheFocus) {
    // Autocorrection is asked for with the third argument and secure entry with the last one;
    // secure entry wins. Open hands out a keyboard here although support was not switched on.
    auto first = TouchScreenKeyboard::Open("", TouchScreenKeyboardType::Default, true, false, true);
    EXPECT_FALSE(first->autocorrection());
    // One keyboard is current at a time, so opening another ends the first with LostFocus, a
    // status of its own beside done and cancelled.
    auto second = TouchScreenKeyboard::Open("x");
    EXPECT_EQ(first->status(), TouchScreenKeyboard::Status::LostFocus);
    second->PressCancel();
    EXPECT_TRUE(second->wasCanceled());
    TouchScreenKeyboard::SetHideInput(true);
    EXPECT_TRUE(TouchScreenKeyboard::hideInput());
}

// The composition is static state without a fixture to clean it up, so the Reset at the end is
// part of what is tested and also keeps the text from leaking into other tests.
TEST(InputMethodState, CompositionIsSetByThePlatformAndReadByFields) {
    InputMethod::SetCompositionString("ka");
    InputMethod::SetImeCompositionMode(IMECompositionMode::On);
    InputMethod::SetCompositionCursorPos({10, 20});
    EXPECT_EQ(InputMethod::compositionString(), "ka");
    EXPECT_EQ(InputMethod::imeCompositionMode(), IMECompositionMode::On);
    EXPECT_EQ(InputMethod::compositionCursorPos(), (Vector2{10, 20}));
    InputMethod::Reset();
    EXPECT_TRUE(InputMethod::compositionString().empty());
    EXPECT_EQ(InputMethod::imeCompositionMode(), IMECompositionMode::Auto);
}

} // namespace
} // namespace Engine::Testing
