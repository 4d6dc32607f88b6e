// The game's debug log window: the process-wide entry list with its cap and time stamps, the source and
// text filters, the preview, clearing, the export, and the packaged window whose controls call it.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneFile.h"
#include "engine/core/WallClock.h"
#include "engine/device/Device.h"
#include "engine/io/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/Button.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/debug/ConsoleWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::ConsoleWindow;
using Game::LogType;

// A window built from plain objects, with the process-wide list emptied for the test and put back after.
class DebugLogWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // This copies the entries, so the clear on the next line leaves the saved ones intact for
        // TearDown to write back.
        saved = ConsoleWindow::Logs();
        ConsoleWindow::Logs().clear();
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto* root = Engine::GameObject::Create("Console");
        full = Engine::GameObject::Create("Full");
        preview = Engine::GameObject::Create("Preview");
        fullLabel = MakeLabel("FullText");
        previewLabel = MakeLabel("PreviewText");
        filter = Engine::GameObject::Create("Filter")->AddComponent<Vantrel::UI::InputField>();
        // The root stays inactive while the component is added and its fields are filled.
        // Activating it afterwards means the window's enabling, which refreshes the views, finds
        // its labels and filter field already set.
        root->SetActive(false);
        window = root->AddComponent<ConsoleWindow>();
        window->fullModeWindow = full;
        window->previewModeWindow = preview;
        window->fullLabel = fullLabel;
        window->previewLabel = previewLabel;
        window->filterInput = filter;
        root->SetActive(true);
        world->Step();
    }
    void TearDown() override {
        // The world ends before the list is put back, so the saved entries return only once the
        // test's window has no more part to play.
        world.reset();
        ConsoleWindow::Logs() = saved;
    }
    // The entries of the three sources, as the window's entries read.
    void LogThreeSources() {
        // The order fixes the indices that the tests rely on: 0 is the Always entry, 1 the Tamsol
        // one and 2 the Orvik one.
        ConsoleWindow::Log(LogType::Always, "boot");
        ConsoleWindow::Log(LogType::Tamsol, "storage saved");
        ConsoleWindow::Log(LogType::Orvik, "match joined");
    }
    static Vantrel::UI::Label* MakeLabel(const std::string& name) {
        auto* label = Engine::GameObject::Create(name)->AddComponent<Vantrel::UI::Label>();
        label->SetFont(Engine::Font::GetDefault());
        return label;
    }
    // Gives the stored text, time stamp included, so expectations need not know the time at which
    // a test logged. A missing index throws from at() and fails the test instead of reading past
    // the end.
    static std::string Entry(std::size_t index) { return ConsoleWindow::Logs().at(index).log; }

    std::vector<Game::LogEntry> saved;
    std::unique_ptr<Engine::Testing::TestWorld> world;
    // The fixture never deletes these pointers. They are set in SetUp and must not be used once
    // TearDown has reset the world.
    ConsoleWindow* window = nullptr;
    Engine::GameObject* full = nullptr;
    Engine::GameObject* preview = nullptr;
    Vantrel::UI::Label* fullLabel = nullptr;
    Vantrel::UI::Label* previewLabel = nullptr;
    Vantrel::UI::InputField* filter = nullptr;
};

