/*
 * Exercises the replaceable function slots through which code calls a function filled in
 * elsewhere, and the configuration sections found through such a slot. The slots are static and
 * outlive a test, so each test that fills one empties it again before it ends.
 */
#include "game/core/Hook.h"

#include "game/core/ConfigSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Game::Hook;

// A hook as the lower layers declare them: constant-initialized, so a filler running during static
// initialization is never overwritten.
struct Declared {
    static inline constinit Hook<int(int, int)> Add;
    static inline constinit Hook<void(std::string&)> Append;
};

TEST(Hook, AnEmptyHookDoesNothingAndGivesAValueInitializedResult) {
    Hook<int(int, int)> sum;
    Hook<std::string()> text;
    Hook<std::unique_ptr<int>()> pointer;
    Hook<void()> action;
    EXPECT_FALSE(sum);
    // Calling an empty hook is allowed: it gives 0, an empty string or a null pointer according to
    // the result type, and a void one just returns. Assigning nullptr leads back to this state.
    EXPECT_EQ(sum(2, 3), 0);
    EXPECT_EQ(text(), "");
    EXPECT_EQ(pointer(), nullptr);
    action();
    sum = nullptr;
    EXPECT_FALSE(sum);
    EXPECT_EQ(sum(2, 3), 0);
}

TEST(Hook, AFilledHookCallsItsFunctionWithTheArguments) {
    Declared::Add = [](int a, int b) { return a + b; };
    EXPECT_TRUE(Declared::Add);
    EXPECT_EQ(Declared::Add(2, 3), 5);
    std::string line = "drift";
    Declared::Append = [](std::string& s) { s += " ok"; };
    Declared::Append(line);
    EXPECT_EQ(line, "drift ok");
    Declared::Add = Hook<int(int, int)>();
    Declared::Append = Hook<void(std::string&)>();
}

TEST(Hook, ACopySavedBeforeATestsOwnIsPutBack) {
    Declared::Add = [](int a, int b) { return a * b; };
    const Hook<int(int, int)> saved = Declared::Add;
    // A function with a large capture, held on the heap, is replaced and freed.
    const std::string big(200, 'x');
    // The result 201 is 1 plus the 200 captured characters. The saved copy must be independent of
    // this replacement, so putting it back multiplies again and 4 and 5 give 20.
    Declared::Add = [big](int a, int) { return a + static_cast<int>(big.size()); };
    EXPECT_EQ(Declared::Add(1, 0), 201);
    Declared::Add = saved;
    EXPECT_EQ(Declared::Add(4, 5), 20);
    Declared::Add = Hook<int(int, int)>();
}

struct Section {
    int laps = 3;
};

TEST(ConfigSection, ASectionNotFilledIsTheDefaultOneAndAFilledOneIsTheAssets) {
    EXPECT_EQ(Game::ConfigSection<Section>::Active().laps, 3);
    const Section fromAsset{5};
    // The lambda refers to a local, so Find has to be cleared before the test returns.
    Game::ConfigSection<Section>::Find = [&fromAsset] { return &fromAsset; };
    EXPECT_EQ(Game::ConfigSection<Section>::Active().laps, 5);
    Game::ConfigSection<Section>::Find = nullptr;
    EXPECT_EQ(Game::ConfigSection<Section>::Active().laps, 3);
}

} // namespace
