/*
 * Checks a counting lock that raises Locked when its counter leaves zero and Unlocked when it
 * returns there. The fixture records both events in order. A release at zero goes through the
 * process-wide exception policy, which each such test sets first: it either throws or only
 * reports.
 */
#include "engine/core/Debug.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/PropertyTree.h"
#include "framework/kernel/observable/Semaphore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vantrel::Exceptions;
using Vantrel::Semaphore;

namespace {

class SemaphoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        semaphore.Locked += [this] { events.push_back("locked"); };
        semaphore.Unlocked += [this] { events.push_back("unlocked"); };
    }
    // The policy was given the address of a fixture member, so it is set again before the fixture
    // is destroyed. Null selects throwing.
    void TearDown() override { Exceptions::Initialize(nullptr); }

    void ThrowExceptions(const char* value) {
        diagnostics.AddOrUpdateProperty("throwExceptions", value);
        Exceptions::Initialize(&diagnostics);
    }

    Vantrel::PropertyTree diagnostics;
    Semaphore semaphore;
    std::vector<std::string> events;
};

TEST_F(SemaphoreFixture, LocksOnTheFirstRaiseAndUnlocksOnTheLastRelease) {
    semaphore.Raise();
    semaphore.Raise();
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Release();
    // One of two raises is still held, so the semaphore stays locked and has not yet raised
    // Unlocked.
    EXPECT_EQ(semaphore.Value(), 1);
    semaphore.Release();

    EXPECT_TRUE(semaphore.IsUnlocked());
    EXPECT_EQ(events, (std::vector<std::string>{"locked", "unlocked"}));
}

TEST_F(SemaphoreFixture, ReleaseAtZeroIsReportedAndKeepsTheCounter) {
    ThrowExceptions("false");
    std::vector<std::string> reported;
    // The returned handle is needed to remove the handler later. The handler refers to a local
    // list, so it must not stay attached after the test.
    auto handler = Exceptions::WouldThrow +=
        [&](const std::exception& e) { reported.emplace_back(e.what()); };
    Engine::Debug::SetConsoleEnabled(false);

    // The counter runs 1, 2, 1, 0. The third release finds 0, is reported once and raises no
    // second "unlocked".
    semaphore.Raise();
    semaphore.Raise();
    semaphore.Release();
    semaphore.Release();
    semaphore.Release();

    Engine::Debug::SetConsoleEnabled(true);
    Exceptions::WouldThrow -= handler;
    EXPECT_EQ(events, (std::vector<std::string>{"locked", "unlocked"}));
    EXPECT_EQ(reported, std::vector<std::string>{"Semaphore exception: Value is 0 when trying to release"});
    EXPECT_EQ(semaphore.Value(), 0);
}

TEST_F(SemaphoreFixture, ReleaseAtZeroThrowsWhenThePolicyThrows) {
    ThrowExceptions("true");
    EXPECT_THROW(semaphore.Release(), Vantrel::InvalidOperationException);
    // The throw comes before the counter or the events are touched.
    EXPECT_EQ(semaphore.Value(), 0);
    EXPECT_TRUE(events.empty());
}

} // namespace
