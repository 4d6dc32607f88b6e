// The game storage written by one run of the real game executable is read by the next run on the
// same data root.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;

// Starts the real game executable several times on one data root and checks what one run leaves in
// the storage for the next. Each test has its own root in the fixture, and Game makes a short
// headless run on it with the extra options, so the order of the Game calls is the history the
// storage sees.
class StorageCheck : public ::testing::Test {
protected:
    GameRun Game(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--headless", "--frames", "5", "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        return AppTesting::RunGame(args);
    }

    AppTesting::DataRoot root;
};

TEST_F(StorageCheck, AValueSetInOneRunIsPrintedByTheNext) {
    const GameRun set = Game({"--set-storage", "General/PlayerExp=5"});
    ASSERT_EQ(set.exitCode, 0) << set.All();
    EXPECT_NE(set.output.find("Storage 'General/PlayerExp' set"), std::string::npos) << set.All();
    EXPECT_NE(set.output.find("Ran 6 frames"), std::string::npos) << "the run goes on\n" << set.All();
    // A value is kept as JSON text inside the entry's own JSON object, so the number 5 stands
    // there as the string "5".
    EXPECT_NE(AppTesting::ReadPreferences(root.Path())["Storage$$General"].find(R"("PlayerExp":"5")"),
              std::string::npos);

    const GameRun print = Game({"--print-storage", "General/PlayerExp"});
    ASSERT_EQ(print.exitCode, 0) << print.All();
    EXPECT_NE(print.output.find("General/PlayerExp = 5\n"), std::string::npos) << print.All();
    EXPECT_NE(print.output.find(R"("PlayerExp":"5")"), std::string::npos) << print.All();
}

TEST_F(StorageCheck, TheLaunchCounterIsPrintedAfterTheGameCountedThisStart) {
    // The 7 expected below is the stored 5 plus one for each of the two starts: the setting run
    // counts after it stores, the printing run before it prints.
    ASSERT_EQ(Game({"--set-storage", "General/LaunchCounter=5"}).exitCode, 0);
    const GameRun print = Game({"--print-storage", "General/LaunchCounter"});
    EXPECT_NE(print.output.find("General/LaunchCounter = 7\n"), std::string::npos) << print.All();
}

TEST_F(StorageCheck, TextIsEscapedOnceInTheValueAndAgainInTheEntry) {
    ASSERT_EQ(Game({"--set-storage", "General/SavedBoxSource=\"q\\\"b\\\\s\""}).exitCode, 0);
    ASSERT_EQ(Game({"--set-storage", "Settings/SfxOn=false"}).exitCode, 0);
    const GameRun print = Game({"--print-storage", "General/SavedBoxSource"});
    EXPECT_NE(print.output.find("General/SavedBoxSource = \"q\\\"b\\\\s\"\n"), std::string::npos)
        << print.All();
    EXPECT_NE(print.output.find("\"SavedBoxSource\":\"\\\"q\\\\\\\"b\\\\\\\\s\\\"\""), std::string::npos)
        << print.All();
    const GameRun settings = Game({"--print-storage", "Settings/SfxOn"});
    EXPECT_NE(settings.output.find("Storage$$Settings = {\"SfxOn\":\"false\"}\n"), std::string::npos)
        << settings.All();
}

TEST_F(StorageCheck, AnAbsentKeyAndAMalformedOptionAreReported) {
    const GameRun print = Game({"--print-storage", "Ranks/RankCups"});
    ASSERT_EQ(print.exitCode, 0) << print.All();
    EXPECT_NE(print.output.find("Ranks/RankCups = <none>\n"), std::string::npos) << print.All();
    EXPECT_NE(print.output.find("Storage$$Ranks = <absent>\n"), std::string::npos) << print.All();

    // A lone brace is incomplete JSON, and the last name below has no slash between storage and
    // key. Both exit with 2, while the absent key above exits with 0.
    const GameRun bad = Game({"--set-storage", "General/LaunchCounter={"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.errors.find("--set-storage needs a JSON value"), std::string::npos) << bad.All();
    EXPECT_EQ(Game({"--print-storage", "LaunchCounter"}).exitCode, 2);
}

} // namespace
