// The framework's stored data survives the end of the real game executable: a normal quit, a pause
// followed by a killed process, and an explicit save followed by a killed process.
#include "app/GameRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

using AppTesting::GameRun;
using AppTesting::RunGame;

// Runs the game; once its output holds `killWhen` (when given), kills it with SIGKILL.
GameRun RunUntilKilled(const std::vector<std::string>& args, const std::string& killWhen) {
    return RunGame(args, {.signalWhen = killWhen, .signal = SIGKILL});
}

class DataPersistence : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::vector<std::string> extra, const char* frames = "30") const {
        std::vector<std::string> args{"--headless", "--frames", frames, "--data-root", root.String()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string StoredLanguage() const {
        GameRun read = RunGame(Args({"--print-data", "playerNickname"}));
        EXPECT_EQ(read.exitCode, 0) << read.All();
        const std::string marker = "Data 'playerNickname' = '";
        const auto at = read.output.find(marker);
        if (at == std::string::npos) return "<not printed>";
        const auto end = read.output.find('\'', at + marker.size());
        return read.output.substr(at + marker.size(), end - at - marker.size());
    }

    AppTesting::DataRoot root;
};

TEST_F(DataPersistence, AValueSetBeforeQuittingIsReadAtTheNextStart) {
    GameRun write = RunGame(Args({"--set-data", "playerNickname=fr"}));
    ASSERT_EQ(write.exitCode, 0) << write.All();
    ASSERT_NE(write.output.find("Data 'playerNickname' set"), std::string::npos) << write.All();
    EXPECT_FALSE(AppTesting::ReadPreferences(root.Path()).empty())
        << "the container is in the preference file";
    EXPECT_EQ(StoredLanguage(), "fr");
}

TEST_F(DataPersistence, AValueSetBeforeThePauseSurvivesAKilledProcess) {
    GameRun write = RunUntilKilled(Args({"--set-data", "playerNickname=de", "--pause-after-set"}, "100000"),
                                   "Application paused");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.All();
    EXPECT_EQ(StoredLanguage(), "de");
}

TEST_F(DataPersistence, AnExplicitlySavedValueSurvivesAKilledProcess) {
    GameRun write = RunUntilKilled(Args({"--set-data", "playerNickname=it", "--save-after-set"}, "100000"),
                                   "Data container 'Local' saved: yes");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.All();
    EXPECT_EQ(StoredLanguage(), "it");
}

TEST_F(DataPersistence, AValueNeverSavedIsLostWhenTheProcessIsKilled) {
    GameRun write =
        RunUntilKilled(Args({"--set-data", "playerNickname=nl"}, "100000"), "Data 'playerNickname' set");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.All();
    // The game saves its own storage and the analytics their install time and A/B groups at start;
    // none of the framework's data reached the file.
    for (const auto& [key, value] : AppTesting::ReadPreferences(root.Path()))
        EXPECT_TRUE(key.rfind("Storage$$", 0) == 0 || key == "first_active" || key == "first_active_time" ||
                    key == "ab_versions")
            << key << " = " << value;
    EXPECT_EQ(StoredLanguage(), "");
}

} // namespace
