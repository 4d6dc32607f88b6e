// Starts the real game executable headless and reads what it printed.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct RunResult {
    int exitCode = -1;
    std::string output;
};

std::filesystem::path TempRoot() {
    auto dir = std::filesystem::temp_directory_path() / ("racer-app-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Runs the game with `args`; when `signalAfterMs` >= 0, sends SIGTERM after that long.
RunResult RunGame(const std::vector<std::string>& args, int signalAfterMs = -1) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        std::string exe = RACER_APP_PATH;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (signalAfterMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
        ::kill(pid, SIGTERM);
    }
    RunResult result;
    std::array<char, 4096> buffer{};
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer.data(), buffer.size())) > 0) result.output.append(buffer.data(), size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(HeadlessRun, RunsTheFramesAndQuitsCleanlyOnce) {
    auto root = TempRoot();
    RunResult r = RunGame({"--headless", "--frames", "120", "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1) << r.output;
    // The quit asked for after frame 120 is delivered at the start of the next one.
    EXPECT_NE(r.output.find("Ran 121 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, SimulatedSecondsAndVerboseReport) {
    auto root = TempRoot();
    RunResult r = RunGame({"--headless", "--seconds", "3", "--verbose", "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "average frame time"), 3) << r.output;
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1);
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, TerminationSignalQuitsThroughTheGame) {
    auto root = TempRoot();
    RunResult r = RunGame({"--headless", "--data-root", root.string()}, 500);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "OnApplicationQuit"), 1) << r.output;
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, ScreenshotSavesAPngOfTheLastFrame) {
    auto root = TempRoot();
    const auto shot = root / "out.png";
    RunResult r = RunGame({"--headless", "--screenshot", shot.string(), "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Ran 4 frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Saved a screenshot to " + shot.string()), std::string::npos) << r.output;
    std::ifstream in(shot, std::ios::binary);
    std::array<unsigned char, 8> signature{};
    in.read(reinterpret_cast<char*>(signature.data()), signature.size());
    const std::array<unsigned char, 8> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_EQ(signature, png);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a 1280x720 picture of the demo scene";
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, ScreenshotIntoAMissingFolderFails) {
    auto root = TempRoot();
    RunResult r = RunGame({"--headless", "--screenshot", (root / "missing" / "out.png").string(), "--data-root",
                           root.string()});
    EXPECT_EQ(r.exitCode, 1) << r.output;
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, ReplaysARecordedInputStream) {
    auto root = TempRoot();
    const auto file = root / "input.json";
    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "TouchDown", "pointer": 1, "x": 10, "y": 20}]},)"
            << R"( {"frame": 4, "events": [{"type": "TouchUp", "pointer": 1, "x": 10, "y": 20}]}]})";
    }
    RunResult r =
        RunGame({"--headless", "--frames", "10", "--input", file.string(), "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("Replaying recorded input: 5 frames"), std::string::npos) << r.output;

    {
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "Swipe"}]}]})";
    }
    r = RunGame({"--headless", "--frames", "10", "--input", file.string(), "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 2) << "a broken recording is refused before the game starts";
    r = RunGame({"--headless", "--input", (root / "missing.json").string(), "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 2);
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, TapsOnTheOverlayButtonDropBoxes) {
    auto root = TempRoot();
    const auto file = root / "taps.json";
    {
        // Two taps on the button in the bottom-right corner of the 1280x720 screen, one on the sky.
        std::ofstream out(file);
        out << R"({"frames": [{"frame": 2, "events": [{"type": "TouchDown", "pointer": 0, "x": 1136, "y": 60}]},)"
            << R"( {"frame": 4, "events": [{"type": "TouchUp", "pointer": 0, "x": 1136, "y": 60}]},)"
            << R"( {"frame": 6, "events": [{"type": "TouchDown", "pointer": 0, "x": 1200, "y": 40}]},)"
            << R"( {"frame": 8, "events": [{"type": "TouchUp", "pointer": 0, "x": 1200, "y": 40}]},)"
            << R"( {"frame": 10, "events": [{"type": "TouchDown", "pointer": 0, "x": 640, "y": 600}]},)"
            << R"( {"frame": 12, "events": [{"type": "TouchUp", "pointer": 0, "x": 640, "y": 600}]}]})";
    }
    RunResult r =
        RunGame({"--headless", "--frames", "20", "--input", file.string(), "--data-root", root.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(Count(r.output, "Dropped box"), 2) << r.output;
    EXPECT_NE(r.output.find("Dropped box 2"), std::string::npos) << r.output;
    std::filesystem::remove_all(root);
}

TEST(HeadlessRun, BadArgumentsAreRefusedWithUsage) {
    RunResult r = RunGame({"--frames", "lots"});
    EXPECT_EQ(r.exitCode, 2);
}

} // namespace
