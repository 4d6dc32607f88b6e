// The story popup from its packaged window: lines asked for while one is up follow one after another,
// each with its own callbacks; a tap while a dialogue is typed completes it and the next tap closes it;
// typing never splits a letter; a timed line closes itself; a line with no popup to show it does not
// keep anyone waiting. A tap through the event system reaches the popup.
#include "engine/ui/UITestSupport.h"

#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/io/Resources.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/ui/Label.h"
#include "game/menus/UIManager.h"
#include "game/race/story/StoryPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::StoryPopup;

// Runs the popup frame by frame and notes the order of its callbacks in a log. The first line
// asked for is shown and the others wait in a static queue; a tap or an elapsed duration closes
// the current line and lets the next one in. A dialogue is typed out over several frames, so a tap
// means something different before and after the typing ends. The queue and the current popup
// outlive a test, which is why the fixture clears them.
class StoryPopupTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        // The size is set before the base set-up runs. It makes 960, 540, the point of the
        // recorded taps, the middle of the screen.
        screenWidth = 1920;
        screenHeight = 1080;
        UITest::SetUp();
        Engine::SceneFile::RegisterLoaders();
        StoryPopup::ClearQueue();
        auto prefab = Engine::Resources::Load<Engine::Prefab>("UI/StoryPopup");
        ASSERT_TRUE(prefab);
        canvas = MakeCanvas();
        Engine::GameObject* go = Engine::Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        go->transform()->SetParent(canvas->transform(), false);
        popup = go->GetComponent<StoryPopup>();
        ASSERT_NE(popup, nullptr);
        go->SetActive(false); // a window waits hidden until it is shown
        Step();
    }
    void TearDown() override {
        StoryPopup::ClearQueue();
        // The Japanese line test ends with its popup still up, which would leave Story as the
        // current popup for whatever runs next.
        Game::UIManager::SetCurrentPopup(Game::PopupType::None);
        UITest::TearDown();
    }

    // Callbacks that write what happened to `log`.
    std::function<void()> Note(std::string what) {
        // The text is captured by value, so the callback may run many frames after the argument is
        // gone. The log is reached through the fixture, which outlives the popup's use of it.
        return [this, what] { log.push_back(what); };
    }
    // Reads what the dialogue label holds at this moment, which is only the beginning of the line
    // while it is being typed.
    std::string Shown() const { return popup->dialogueLabel->LabelController().NonLocalizedText(); }

    Engine::Canvas* canvas = nullptr;
    StoryPopup* popup = nullptr;
    std::vector<std::string> log;
};

TEST_F(StoryPopupTest, ThePackagedWindowIsFoundByItsKeyAndNamesItsFont) {
    EXPECT_EQ(popup->key, StoryPopup::Key);
    EXPECT_EQ(StoryPopup::Instance(), popup);
    ASSERT_TRUE(popup->narration && popup->narrationLabel && popup->dialogue && popup->dialogueLabel &&
                popup->canvasGroup);
    EXPECT_NE(popup->narrationLabel->font(), nullptr);
    EXPECT_NE(popup->dialogueLabel->font(), nullptr);
}

TEST_F(StoryPopupTest, ThreeLinesInARowPlayOneAfterAnotherEachWithItsOwnCallbacks) {
    // A duration of 0 sets no time limit, so each of these lines stays until it is tapped.
    popup->ShowNarration("LINE_A", 0.0f, Note("show A"), Note("hide A"));
    popup->ShowNarration("LINE_B", 0.0f, Note("show B"), Note("hide B"));
    popup->ShowDialogue("LINE_C", 0.0f, Note("show C"), Note("hide C"));
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"show A"})) << "the later lines wait";
    // The line on screen is not counted: three were asked for, one is shown and two wait.
    EXPECT_EQ(StoryPopup::Queued(), 2u);
    EXPECT_EQ(popup->Text(), "LINE_A");
    EXPECT_TRUE(popup->narration->activeSelf());
    EXPECT_FALSE(popup->dialogue->activeSelf());
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::Story);

    // A narration closes on a single tap. Its hide callback runs before the next line's show
    // callback, and both have run by the end of the following frame.
    popup->Tap();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "hide A", "show B"}));
    EXPECT_EQ(popup->Text(), "LINE_B");
    popup->Tap();
    Step();
    EXPECT_EQ(popup->Text(), "LINE_C");
    EXPECT_TRUE(popup->dialogue->activeSelf()) << "the third line is a dialogue";
    EXPECT_FALSE(popup->narration->activeSelf());
    // Gives the six characters of LINE_C time to be typed out. Otherwise the tap would only
    // complete the text and the hide callback would not come.
    Step(30);
    popup->Tap();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"show A", "hide A", "show B", "hide B", "show C", "hide C"}));
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(StoryPopup::Queued(), 0u);
    EXPECT_EQ(Game::UIManager::CurrentPopup(), Game::PopupType::None);
}

