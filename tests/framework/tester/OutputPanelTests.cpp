// The log console: capture on the main thread only, the live list's cap and numbering, clearing,
// the line texts and colours, filters and their status, the ring buffer, rebinding once per frame and
// a steady frame that allocates nothing, and the status line's fade.
#include "TesterTestSupport.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/kernel/LogCapture.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/ThreadUtility.h"
#include "framework/tester/foldouts/ElementFactory.h"
#include "framework/tester/output/Buffer.h"
#include "framework/tester/output/OutputPanel.h"
#include "framework/tester/styles/UIStyles.h"

#include <gtest/gtest.h>

#include <thread>

namespace Vantrel::TesterGUI::Output {
namespace {

using Styles::UIStyles;

// The console panel on a fake overlay. The message list is static and shared by the process, yet
// the tests count on an empty list and on numbers from 1 after SetUp.
class Console : public ::testing::Test {
protected:
    void SetUp() override {
        consoleWas = Engine::Debug::IsConsoleEnabled();
        Engine::Debug::SetConsoleEnabled(false);
        // Capture takes messages from the main thread alone, so the thread running the test must
        // be registered before a line is logged.
        Utility::ThreadUtility::SetMainThreadId();
        overlay = std::make_unique<Testing::FakeOverlayService>();
        console = std::make_unique<OutputPanel>(std::make_shared<Foldouts::ElementFactory>());
        console->Setup();
    }
    void TearDown() override {
        console.reset();
        overlay.reset();
        Engine::Debug::SetConsoleEnabled(consoleWas);
    }
    void LogLines(int count, const std::string& prefix = "line ") {
        for (int i = 0; i < count; ++i) Engine::Debug::Log(prefix + std::to_string(i + 1));
    }
    // Shows the console in the overlay's document, laid out at a fixed height.
    void ShowConsole(float height = 200.0f) {
        auto area = std::make_shared<VisualElement>("OutputPanel");
        area->style().SetLength(Engine::UIElements::StyleProperty::Height, Engine::UIElements::Length::Px(height));
        area->Add(console->GetVisualElement());
        console->SetConsoleContainer(area);
        overlay->Show(area);
    }
    // One frame of the game: the engine-host's update, then the documents' work.
    void Frame() {
        CoreSeam::Update().Invoke();
        overlay->world->Step();
    }
    const MessageList& all() { return OutputPanel::allMessages(); }

