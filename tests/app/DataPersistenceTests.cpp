// The framework's stored data survives the end of the real game executable: a normal quit, a pause
// followed by a killed process, and an explicit save followed by a killed process.
#include <gtest/gtest.h>

#include <array>
#include <csignal>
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

// Runs the game with `args`; once its output contains `killWhen` (when given), kills it with SIGKILL.
GameRun RunGame(const std::vector<std::string>& args, const std::string& killWhen = "") {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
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
    bool killed = false;
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0) {
        result.output.append(buffer.data(), size_t(n));
        if (!killed && !killWhen.empty() && result.output.find(killWhen) != std::string::npos) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

class DataPersistence : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("racer-data-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    std::vector<std::string> Args(std::vector<std::string> extra, const char* frames = "30") const {
        std::vector<std::string> args{"--headless", "--frames", frames, "--data-root", root.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::string StoredLanguage() const {
        GameRun read = RunGame(Args({"--print-data", "playerNickname"}));
        EXPECT_EQ(read.exitCode, 0) << read.output;
        const std::string marker = "Data 'playerNickname' = '";
        const auto at = read.output.find(marker);
        if (at == std::string::npos) return "<not printed>";
        const auto end = read.output.find('\'', at + marker.size());
        return read.output.substr(at + marker.size(), end - at - marker.size());
    }

    std::filesystem::path root;
};

TEST_F(DataPersistence, AValueSetBeforeQuittingIsReadAtTheNextStart) {
    GameRun write = RunGame(Args({"--set-data", "playerNickname=fr"}));
    ASSERT_EQ(write.exitCode, 0) << write.output;
    ASSERT_NE(write.output.find("Data 'playerNickname' set"), std::string::npos) << write.output;
    EXPECT_EQ(StoredLanguage(), "fr");
}

TEST_F(DataPersistence, AValueSetBeforeThePauseSurvivesAKilledProcess) {
    GameRun write =
        RunGame(Args({"--set-data", "playerNickname=de", "--pause-after-set"}, "100000"), "Application paused");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.output;
    EXPECT_EQ(StoredLanguage(), "de");
}

TEST_F(DataPersistence, AnExplicitlySavedValueSurvivesAKilledProcess) {
    GameRun write = RunGame(Args({"--set-data", "playerNickname=it", "--save-after-set"}, "100000"),
                            "Data container 'Local' saved: yes");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.output;
    EXPECT_EQ(StoredLanguage(), "it");
}

TEST_F(DataPersistence, AValueNeverSavedIsLostWhenTheProcessIsKilled) {
    GameRun write = RunGame(Args({"--set-data", "playerNickname=nl"}, "100000"), "Data 'playerNickname' set");
    ASSERT_EQ(write.exitCode, 128 + SIGKILL) << write.output;
    EXPECT_EQ(StoredLanguage(), "");
}

} // namespace
