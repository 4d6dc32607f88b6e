// The "Console" page's filters and colours, its remembered switches, and the log recordings and their
// replay ("Console Log Files").
#include "OverlayTestSupport.h"

#include "engine/core/Debug.h"
#include "engine/core/LogCapture.h"
#include "engine/io/Directories.h"
#include "framework/tester/foldouts/ConsoleFoldout.h"
#include "framework/tester/foldouts/ConsoleLogReplayFoldout.h"
#include "framework/tester/foldouts/ElementFactory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Vantrel::TesterGUI::Foldouts {
namespace {

using Vantrel::Testing::OverlayTest;

// Finds an element of type T whose label (or title) is `text` below `root`.
template <class T> T* Find(VisualElement& root, std::string_view text) {
    // Goes through the flat result of an unfiltered query, so no recursion is needed here. The
    // first match wins, and null means that no element of type T carries the text.
    for (VisualElement* e : root.Query({}))
        if (auto* t = dynamic_cast<T*>(e)) {
            if constexpr (std::is_same_v<T, Foldout>) {
                if (t->text() == text) return t;
            } else if constexpr (std::is_same_v<T, Button>) {
                if (t->text() == text) return t;
            } else {
                if (t->label() == text) return t;
            }
        }
    return nullptr;
}

class ConsolePage : public OverlayTest {
protected:
    void SetUp() override {
        // The order matters: the service has to be started and shown before Build(), because the
        // page's switches act on that service's console.
        OverlayTest::SetUp();
        Start();
        service->Show();
        Build();
    }
    // Builds the page anew, as each opening of the overlay does.
    void Build() {
        // Both the page and its factory are replaced, so the new controls can take their state
        // only from what was stored and not from earlier controls. The console panel itself is
        // kept.
        page = std::make_unique<ConsoleFoldout>();
        factory = std::make_shared<FoldoutFactory>(*page);
        page->FillContent(*factory);
    }
    VisualElement& content() { return *factory->foldout(); }
    // The reference belongs to the present page's elements. Look the group up again after Build(),
    // as the test of stored switches does.
    Foldout& Group(std::string_view title) { return *Find<Foldout>(content(), title); }
    Toggle& ToggleIn(VisualElement& where, std::string_view label) {
        // The place to search is a parameter because labels repeat: "Enabled" occurs in both the
        // "Text match" and the "Custom colors" group.
        Toggle* t = Find<Toggle>(where, label);
        EXPECT_NE(t, nullptr) << label;
        return *t;
    }
    // Asked from the service at each call instead of being stored, so the same helper still serves
    // after Restart().
    Output::OutputPanel& console() { return *service->console(); }
    const std::vector<std::string>& filters() { return console().filter.filterStrings; }

