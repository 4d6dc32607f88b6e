// The game storage written by one run of the real game executable is read by the next run on the
// same data root.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun RunGame(const std::vector<std::string>& args) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<std::string> copy = args;
        std::string exe = RACER_APP_PATH;
        std::vector<char*> argv{exe.data()};
        for (auto& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    GameRun result;
    std::array<char, 4096> buffer{};
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0)
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

class StorageCheck : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("racer-storage-check-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    GameRun Game(std::vector<std::string> extra) const {
        std::vector<std::string> args{"--headless", "--frames", "5", "--data-root", root.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunGame(args);
    }

    std::filesystem::path root;
};

TEST_F(StorageCheck, ACounterSetInOneRunIsPrintedByTheNext) {
    const GameRun set = Game({"--set-storage", "General/LaunchCounter=5"});
    ASSERT_EQ(set.exitCode, 0) << set.output;
    EXPECT_NE(set.output.find("Storage 'General/LaunchCounter' set"), std::string::npos) << set.output;
    EXPECT_NE(set.output.find("Ran 6 frames"), std::string::npos) << "the run goes on\n" << set.output;

    const GameRun print = Game({"--print-storage", "General/LaunchCounter"});
    ASSERT_EQ(print.exitCode, 0) << print.output;
    EXPECT_NE(print.output.find("General/LaunchCounter = 5\n"), std::string::npos) << print.output;
    EXPECT_NE(print.output.find("Storage$$General = {\"LaunchCounter\":\"5\"}\n"), std::string::npos)
        << print.output;
}

TEST_F(StorageCheck, TextIsEscapedOnceInTheValueAndAgainInTheEntry) {
    ASSERT_EQ(Game({"--set-storage", "General/SavedBoxSource=\"q\\\"b\\\\s\""}).exitCode, 0);
    ASSERT_EQ(Game({"--set-storage", "Settings/SfxOn=false"}).exitCode, 0);
    const GameRun print = Game({"--print-storage", "General/SavedBoxSource"});
    EXPECT_NE(print.output.find("General/SavedBoxSource = \"q\\\"b\\\\s\"\n"), std::string::npos) << print.output;
    EXPECT_NE(print.output.find("Storage$$General = {\"SavedBoxSource\":\"\\\"q\\\\\\\"b\\\\\\\\s\\\"\"}\n"),
              std::string::npos)
        << print.output;
    const GameRun settings = Game({"--print-storage", "Settings/SfxOn"});
    EXPECT_NE(settings.output.find("Storage$$Settings = {\"SfxOn\":\"false\"}\n"), std::string::npos)
        << settings.output;
}

TEST_F(StorageCheck, AnAbsentKeyAndAMalformedOptionAreReported) {
    const GameRun print = Game({"--print-storage", "Ranks/RankCups"});
    ASSERT_EQ(print.exitCode, 0) << print.output;
    EXPECT_NE(print.output.find("Ranks/RankCups = <none>\n"), std::string::npos) << print.output;
    EXPECT_NE(print.output.find("Storage$$Ranks = <absent>\n"), std::string::npos) << print.output;

    const GameRun bad = Game({"--set-storage", "General/LaunchCounter={"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("--set-storage needs a JSON value"), std::string::npos) << bad.output;
    EXPECT_EQ(Game({"--print-storage", "LaunchCounter"}).exitCode, 2);
}

} // namespace
