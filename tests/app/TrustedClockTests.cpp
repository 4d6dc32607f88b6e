// The packaged game names no match service: its trusted clock makes no request and says so once,
// however long it runs.
#include "app/GameRun.h"

#include <gtest/gtest.h>

namespace {

TEST(TrustedClock, WithoutAMatchServiceTheGameStaysOfflineWithOneLine) {
    AppTesting::DataRoot root;
    const AppTesting::GameRun run =
        AppTesting::RunGame({"--headless", "--seconds", "35", "--data-root", root.String()});
    EXPECT_EQ(run.exitCode, 0) << run.All();
    EXPECT_EQ(AppTesting::Count(run.All(), "No match service address is set"), 1) << run.All();
}

} // namespace
