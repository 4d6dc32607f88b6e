// The first-run tutorial end to end: a fresh profile drives the handling level at start-up without
// collision damage and without a summary, stores the step once, and starts in the menu the next time; a
// race asked for on the command line comes first.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using AppTesting::Count;
using AppTesting::GameRun;
using AppTesting::RunGame;

AppTesting::RunOptions Fresh() {
    AppTesting::RunOptions options;
    options.tutorialsDone = false;
    return options;
}

std::string WriteInput(const AppTesting::DataRoot& root) {
    const auto file = root / "handling.json";
    std::ofstream(file) << R"({"frames": [{"frame": 30, "events": [{"type": "KeyDown", "key": "RightArrow"}]},)"
                        << R"({"frame": 45, "events": [{"type": "KeyUp", "key": "RightArrow"}]}]})";
    return file.string();
}

TEST(TutorialRun, AFreshProfileDrivesTheHandlingLevelOnceAndStartsInTheMenuAfterwards) {
    AppTesting::DataRoot root;
    const std::string input = WriteInput(root);
    const GameRun first =
        RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--input", input}, Fresh());
    ASSERT_EQ(first.exitCode, 0) << first.All();
    EXPECT_EQ(Count(first.output, "Race loaded: tutorial Handling\n"), 1) << first.All();
    EXPECT_EQ(Count(first.output, "Race result: map=4 track=0 won=1"), 1) << first.All();
    EXPECT_EQ(Count(first.output, "Car collision damage: 5\n"), 1) << "the configured damage is back";
    EXPECT_EQ(Count(first.output, "Summary"), 0) << "no summary after the tutorial";

    const GameRun second = RunGame({"--headless", "--frames", "120", "--data-root", root.String(), "--print-storage",
                                    "Tutorials/FinishedTutorials"},
                                   Fresh());
    ASSERT_EQ(second.exitCode, 0) << second.All();
    EXPECT_EQ(Count(second.output, "Tutorials/FinishedTutorials = [\"Handling\"]\n"), 1) << second.All();
    EXPECT_EQ(Count(second.output, "Race load"), 0) << "the tutorial is not started again";
}

TEST(TutorialRun, ARaceOnTheCommandLineComesBeforeTheFirstRunTutorial) {
    AppTesting::DataRoot root;
    const GameRun run = RunGame({"--headless", "--seconds", "60", "--data-root", root.String(), "--race", "map:0",
                                 "--print-storage", "Tutorials/FinishedTutorials"},
                                Fresh());
    ASSERT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(Count(run.output, "Race loaded: map 0\n"), 1) << run.All();
    EXPECT_EQ(Count(run.output, "tutorial"), 0) << run.All();
}

} // namespace
