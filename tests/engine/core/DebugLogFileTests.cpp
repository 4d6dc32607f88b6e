// The engine log file: while on, every line goes to Player.log in the data root's persistent folder,
// with the console's prefix, console output on or off; it follows the data root when it moves.
#include "engine/core/Debug.h"
#include "engine/io/ScopedDataRoot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// A file that can't be opened reads as empty text. The tests call this while logging is still on,
// so a line must have reached the file by the time Log returns.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Both switches are static state shared with other tests, so they are saved before each test and
// put back after it. The console is turned off to show that the file doesn't depend on it.
class LogFile : public ::testing::Test {
protected:
    void SetUp() override {
        consoleWas = Debug::IsConsoleEnabled();
        fileWas = Debug::IsLogFileEnabled();
        Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        Debug::SetLogFileEnabled(fileWas);
        Debug::SetConsoleEnabled(consoleWas);
    }
    bool consoleWas = true;
    bool fileWas = false;
};

TEST_F(LogFile, EveryLineGoesToTheFileInTheDataRoot) {
    EngineTests::ScopedDataRoot root("engine-log-file");
    Debug::SetLogFileEnabled(true);
    Debug::Log("first line");
    Debug::LogWarning("careful");
    const std::filesystem::path file = Debug::consoleLogPath();
    EXPECT_EQ(file, root.Path() / "persistent" / "Player.log");
    // The whole content is compared, so the file must start empty in a new data root.
    EXPECT_EQ(ReadAll(file), "Log: first line\nWarning: careful\n");
    Debug::SetLogFileEnabled(false);
    Debug::Log("not written");
    EXPECT_EQ(ReadAll(file), "Log: first line\nWarning: careful\n");
}

TEST_F(LogFile, FollowsTheDataRootWhenItMoves) {
    EngineTests::ScopedDataRoot first("engine-log-first");
    Debug::SetLogFileEnabled(true);
    Debug::Log("in the first");
    // The path is kept because consoleLogPath() answers for the current root, which changes in the
    // block below.
    const std::filesystem::path firstFile = Debug::consoleLogPath();
    {
        EngineTests::ScopedDataRoot second("engine-log-second");
        Debug::Log("in the second");
        EXPECT_EQ(ReadAll(Debug::consoleLogPath()), "Log: in the second\n");
    }
    // The second root is gone by now, but the first still exists, so its file can be read and must
    // lack the other line.
    EXPECT_EQ(ReadAll(firstFile), "Log: in the first\n");
}

// Both values are set in turn, so the result doesn't depend on the flag's starting state, which is
// put back at the end.
TEST(DeveloperConsole, TheFlagIsKept) {
    const bool was = Debug::developerConsoleVisible();
    Debug::SetDeveloperConsoleVisible(false);
    EXPECT_FALSE(Debug::developerConsoleVisible());
    Debug::SetDeveloperConsoleVisible(true);
    EXPECT_TRUE(Debug::developerConsoleVisible());
    Debug::SetDeveloperConsoleVisible(was);
}

} // namespace
} // namespace Engine