    bool consoleWas = true;
    std::unique_ptr<Testing::FakeOverlayService> overlay;
    std::unique_ptr<OutputPanel> console;
};

TEST_F(Console, TheLiveListKeepsTheNewest3001After3101MessagesNumberedOn) {
    // The list may hold 3100 messages, a capacity of 3000 plus a chunk of 100. Message 3101 makes
    // it drop the oldest 100, which leaves 3001 with number 101 in front; 99 more fill it to 3100
    // again without a drop.
    LogLines(3101);
    ASSERT_EQ(all().Count(), 3001);
    EXPECT_EQ(all()[0].sequenceNumber, 101);
    EXPECT_EQ(all()[0].message, "line 101");
    EXPECT_EQ(all()[3000].sequenceNumber, 3101);
    LogLines(99);
    EXPECT_EQ(all().Count(), 3100) << "the list grows to capacity + chunk before dropping";
}

TEST_F(Console, NumberingGoesOnAfterClear) {
    LogLines(10);
    // Clear empties the list but leaves the counter at 10, so the next message gets 11 and a
    // number is not given twice.
    console->Clear();
    EXPECT_EQ(all().Count(), 0);
    Engine::Debug::Log("after");
    EXPECT_EQ(all()[0].sequenceNumber, 11);
}

TEST_F(Console, ClearMostNeedsThirtyMessagesAndDropsTwoThirds) {
    // With 29 messages ClearMost refuses and changes nothing. At 30 it drops the oldest 20 and
    // keeps 10, so number 21 comes first.
    LogLines(29);
    EXPECT_FALSE(console->ClearMost());
    EXPECT_EQ(all().Count(), 29);
    Engine::Debug::Log("30");
    EXPECT_TRUE(console->ClearMost());
    EXPECT_EQ(all().Count(), 10);
    EXPECT_EQ(all()[0].sequenceNumber, 21);
}

TEST_F(Console, AMessageLoggedOnAWorkerThreadNeverAppears) {
    std::thread worker([] { Engine::Debug::Log("from the worker"); });
    // The join makes sure that the worker has logged before the main thread does. Number 1 below
    // shows that the refused message did not use up a number.
    worker.join();
    Engine::Debug::Log("from the main thread");
    ASSERT_EQ(all().Count(), 1);
    EXPECT_EQ(all()[0].message, "from the main thread");
    EXPECT_EQ(all()[0].sequenceNumber, 1);
}

TEST_F(Console, FrameworkLogLinesArriveThroughTheEngineConsole) {
    Log::Warning("[TesterGUI] framework line");
    bool found = false;
    for (const ConsoleMessage& m : all().list)
        if (m.message.find("[TesterGUI] framework line") != std::string::npos) found = m.type == 2;
    EXPECT_TRUE(found);
}

TEST_F(Console, CaptureStopsAtTeardownAndDoesNotDependOnVisibility) {
    console->SetIsVisible(false);
    Engine::Debug::LogWarning("hidden");
    EXPECT_EQ(all().Count(), 1);
    EXPECT_EQ(all()[0].type, 2);
    // Teardown ends the capture but keeps the list, so the count stays at 1 and the earlier
    // message can still be read.
    console->Teardown();
    Engine::Debug::Log("after teardown");
    EXPECT_EQ(all().Count(), 1);
}

// One message and the line expected for it. The type is the number of an Engine::LogType: 0 error,
// 2 warning, 3 plain log, 4 exception. configure may be null, which leaves the line handler's
// settings at their defaults.
struct LineCase {
    const char* what;
    std::string message;
    int type;
    std::string stackTrace;
    std::function<void(Configuration::ConsoleLineHandlerConfiguration&)> configure;
    std::string expectedText;
    Engine::Color expectedColor;
};

class ConsoleLines : public Console, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConsoleLines, ShowTheirTextAndColour) {
    const LineCase& c = GetParam();
    if (c.configure) c.configure(console->lineConfig);
    console->HandleLog(c.message, c.stackTrace, static_cast<Engine::LogType>(c.type));
    const ConsoleMessage& m = all()[all().Count() - 1];
    EXPECT_EQ(console->lineHandler.LineText(m), c.expectedText);
    const Engine::Color color = console->lineHandler.LineColor(m);
    EXPECT_EQ(color.r, c.expectedColor.r);
    EXPECT_EQ(color.g, c.expectedColor.g);
    EXPECT_EQ(color.b, c.expectedColor.b);
    EXPECT_EQ(color.a, c.expectedColor.a);
}

using Config = Configuration::ConsoleLineHandlerConfiguration;
const std::string S300(300, 'x');
const Engine::Color Enabled{0.25f, 0.5f, 0.75f, 1.0f};

// Length is counted in UTF-16 units. In the third case 299 letters plus a character of two units
// make 301, and the cut at 300 splits that pair, so its remaining half appears as the replacement
// character before the suffix. A stack trace is added to the exception but not to the warning.
INSTANTIATE_TEST_SUITE_P(
    , ConsoleLines,
    ::testing::Values(
        LineCase{"300 shown whole", S300, 3, "", nullptr, S300, UIStyles::normalColor},
        LineCase{"301 trimmed", S300 + "y", 3, "", nullptr, S300 + " (log trimmed)", UIStyles::normalColor},
        LineCase{"units counted in UTF-16", std::string(299, 'x') + "\xF0\x9F\x98\x80", 3, "", nullptr,
                 std::string(299, 'x') + "\xEF\xBF\xBD (log trimmed)", UIStyles::normalColor},
        LineCase{"zoom past the length", "short", 3, "", [](Config& l) { l.useMessageZoom = true; }, "\u3016   \u3017",
                 UIStyles::normalColor},
        LineCase{"zoom", "0123456789abcdefghijKLMNOP", 3, "",
                 [](Config& l) {
                     // The window starts at index 20, where K stands, and takes three characters,
                     // KLM. The start is not set here, so it is the default; the five letters of
                     // "short" end before it, which leaves nothing but the padding between the
                     // brackets.
                     l.useMessageZoom = true;
                     l.zoomLength = 3;
                 },
                 "\u3016  KLM \u3017", UIStyles::normalColor},
        LineCase{"numbered", "hello", 3, "", [](Config& l) { l.lineNumbers = true; }, "1 hello", UIStyles::normalColor},
        LineCase{"warning yellow", "w", 2, "trace", nullptr, "w", UIStyles::warningColor},
        LineCase{"error", "e", 0, "", nullptr, "e", UIStyles::errorColor},
        LineCase{"exception with its trace", "boom", 4, "at Foo()", nullptr, "boom\nat Foo()", UIStyles::exceptionColor},
        LineCase{"exception without a trace", "boom", 4, "", nullptr, "boom", UIStyles::exceptionColor},
        LineCase{"first enabled matching preset", "Advertisements loaded", 3, "",
                 [](Config& l) {
                     l.enableColorFiltering = true;
                     // Presets are tried by index. Number 0 matches but is disabled, and number 1
                     // is enabled and matches with its own default text, so number 4 does not get
                     // its turn although it matches too.
                     l.settings.colorFilters[0] = {"loaded", {0.1f, 0.1f, 0.1f, 1}, false};
                     l.settings.colorFilters[1].enabled = true;
                     l.settings.colorFilters[4] = {"loaded", Enabled, true};
                 },
                 "Advertisements loaded", Engine::Color{0.6f, 0.4f, 0.8f, 1.0f}},
        LineCase{"no preset matches: dimmed", "nothing here", 3, "",
                 [](Config& l) {
                     l.enableColorFiltering = true;
                     l.settings.colorFilters[1].enabled = true;
                 },
                 "nothing here", UIStyles::dimColor},
        LineCase{"an empty preset colours every line", "anything", 0, "",
                 [](Config& l) {
                     l.enableColorFiltering = true;
                     // The type here is 0, an error, so a matching preset's colour wins over the
                     // colour of the type.
                     l.settings.colorFilters[2] = {"", Enabled, true};
                 },
                 "anything", Enabled}),
    [](const ::testing::TestParamInfo<LineCase>& param) {
        std::string name = param.param.what;
        // GoogleTest accepts letters, digits and underscores in a parameter name and wants each
        // name to be unique, so "300 shown whole" becomes 300_shown_whole. The cast is needed
        // because isalnum is undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(Console, FiltersMatchByCaseAndInversionAndReportOnTheStatusLine) {
    console->HandleLog("Error in module", "", Engine::LogType::Log);
    console->HandleLog("an error here", "", Engine::LogType::Log);
    console->HandleLog("all fine", "", Engine::LogType::Log);
    // The empty entry changes nothing in the result. With case respected it still shows in the
    // status as "Error, "; with case ignored the status has the word in lower case and leaves the
    // empty entry out.
    console->SetFilters({"Error", ""}, false);
    ASSERT_EQ(console->filteredMessages.Count(), 1);
    EXPECT_EQ(console->filteredMessages[0].message, "Error in module");
    EXPECT_EQ(&console->GetList(), &console->filteredMessages);
    EXPECT_EQ(overlay->status(), "Filtered 1 vs 3 (Error, )");

    console->lineConfig.caseInsensitive = true;
    console->SetFilters({"Error", ""}, false);
    EXPECT_EQ(console->filteredMessages.Count(), 2);
    EXPECT_EQ(overlay->status(), "Filtered 2 vs 3 (error)");

    // Inverted, the filter keeps the messages without a match. Case is still ignored from above,
    // so "ERROR again" is refused later while "more fine" joins.
    console->SetFilters({"error"}, true);
    ASSERT_EQ(console->filteredMessages.Count(), 1);
    EXPECT_EQ(console->filteredMessages[0].message, "all fine");
    console->HandleLog("more fine", "", Engine::LogType::Log);
    console->HandleLog("ERROR again", "", Engine::LogType::Log);
    EXPECT_EQ(console->filteredMessages.Count(), 2) << "new passing messages join the filtered list";

    console->SetFilters({}, false);
    EXPECT_EQ(overlay->status(), "Filters disabled. ");
    EXPECT_EQ(&console->GetList(), &OutputPanel::allMessages());
}

TEST_F(Console, ABurstRebindsOnceAndASteadyFrameAllocatesNothing) {
    ShowConsole();
    Frame();
    Frame();
    // The frames before this let the first layout finish, so the count starts from a settled list.
    // The 1000 messages then cost one rebinding, not one each.
    const long long before = console->listView->refreshCount();
    LogLines(1000);
    Frame();
    EXPECT_EQ(console->listView->refreshCount(), before + 1);
    // Only the lines that fit exist, and the last message is on the last line.
    const int lines = console->listView->visibleLineCount();
    EXPECT_GT(lines, 0);
    EXPECT_LT(lines, 40);
    auto* last = dynamic_cast<Label*>(console->listView->Line(lines - 1));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text(), "line 1000");
    Frame();
    Frame();

    Engine::Testing::AllocationCounter counter;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(console->listView->refreshCount(), before + 1);
}

TEST_F(Console, WhileHiddenNothingIsRebound) {
    ShowConsole();
    Frame();
    const long long before = console->listView->refreshCount();
    // Messages are still recorded while hidden. Showing the console makes up for them with one
    // rebinding in the next frame, here one for 5 messages.
    console->OnVisibilityChanged(false);
    LogLines(5);
    Frame();
    Frame();
    EXPECT_EQ(console->listView->refreshCount(), before);
    console->OnVisibilityChanged(true);
    Frame();
    EXPECT_EQ(console->listView->refreshCount(), before + 1);
}

TEST_F(Console, VisibilityFollowsTheContainerAndTheOverlay) {
    EXPECT_TRUE(console->IsVisible()) << "no container";
    ShowConsole();
    console->SetIsVisible(false);
    EXPECT_FALSE(console->IsVisible());
    console->SetIsVisible(true);
    EXPECT_TRUE(console->IsVisible());
    overlay->visibilityChanged.Invoke(false);
    EXPECT_FALSE(console->isVisible);
}

TEST_F(Console, TheListHasTheConsoleClassAndTheFrameIsOpaqueRed) {
    EXPECT_TRUE(console->listView->ClassListContains(UIStyles::outputPanel));
    console->SetFrameVisible(true);
    ShowConsole();
    const auto& s = console->listView->resolvedStyle();
    EXPECT_EQ(s.borderLeftWidth, 2.0f);
    EXPECT_EQ(s.borderColor.r, 7.0f);
    console->SetFrameVisible(false);
    Frame();
    EXPECT_EQ(console->listView->resolvedStyle().borderTopWidth, 0.0f);
}

TEST_F(Console, MoreWithoutAConsolePageLogsTheFailure) {
    ShowConsole();
    Testing::LogCapture logs(FilteredLogger::Severity::Error);
    Button* more = nullptr;
    for (VisualElement* e : console->GetVisualElement()->Query({}))
        if (auto* b = dynamic_cast<Button*>(e); b && b->text() == "More") more = b;
    ASSERT_NE(more, nullptr);
    // Without a foldout the click must not throw out of the event; it ends in one logged error.
    more->clicked.Invoke();
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_TRUE(logs.Lines()[0].text.starts_with("[ TesterGUI:GetConsoleTop] Exception ")) << logs.Lines()[0].text;

    console->consoleFoldout = std::make_shared<Foldout>("Console");
    // Closed without notifying, so that the open state checked below can come from the click
    // alone.
    console->consoleFoldout->SetValueWithoutNotify(false);
    more->clicked.Invoke();
    EXPECT_TRUE(console->consoleFoldout->value());
}

TEST(ConsoleBuffer, ARingOfFourAfterOneToSixReadsThreeToSix) {
    // After six Adds, 5 and 6 have overwritten 1 and 2, and index 0 means the oldest value kept,
    // so reading gives 3 to 6. Negative indexes count back from the capacity, not from Count:
    // partial[-1] is slot 3, still 0.
    Buffer<int> b(4);
    for (int i = 1; i <= 6; ++i) b.Add(i);
    EXPECT_EQ(b.Count(), 4);
    EXPECT_EQ(b.lastAddeValue, 6);
    std::vector<int> read;
    for (int v : b) read.push_back(v);
    EXPECT_EQ(read, (std::vector<int>{3, 4, 5, 6}));
    EXPECT_EQ(b[-1], 6) << "negative indexes count back from the end";

    Buffer<int> partial(4);
    partial.Add(1);
    partial.Add(2);
    EXPECT_EQ(partial.Count(), 2);
    EXPECT_EQ(partial[2], 0);
    EXPECT_EQ(partial[3], 0);
    EXPECT_EQ(partial[-1], 0) << "an unfilled slot";
    partial.Clear();
    EXPECT_EQ(partial.Count(), 0);
    EXPECT_EQ(partial[0], 1) << "clearing keeps the slots";
}

TEST(ConsoleBuffer, RefusesEveryChangeButTheTypedAdd) {
    Buffer<int> b(2);
    // EXPECT_THROW would check the type alone; the catch also reaches the message. The untyped
    // SetAt further down is accepted and leaves the count at 0, unlike the typed one, which
    // throws.
    try {
        b.Add(std::any(3));
        FAIL();
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Please use a typed Add (this overload takes an object and is not implemented)");
    }
    EXPECT_THROW(b.Insert(0, 1), NotImplementedException);
    EXPECT_THROW(b.Remove(1), NotImplementedException);
    EXPECT_THROW(b.RemoveAt(0), NotImplementedException);
    EXPECT_THROW((void)b.Contains(1), NotImplementedException);
    EXPECT_THROW((void)b.IndexOf(1), NotImplementedException);
    EXPECT_THROW(b.SetAt(0, 1), NotImplementedException);
    b.SetAt(0, std::any(1));
    EXPECT_EQ(b.Count(), 0);
    EXPECT_EQ(b.SyncRoot(), nullptr);
}

TEST(ConsoleLimitedList, AChunkBelowOneCountsAsOne) {
    // With a chunk of 1 the list may hold 3 + 1 messages and each further Add drops one, so ten
    // Adds leave 4. A list made from plain strings numbers them from 1 and gives them type 3.
    MessageList list(3, 0);
    for (int i = 0; i < 10; ++i) list.Add({"m", 3, i});
    EXPECT_EQ(list.Count(), 4);
    MessageList file(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(file[1].sequenceNumber, 2);
    EXPECT_EQ(file[1].type, 3);
}

TEST_F(Console, TheStatusLineFadesWithScaledTimeAndRestartsOnANewMessage) {
    StatusDisplayer& status = *overlay->displayer;
    status.DisplayStatus("first");
    EXPECT_EQ(status.statusLabel()->text(), "first");
    EXPECT_TRUE(status.statusLabel()->ClassListContains(UIStyles::statusText));
    // 0.1 s gives a phase of 0.2, so the fade takes 0.5 s. The 0.8 s stepped later pass that end,
    // and the phase stops at 1.
    overlay->world->Step(1, 0.1);
    EXPECT_NEAR(status.fadePhase(), 0.2f, 1e-4f);
    EXPECT_TRUE(status.fading());
    status.DisplayStatus("second");
    EXPECT_EQ(status.fadePhase(), 0.0f) << "restarted from full colour";
    overlay->world->Step(8, 0.1);
    EXPECT_EQ(status.fadePhase(), 1.0f);
    EXPECT_FALSE(status.fading());
    // Two more steps bring the final values into the resolved style. The fade ends at an opacity
    // of 0.4 and not at zero, so the text stays on the screen.
    overlay->world->Step();
    overlay->world->Step();
    const auto& s = status.statusLabel()->resolvedStyle();
    EXPECT_NEAR(s.opacity, 0.4f, 1e-5f);
    EXPECT_EQ(s.color.r, 1.0f);
    EXPECT_EQ(status.statusLabel()->text(), "second");
}

} // namespace
} // namespace Vantrel::TesterGUI::Output