// One filter choice and the indices into the three logged entries that the full view should then
// show, oldest first.
struct SourceCase {
    LogType filter;
    std::vector<std::size_t> shown;
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface. TestWithParam would bring in a second Test base.
class SourceFilter : public DebugLogWindow, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(SourceFilter, ShowsTheSourceAndTheAlwaysEntries) {
    LogThreeSources();
    window->OnFullModeClick();
    // The filter is chosen through the click handlers, as a user would do it. LogType::All takes
    // the default branch.
    switch (GetParam().filter) {
    case LogType::Tamsol: window->OnTamsolClick(); break;
    case LogType::Orvik: window->OnOrvikClick(); break;
    default: window->OnAllClick(); break;
    }
    std::string expected;
    // Each shown entry is followed by a blank line, the last one too. For Tamsol, indices 0 and 1
    // give the boot entry, a blank line, the storage entry and a blank line.
    for (std::size_t index : GetParam().shown) expected += Entry(index) + "\n\n";
    EXPECT_EQ(fullLabel->text(), expected);
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(preview->activeSelf());
}

// Index 0 is in all three rows because an Always entry passes either source filter.
INSTANTIATE_TEST_SUITE_P(, SourceFilter,
                         ::testing::Values(SourceCase{LogType::Tamsol, {0, 1}}, SourceCase{LogType::Orvik, {0, 2}},
                                           SourceCase{LogType::All, {0, 1, 2}}));

TEST_F(DebugLogWindow, ThePreviewShowsTheNewestEntryMatchingTheTextWhateverItsSource) {
    LogThreeSources();
    window->OnTamsolClick();
    window->OnPreviewModeClick();
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(preview->activeSelf());
    EXPECT_EQ(previewLabel->text(), Entry(2)) << "the source filter does not apply to the preview";
    // Only "storage saved" contains "stor", so the preview steps back from entry 2 to entry 1.
    // SetUp connects no listener to the field, so the test calls the change handler itself.
    filter->SetText("stor");
    window->OnFilterValueChange();
    EXPECT_EQ(previewLabel->text(), Entry(1));
    filter->SetText("   ");
    window->OnFilterValueChange();
    EXPECT_EQ(previewLabel->text(), Entry(2)) << "a blank filter matches everything";
}

TEST_F(DebugLogWindow, ATextNoEntryHoldsLeavesBothViewsEmpty) {
    LogThreeSources();
    // Differs from the logged "boot" only in its capital letter. It is set before either view is
    // opened, so each mode click has to apply the current filter text.
    filter->SetText("Boot");
    window->OnFullModeClick();
    EXPECT_EQ(fullLabel->text(), "") << "the text filter is case-sensitive";
    window->OnPreviewModeClick();
    EXPECT_EQ(previewLabel->text(), "");
}

TEST_F(DebugLogWindow, ClearingEmptiesTheListAndBothViews) {
    LogThreeSources();
    window->OnFullModeClick();
    window->OnClearClick();
    EXPECT_TRUE(ConsoleWindow::Logs().empty());
    EXPECT_EQ(fullLabel->text(), "");
    // The preview was hidden while the list was cleared, so switching to it also covers building a
    // preview from no entries.
    window->OnPreviewModeClick();
    EXPECT_EQ(previewLabel->text(), "");
}

TEST_F(DebugLogWindow, ANewEntryRefreshesTheShownWindowOnly) {
    window->OnFullModeClick();
    ConsoleWindow::Log(LogType::Tamsol, "first");
    EXPECT_EQ(fullLabel->text(), Entry(0) + "\n\n");
    // Logging still appends to the list while the window is inactive, but the label keeps its old
    // text until the window is enabled again.
    window->gameObject()->SetActive(false);
    ConsoleWindow::Log(LogType::Tamsol, "second");
    EXPECT_EQ(fullLabel->text(), Entry(0) + "\n\n");
    window->gameObject()->SetActive(true);
    EXPECT_EQ(fullLabel->text(), Entry(0) + "\n\n" + Entry(1) + "\n\n") << "enabling the window refreshes it";
}

TEST_F(DebugLogWindow, TheThousandAndFirstEntryDropsTheOldest) {
    // The loop logs "entry 0" to "entry 1000". With the cap at 1000, "entry 0" falls out, so index
    // 0 holds "entry 1" and index 999 holds "entry 1000".
    for (int i = 0; i < 1001; ++i) ConsoleWindow::Log(LogType::Tamsol, "entry " + std::to_string(i));
    ASSERT_EQ(ConsoleWindow::Logs().size(), ConsoleWindow::MaxLogs);
    // The leading newline ties the match to the start of the message, which follows the stamp on
    // its own line.
    EXPECT_NE(Entry(0).find("\nentry 1"), std::string::npos) << Entry(0);
    EXPECT_NE(Entry(999).find("\nentry 1000"), std::string::npos);
}

TEST_F(DebugLogWindow, AnEntryIsStampedWithTheLocalTime) {
    ConsoleWindow::Log(LogType::Orvik, "stamped");
    // The expected text is built with EntryText, so this test covers the clock and the stored
    // type, while TimeStamp pins down the format.
    EXPECT_EQ(Entry(0), ConsoleWindow::EntryText(Engine::WallClock::Now(), "stamped"));
    EXPECT_EQ(ConsoleWindow::Logs()[0].type, LogType::Orvik);
}

TEST_F(DebugLogWindow, ExportSharesTheFullTextAsAnalyticsLog) {
    LogThreeSources();
    window->OnFullModeClick();
    // The export follows the source filter: with Orvik chosen, the shared text holds entries 0 and
    // 2 and leaves out the Tamsol one.
    window->OnOrvikClick();
    // The call history outlasts a single action, so it is emptied just before the export to make
    // the count of one meaningful.
    Engine::Device::ClearHistory();
    window->OnExportClick();
    // A copy, so the calls can still be checked after the history is cleared on the next line.
    const auto calls = Engine::Device::history();
    Engine::Device::ClearHistory();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Share");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"AnalyticsLog", fullLabel->text()}));
    EXPECT_EQ(fullLabel->text(), Entry(0) + "\n\n" + Entry(2) + "\n\n");
}

struct StampCase {
    int hour, minute, second;
    const char* expected;
};

class TimeStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimeStamp, ReadsTwentyFourHoursThenTheDesignator) {
    const StampCase c = GetParam();
    // The date is arbitrary, as only the time of day reaches the text.
    const Engine::DateTime at = Engine::MakeDateTime(2024, 3, 1, c.hour, c.minute, c.second, 0, Engine::DateTimeKind::Local);
    EXPECT_EQ(ConsoleWindow::EntryText(at, "message"), std::string(c.expected) + "\nmessage");
}