    std::unique_ptr<ConsoleFoldout> page;
    std::shared_ptr<FoldoutFactory> factory;
};

TEST_F(ConsolePage, TextMatchFiltersByThePredefinedStringsWithARedFrame) {
    // The five predefined strings start out checked, so this one switch is enough to put all of
    // them into the filter.
    ToggleIn(Group("Text match"), "Enabled").SetValue(true);
    EXPECT_EQ(filters(),
              (std::vector<std::string>{"PlexoSelector", "Advertisements", "CrossPromotion", "Engine", "error"}));
    EXPECT_TRUE(console().filtersEnabled);
    // The frame gives the new style a chance to be resolved; the width is read from the resolved
    // style, not from the value that was set.
    world->Step();
    EXPECT_GT(console().listView->resolvedStyle().borderLeftWidth, 0.0f) << "the red frame";
    ToggleIn(Group("Text match"), "Enabled").SetValue(false);
    EXPECT_TRUE(filters().empty());
    EXPECT_FALSE(console().filtersEnabled) << "no string: every line shows";
}

TEST_F(ConsolePage, TypingACustomFilterReplacesTheTextAsItGrows) {
    Foldout& text = Group("Text match");
    // Unchecking the predefined strings first leaves the custom text as the only possible entry,
    // so the comparisons below can be exact.
    for (const char* option : {"PlexoSelector", "Advertisements", "CrossPromotion", "Engine", "error"})
        ToggleIn(text, option).SetValue(false);
    ToggleIn(text, "Enabled").SetValue(true);
    auto* field = Find<Engine::UIElements::TextField>(text, "Custom:");
    ASSERT_NE(field, nullptr);
    // Each keystroke swaps the entry: after "abc" the list is just "abc", not "a", "ab" and "abc".
    for (const char* typed : {"a", "ab", "abc"}) {
        field->SetValue(typed);
        EXPECT_EQ(filters(), std::vector<std::string>{typed});
    }
    EXPECT_TRUE(ToggleIn(text, "Use Custom Filter").value());
    // Clearing the field must remove the entry, not leave an empty string, because an empty string
    // is found in every line. The custom switch goes off along with it.
    field->SetValue("");
    EXPECT_TRUE(filters().empty());
    EXPECT_FALSE(ToggleIn(text, "Use Custom Filter").value());
}

TEST_F(ConsolePage, ExcludeWithOnlyErrorHidesTheLinesHoldingIt) {
    // Logged before the filter is set up, so the test also covers lines that are already in the
    // list.
    Engine::Debug::Log("an error here");
    Engine::Debug::Log("all fine");
    Foldout& text = Group("Text match");
    for (const char* option : {"PlexoSelector", "Advertisements", "CrossPromotion", "Engine"})
        ToggleIn(text, option).SetValue(false);
    ToggleIn(text, "Enabled").SetValue(true);
    ToggleIn(content(), "Exclude (invert)").SetValue(true);
    const Output::MessageList& shown = console().GetList();
    // The loop's checks would pass on an empty list. This flag makes sure that the line without
    // "error" is really there.
    bool sawFine = false;
    for (const auto& m : shown.list) {
        EXPECT_EQ(m.message.find("error"), std::string::npos) << m.message;
        sawFine = sawFine || m.message == "all fine";
    }
    EXPECT_TRUE(sawFine);
}

TEST_F(ConsolePage, CustomColorsColourTheLinesOfAPreset) {
    Foldout& colors = Group("Custom colors");
    for (const char* option : {"PlexoSelector", "Engine", "CrossPromotion", "the"}) ToggleIn(colors, option).SetValue(false);
    ToggleIn(colors, "Enabled").SetValue(true);
    EXPECT_TRUE(console().lineConfig.enableColorFiltering);
    // The line is built by hand and given to the handler directly. It holds the word
    // "Advertisements", the one preset still checked, and so takes that preset's colour.
    Output::ConsoleMessage line{"[Advertisements] ready", 3, 1};
    const Engine::Color c = console().lineHandler.LineColor(line);
    EXPECT_NEAR(c.r, 0.6f, 1e-4);
    EXPECT_NEAR(c.g, 0.4f, 1e-4);
    EXPECT_NEAR(c.b, 0.8f, 1e-4);
    ToggleIn(colors, "Advertisements").SetValue(false);
    // Switching off and on again applies the group with no preset left. The switch is on, yet
    // colour filtering stays off because there is nothing to colour by.
    ToggleIn(colors, "Enabled").SetValue(false);
    ToggleIn(colors, "Enabled").SetValue(true);
    EXPECT_FALSE(console().lineConfig.enableColorFiltering) << "no preset checked: severity colours stay";
}

TEST_F(ConsolePage, StoredSwitchesReturnAfterARebuildAndARestart) {
    // Four switches are changed, but only the first three are stored. "Exclude (invert)" is there
    // to show that it returns to off after a rebuild.
    ToggleIn(content(), "Line numbers").SetValue(true);
    ToggleIn(content(), "Case insensitive").SetValue(true);
    ToggleIn(Group("Text match"), "error").SetValue(false);
    ToggleIn(content(), "Exclude (invert)").SetValue(true);
    Build();
    EXPECT_TRUE(ToggleIn(content(), "Line numbers").value());
    EXPECT_TRUE(ToggleIn(content(), "Case insensitive").value());
    EXPECT_FALSE(ToggleIn(Group("Text match"), "error").value());
    EXPECT_FALSE(ToggleIn(content(), "Exclude (invert)").value()) << "not remembered";
    Restart();
    service->Show();
    Build();
    EXPECT_TRUE(ToggleIn(content(), "Line numbers").value());
    // The restored toggles alone would not prove enough. These checks show that the stored values
    // also reached the console after the restart.
    EXPECT_TRUE(console().lineConfig.lineNumbers);
    EXPECT_TRUE(console().lineConfig.caseInsensitive);
}

class Recording : public ConsolePage {
protected:
    void SetUp() override {
        ConsolePage::SetUp();
        // Drops the lines logged while starting up, so that the recorded files can be compared
        // line by line.
        console().Clear();
        BuildFiles();
    }
    void BuildFiles() {
        // Also called again in the middle of a test: a log file written after this point gets its
        // button only from a new fill.
        files = std::make_unique<ConsoleLogReplayFoldout>();
        filesFactory = std::make_shared<FoldoutFactory>(*files);
        files->FillContent(*filesFactory);
    }
    Button& FileButton(std::string_view label) { return *Find<Button>(*filesFactory->foldout(), label); }
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    std::vector<std::filesystem::path> LogFiles() {
        std::vector<std::filesystem::path> found;
        // Looks only at the top level of the data folder. The iterator gives no fixed order, hence
        // the sort before the paths are used by index.
        for (const auto& e : std::filesystem::directory_iterator(Engine::Directories::PersistentDataPath()))
            if (e.path().extension() == ".log") found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    }