TEST_F(StoryPopupTest, ATapWhileTypingCompletesTheDialogueAndASecondTapClosesIt) {
    const std::string line = "A LINE TYPED OUT LETTER BY LETTER";
    popup->ShowDialogue(line, 0.0f, Note("show"), Note("hide"));
    // After three frames some of the 33 characters must be there, but not all, or there would be
    // no typing left to interrupt.
    Step(3);
    ASSERT_TRUE(popup->Printing());
    const std::string partly = Shown();
    EXPECT_FALSE(partly.empty());
    EXPECT_LT(partly.size(), line.size());
    // What is shown has to be a true beginning of the line, not just a shorter text.
    EXPECT_EQ(line.compare(0, partly.size(), partly), 0) << partly;

    popup->Tap();
    EXPECT_FALSE(popup->Printing());
    EXPECT_EQ(Shown(), line);
    Step(5);
    EXPECT_TRUE(popup->Showing()) << "the first tap only completes the text";
    EXPECT_EQ(log, (std::vector<std::string>{"show"}));

    popup->Tap();
    Step();
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(StoryPopupTest, TypingShowsWholeLettersOfAJapaneseLineAndEndsByItself) {
    const std::string line = "こんにちは、世界";
    popup->ShowDialogue(line, 0.0f, nullptr, nullptr);
    bool ended = false;
    // The limit of 30 frames turns typing that does not finish into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 30 && !ended; ++frame) {
        Step();
        const std::string shown = Shown();
        // The line has 8 characters and so 24 bytes in UTF-8. A cut inside a letter, for example
        // after 4 bytes, would leave a remainder of 1.
        EXPECT_EQ(shown.size() % 3, 0u) << "each of these letters takes three bytes";
        EXPECT_EQ(line.compare(0, shown.size(), shown), 0);
        ended = !popup->Printing();
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(Shown(), line);
    EXPECT_TRUE(popup->Showing()) << "a line without a duration waits for a tap";
}

TEST_F(StoryPopupTest, ALineWithADurationClosesItselfAfterItInRealTime) {
    popup->ShowNarration("TIMED", 1.0f, Note("show"), Note("hide"));
    // The line must still be up after 50 frames and gone after 70, so its one second has to run
    // out between the two.
    Step(50);
    EXPECT_TRUE(popup->Showing());
    Step(20);
    EXPECT_FALSE(popup->Showing());
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(StoryPopupTest, ARecordedTapOnTheScreenCompletesAndThenClosesTheDialogue) {
    // The other tests call Tap directly. Here the event system, its input module and a raycaster
    // on the canvas have to turn a screen touch into that tap.
    auto* eventSystem = Engine::GameObject::Create("EventSystem");
    eventSystem->AddComponent<Engine::EventSystem>();
    Engine::EngineInputPointerSource source;
    eventSystem->AddComponent<Engine::StandaloneInputModule>()->SetInput(&source);
    canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
    // Long enough that typing is still going on when the first recorded tap arrives.
    popup->ShowDialogue("A LONG LINE OF DIALOGUE THAT TAKES A WHILE TO TYPE", 0.0f, Note("show"),
                        Note("hide"));
    Step();
    std::string error;
    auto recording = Engine::InputRecording::FromJson(
        R"({"frames": [
              {"frame": 1, "events": [{"type": "TouchDown", "pointer": 0, "x": 960, "y": 540}]},
              {"frame": 2, "events": [{"type": "TouchUp", "pointer": 0, "x": 960, "y": 540}]},
              {"frame": 8, "events": [{"type": "TouchDown", "pointer": 0, "x": 960, "y": 540}]},
              {"frame": 9, "events": [{"type": "TouchUp", "pointer": 0, "x": 960, "y": 540}]}]})",
        error);
    ASSERT_TRUE(recording) << error;
    world->Extension<Engine::InputSystem>().StartPlayback(std::move(*recording));
    // Four frames cover the first tap, on frames 1 and 2, but not the second, on frames 8 and 9.
    // The eight frames after the checks bring playback past that one.
    Step(4);
    EXPECT_FALSE(popup->Printing()) << "the first tap completed the text";
    EXPECT_TRUE(popup->Showing());
    Step(8);
    EXPECT_FALSE(popup->Showing()) << "the second tap closed it";
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
}

// Uses a world of its own instead of the fixture, which would create a popup.
TEST(StoryPopupMissing, ALineWithNoPopupRunsBothCallbacksAtOnce) {
    Engine::Testing::TestWorld world;
    ASSERT_EQ(StoryPopup::Instance(), nullptr);
    std::vector<std::string> log;
    StoryPopup::Tell(
        StoryPopup::Type::Dialogue, "NOBODY_SEES_THIS", 0.0f, [&log] { log.push_back("show"); },
        [&log] { log.push_back("hide"); });
    // Checked without stepping the world: both callbacks have run, show before hide, by the time
    // Tell returns.
    EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));
}

} // namespace
