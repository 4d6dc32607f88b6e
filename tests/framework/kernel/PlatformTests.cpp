/*
 * Checks how Platform maps numbers to names and how it reads and remembers the current number from
 * a packaged text resource. The name tests need no content, while the file tests write their own
 * resource into a test folder and point the engine's content root at it. Platform keeps a found
 * number in static state, so a test has to call ReloadCurrentPlatformFile whenever it wants a
 * changed resource to be seen.
 */
#include "KernelTestFolder.h"

#include "engine/io/Resources.h"
#include "framework/kernel/Platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Vantrel::Platform;

class PlatformName : public ::testing::TestWithParam<std::pair<int, const char*>> {};

TEST_P(PlatformName, FollowsTheTable) {
    EXPECT_EQ(Platform::GetPlatformName(GetParam().first), GetParam().second);
}

// The unknown cases cover both ends of the range (-1, 0 and 14), the gap at 6, and the value that
// stands for a missing resource. The empty first argument leaves the generated test names without
// a prefix.
INSTANTIATE_TEST_SUITE_P(, PlatformName,
                         ::testing::Values(std::pair{Platform::WSAPlayer, "WSAPlayer"},
                                           std::pair{6, "Unknown"},
                                           std::pair{Platform::MissingPlatformFile, "Unknown"},
                                           std::pair{Platform::Switch, "Nintendo Switch"},
                                           std::pair{Platform::DedicatedServer, "Dedicated Server"},
                                           std::pair{Platform::Linux, "Linux"},
                                           std::pair{Platform::Amazon, "Amazon"}, std::pair{0, "Unknown"},
                                           std::pair{14, "Unknown"}, std::pair{-1, "Unknown"}));

// The order is part of the expectation: 4 stands before 3, and 6 is absent because it names no
// platform.
TEST(Platform, ListsEveryPlatformOnceWithAmazonBeforeAndroid) {
    EXPECT_EQ(std::vector<int>(Platform::AllPlatforms.begin(), Platform::AllPlatforms.end()),
              (std::vector<int>{1, 2, 4, 3, 5, 7, 8, 9, 10, 11, 12, 13}));
}

class PlatformFile : public Vantrel::Testing::KernelTestFolder {
protected:
    // The reload comes after the base class's tear-down. Without it the number a test packaged
    // would stay remembered and leak into later tests.
    void TearDown() override {
        KernelTestFolder::TearDown();
        Platform::ReloadCurrentPlatformFile(); // back to the real content's number
    }

    // Changes the content but not what Platform remembers. Callers decide whether to reload, which
    // is what lets the tests below tell a kept number from a fresh one.
    void PackagePlatform(std::string_view text) {
        Package("Core/BuildDefines/platformInfo.txt", text);
        Engine::Resources::SetContentRoot(content); // forget what was loaded before
    }
};

class PlatformText : public PlatformFile,
                     public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(PlatformText, IsReadAsOneDecimalNumber) {
    PackagePlatform(GetParam().first);
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), GetParam().second);
}

// Surrounding white space and a leading plus sign are accepted. Letters, a decimal point, empty
// text and a number too large for a 32-bit int all give 0 instead of an error.
INSTANTIATE_TEST_SUITE_P(, PlatformText,
                         ::testing::Values(std::pair{"3", 3}, std::pair{" 9\n", 9}, std::pair{"+12", 12},
                                           std::pair{"Android", 0}, std::pair{"3.0", 0}, std::pair{"", 0},
                                           std::pair{"99999999999", 0}));

// The missing result is not remembered: after the resource is packaged, the next read finds 3 with
// no reload in between.
TEST_F(PlatformFile, AMissingResourceIsLookedForAgainAtEveryRead) {
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::MissingPlatformFile);
    EXPECT_EQ(Platform::CurrentPlatformName(), "Unknown");

    PackagePlatform("3");
    EXPECT_EQ(Platform::Current(), Platform::Android);
    EXPECT_EQ(Platform::CurrentPlatformName(), "Android");
}

TEST_F(PlatformFile, AFoundNumberIsKeptUntilReloaded) {
    PackagePlatform("3");
    Platform::ReloadCurrentPlatformFile();
    // The resource now says 1, yet Current() still answers Android (3) until the reload, after
    // which it answers iOS.
    PackagePlatform("1");
    EXPECT_EQ(Platform::Current(), Platform::Android);
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::iOS);
}

TEST(PackagedPlatform, IsLinux) {
    // The content the tests run against is the project's own (RACER_CONTENT).
    ASSERT_NE(std::getenv("RACER_CONTENT"), nullptr);
    // Other tests in the same process may have left a number behind, so this one reloads before it
    // reads the project's content.
    Platform::ReloadCurrentPlatformFile();
    EXPECT_EQ(Platform::Current(), Platform::Linux);
    EXPECT_EQ(Platform::CurrentPlatformName(), "Linux");
}

} // namespace
