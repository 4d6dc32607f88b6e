/*
 * Checks when callbacks registered on a token run: on the first Cancel of its source, at once if
 * that has already happened, and not at all for a default token.
 */
#include <gtest/gtest.h>

#include "engine/core/CancellationToken.h"

namespace Engine {
namespace {

TEST(CancellationToken, DefaultTokenIsNeverCancelled) {
    CancellationToken token;
    EXPECT_FALSE(token.IsCancellationRequested());
    bool ran = false;
    // Register returns 0 when it keeps no callback.
    EXPECT_EQ(token.Register([&] { ran = true; }), 0u);
    EXPECT_FALSE(ran);
}

TEST(CancellationToken, CallbacksRunOnceOnCancel) {
    CancellationSource source;
    CancellationToken token = source.Token();
    int runs = 0;
    token.Register([&] { ++runs; });
    // The removed callback would add 100, so a final count of 1 rules out both it and a second
    // run.
    std::uint64_t removed = token.Register([&] { runs += 100; });
    token.Unregister(removed);
    source.Cancel();
    source.Cancel();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(token.IsCancellationRequested());
}

TEST(CancellationToken, RegisteringAfterCancelRunsAtOnce) {
    CancellationSource source;
    source.Cancel();
    bool ran = false;
    EXPECT_EQ(source.Token().Register([&] { ran = true; }), 0u);
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace Engine