    std::unique_ptr<ConsoleLogReplayFoldout> files;
    std::shared_ptr<FoldoutFactory> filesFactory;
};

TEST_F(Recording, SaveCurrentAndRecordWritesTheLiveListThenEverythingAfter) {
    for (const char* line : {"one", "two", "three"}) Engine::Debug::Log(line);
    FileButton("Save current and record").clicked.Invoke();
    EXPECT_FALSE(FileButton("Save current and record").enabledSelf());
    EXPECT_TRUE(FileButton("Stop and back to live").enabledSelf());
    const auto written = LogFiles();
    ASSERT_EQ(written.size(), 1u);
    // "Log yy-MM-dd HH-mm-ss.log"
    const std::string name = written[0].filename().string();
    // Each digit is turned into 9, so the check fixes the form of the name without depending on
    // the clock.
    std::string shape = name;
    for (char& c : shape)
        if (c >= '0' && c <= '9') c = '9';
    EXPECT_EQ(shape, "Log 99-99-99 99-99-99.log") << name;
    EXPECT_NE(service->statusDisplayer()->statusLabel()->text().find("Wrote 3 messages to Log "), std::string::npos);
    Engine::Debug::Log("later");
    // The quit event writes the closing line and ends the recording, which is why the message
    // logged afterwards is absent from the file.
    handler()->OnApplicationQuitEvent.Invoke();
    EXPECT_EQ(Lines(written[0]), (std::vector<std::string>{"one", "two", "three", "Started writing log", "later",
                                                           "Log closed normally"}));
    Engine::Debug::Log("after the end");
    EXPECT_EQ(Lines(written[0]).back(), "Log closed normally");
}

TEST_F(Recording, ASecondRecordingInTheSameSecondGetsItsOwnFile) {
    FileButton("Record from now on").clicked.Invoke();
    Engine::Debug::Log("first");
    // A stop by the button adds no closing line, so the first file ends with "first". "Log closed
    // normally" is written on quitting.
    FileButton("Stop and back to live").clicked.Invoke();
    FileButton("Record from now on").clicked.Invoke();
    Engine::Debug::Log("second");
    console().StopRecordingLog();
    const auto written = LogFiles();
    ASSERT_EQ(written.size(), 2u);
    // "... (2).log" sorts first.
    const std::filesystem::path& first = written[1];
    // Both names share one stem. After it comes a space in "... (2).log" and a dot in the other,
    // and a space sorts before a dot, so the later recording has index 0.
    const std::filesystem::path& second = written[0];
    // Searching backwards from position 0 can match only at the very start, so this is a test of
    // the prefix.
    EXPECT_EQ(first.filename().string().rfind("Partial ", 0), 0u);
    EXPECT_EQ(second.filename().string(), first.stem().string() + " (2).log");
    EXPECT_EQ(Lines(first), (std::vector<std::string>{"Started writing log", "first"}));
    EXPECT_EQ(Lines(second), (std::vector<std::string>{"Started writing log", "second"}));
}

TEST_F(Recording, AListedFileReplaysNumberedUnderTheFiltersUntilLiveAgain) {
    {
        // The block closes the stream and so flushes the file before the list is rebuilt and the
        // replay reads it.
        std::ofstream out(std::filesystem::path(Engine::Directories::PersistentDataPath()) / "Log old.log");
        out << "alpha\nan error\nbeta error\n";
    }
    BuildFiles();
    Foldout& text = Group("Text match");
    for (const char* option : {"PlexoSelector", "Advertisements", "CrossPromotion", "Engine"})
        ToggleIn(text, option).SetValue(false);
    ToggleIn(text, "Enabled").SetValue(true);
    FileButton("Log old.log").clicked.Invoke();
    EXPECT_FALSE(console().liveFeed);
    const Output::MessageList& shown = console().GetList();
    ASSERT_EQ(shown.Count(), 2);
    // "alpha" fails the filter, so the first line shown is the file's second. It keeps number 2,
    // since numbering follows the file and not the filtered view.
    EXPECT_EQ(shown[0].message, "an error");
    EXPECT_EQ(shown[0].sequenceNumber, 2);
    EXPECT_EQ(console().fileMessages[0].sequenceNumber, 1);
    EXPECT_TRUE(FileButton("Switch to live console").enabledSelf());
    FileButton("Switch to live console").clicked.Invoke();
    EXPECT_TRUE(console().liveFeed);
    EXPECT_EQ(service->statusDisplayer()->statusLabel()->text(), "Live feed started");
}

TEST_F(Recording, AMissingFileIsReportedAndTheViewStays) {
    Engine::Testing::LogCapture log;
    console().OpenFile("/nowhere/x.log");
    EXPECT_TRUE(console().liveFeed);
    const auto errors = log.Errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "File not found: /nowhere/x.log"), errors.end());
}

} // namespace
} // namespace Vantrel::TesterGUI::Foldouts