// The hour is zero-padded and stays on the 24-hour scale beside the designator: 14 reads "14 ...
// PM", midnight is 00 with AM and noon is 12 with PM.
INSTANTIATE_TEST_SUITE_P(, TimeStamp,
                         ::testing::Values(StampCase{14, 3, 5, "14:03:05 PM"}, StampCase{9, 0, 0, "09:00:00 AM"},
                                           StampCase{0, 0, 1, "00:00:01 AM"}, StampCase{12, 0, 0, "12:00:00 PM"},
                                           StampCase{23, 59, 59, "23:59:59 PM"}));

// The packaged window: its buttons and filter field call the window's handlers.
TEST(PackagedDebugLogWindow, ItsControlsDriveTheWindow) {
    const std::vector<Game::LogEntry> saved = ConsoleWindow::Logs();
    ConsoleWindow::Logs().clear();
    {
        // The inner block ends the world before the saved entries are written back below it.
        Engine::Testing::TestWorld world;
        auto prefab = Engine::Resources::Load<Engine::Prefab>("Prefabs/ConsoleWindow");
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* root = Engine::Instantiate(*prefab);
        ASSERT_NE(root, nullptr);
        world.Step();
        ConsoleWindow* window = root->GetComponent<ConsoleWindow>();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(ConsoleWindow::Instance(), window);
        ASSERT_TRUE(window->fullModeWindow && window->previewModeWindow && window->filterInput && window->fullLabel &&
                    window->previewLabel && window->scrollRect);
        EXPECT_FALSE(window->fullModeWindow->activeSelf());
        EXPECT_TRUE(window->previewModeWindow->activeSelf());
        // Every button of both views, by name.
        auto press = [root](const std::string& name) {
            std::vector<Vantrel::UI::Button*> buttons;
            // The search has to reach the hidden view as well, since only one of the two views is
            // active at a time.
            root->GetComponentsInChildren(buttons, true);
            for (auto* button : buttons)
                if (button->gameObject()->name() == name) {
                    // The first button with the name is pressed. If none has it, the result is
                    // false and the ASSERT_TRUE around the call stops the test.
                    button->Press();
                    return true;
                }
            return false;
        };
        ConsoleWindow::Log(LogType::Tamsol, "storage saved");
        ConsoleWindow::Log(LogType::Orvik, "match joined");
        EXPECT_EQ(window->previewLabel->text(), ConsoleWindow::Logs()[1].log);
        ASSERT_TRUE(press("Full"));
        EXPECT_TRUE(window->FullMode());
        EXPECT_TRUE(window->fullModeWindow->activeSelf());
        ASSERT_TRUE(press("Orvik"));
        EXPECT_EQ(window->CurrentType(), LogType::Orvik);
        // No Always entry was logged here, so the Orvik filter leaves just the second entry.
        EXPECT_EQ(window->FullText(), ConsoleWindow::Logs()[1].log + "\n\n");
        // The label is checked only after ten steps, which give the scroll to the newest entry
        // time to finish and show it again.
        world.Step(10);
        EXPECT_TRUE(window->fullLabel->gameObject()->activeSelf()) << "shown again after scrolling to the newest";
        EXPECT_EQ(window->fullLabel->text(), window->FullText());
        ASSERT_TRUE(press("Tamsol"));
        EXPECT_EQ(window->CurrentType(), LogType::Tamsol);
        ASSERT_TRUE(press("All"));
        EXPECT_EQ(window->CurrentType(), LogType::All);
        // Unlike in the fixture tests, no handler is called here: the prefab's own wiring has to
        // react to the change.
        window->filterInput->SetText("match");
        EXPECT_EQ(window->FullText(), ConsoleWindow::Logs()[1].log + "\n\n") << "the field's change refreshes";
        Engine::Device::ClearHistory();
        ASSERT_TRUE(press("Export"));
        const auto calls = Engine::Device::history();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].arguments.at(0), "AnalyticsLog");
        ASSERT_TRUE(press("Clear"));
        EXPECT_TRUE(ConsoleWindow::Logs().empty());
        ASSERT_TRUE(press("Preview"));
        EXPECT_FALSE(window->FullMode());
        world.Step(12);
        // Removes the export's call from the history so that it does not carry over into a later
        // test.
        Engine::Device::ClearHistory();
    }
    ConsoleWindow::Logs() = saved;
}

} // namespace
