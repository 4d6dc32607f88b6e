/*
 * Checks that log calls reach the logMessageReceived event with their type, and that the console
 * writes prefixed lines to stderr only while it is enabled. The fixture subscribes a recorder
 * before each test and turns the console off, so a test that wants output must turn it on itself.
 */
#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::Debug;
using Engine::LogType;

namespace {

// The message is copied into a string because the handler gets only a view, which may not outlive
// the call.
struct Received {
    std::string message;
    LogType type;
};

// Captures what the console reports while keeping the test output quiet.
class DebugFixture : public ::testing::Test {
protected:
    std::vector<Received> received;
    // A lambda can be unsubscribed only through the delegate that += returned, so it is kept for
    // TearDown.
    Engine::Delegate<void(std::string_view, std::string_view, LogType)> handler;

    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        handler = Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, LogType type) {
                received.push_back({std::string(message), type});
            };
    }
    void TearDown() override {
        // The lambda captures this fixture, so it must be off the static event before the fixture
        // is destroyed.
        Debug::logMessageReceived -= handler;
        Debug::SetConsoleEnabled(true);
    }
};

} // namespace

TEST_F(DebugFixture, EveryFormReachesTheEventWithItsType) {
    int context = 0;
    Debug::Log("plain");
    Debug::LogWarning("careful", &context);
    Debug::LogError("broken");
    // An exception is reported with its what() text as the message.
    Debug::LogException(std::runtime_error("thrown"));
    Debug::Log("with context", &context);
    ASSERT_EQ(received.size(), 5u);
    EXPECT_EQ(received[0].message, "plain");
    EXPECT_EQ(received[0].type, LogType::Log);
    EXPECT_EQ(received[1].type, LogType::Warning);
    EXPECT_EQ(received[2].type, LogType::Error);
    EXPECT_EQ(received[3].message, "thrown");
    EXPECT_EQ(received[3].type, LogType::Exception);
    EXPECT_EQ(received[4].message, "with context");
}

TEST_F(DebugFixture, ConsoleWritesOneLineWithThePrefixOfItsType) {
    Debug::SetConsoleEnabled(true);
    ::testing::internal::CaptureStderr();
    Debug::LogWarning("low fuel");
    Debug::LogError("engine failure");
    std::string output = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "Warning: low fuel\nError: engine failure\n");

    Debug::SetConsoleEnabled(false);
    ::testing::internal::CaptureStderr();
    Debug::Log("silent");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // The event still gets the line that the console held back.
    EXPECT_EQ(received.back().message, "silent");
}
