/*
 * Drives coroutines with a hand-stepped TestWorld and checks when, where and with what outcome
 * their waiters resume. Small coroutines report through pointers to locals of the test, which
 * reads them between calls to world.Step, so delays and frame waits pass without sleeping. A
 * completion made on the main thread resumes its waiters inside that call, while one made on a
 * worker is held until the next Step.
 */
#include "engine/core/Awaitable.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace Engine {
namespace {

using Testing::TestWorld;

// The lines after co_await run only when task ends with a value. A fault or cancellation leaves
// through co_await, so order stays untouched and the returned Awaitable takes over that outcome.
// The pointers are used after suspension, so what they point at must still be alive then;
// resumedOn may be null.
Awaitable<int> AwaitAndRecord(Awaitable<int> task, std::vector<int>* order, int tag, std::thread::id* resumedOn) {
    int value = co_await task;
    order->push_back(tag);
    if (resumedOn) *resumedOn = std::this_thread::get_id();
    co_return value;
}

// Catching OperationCanceled here means the returned task ends normally even after a cancel, so
// the outcome must be read from status. Until the delay ends, status keeps the value the caller
// gave it.
Awaitable<void> AwaitDelay(double ms, CancellationToken token, TaskStatus* status) {
    try {
        co_await Delay(ms, token);
        *status = TaskStatus::Completed;
    } catch (const OperationCanceled&) {
        *status = TaskStatus::Cancelled;
    }
}

TEST(AwaitableTests, CancelledLongDelayEndsCancelledWithinOneFrame) {
    TestWorld world;
    CancellationSource cancel;
    TaskStatus seen = TaskStatus::Running;
    auto waiting = AwaitDelay(10000, cancel.Token(), &seen);
    world.Step(1, 0.010);
    EXPECT_FALSE(waiting.IsCompleted());
    cancel.Cancel();
    world.Step(1);
    EXPECT_EQ(seen, TaskStatus::Cancelled);
    EXPECT_TRUE(waiting.IsCompleted());
}

TEST(AwaitableTests, DelayFollowsTheSteppedRealTimeClockWithoutSleeping) {
    TestWorld world;
    TaskStatus seen = TaskStatus::Running;
    auto waiting = AwaitDelay(10000, {}, &seen);
    // Delay takes milliseconds and Step takes seconds: 9.9 s is still 100 ms short of 10000 ms,
    // and 0.2 s more makes 10.1 s.
    world.Step(1, 9.9);
    EXPECT_EQ(seen, TaskStatus::Running);
    world.Step(1, 0.2);
    EXPECT_EQ(seen, TaskStatus::Completed);
}

TEST(AwaitableTests, DelayOnAnAlreadyCancelledTokenEndsAtOnce) {
    TestWorld world;
    CancellationSource cancel;
    cancel.Cancel();
    // No Step follows, so the delay must already be ended when Delay returns. Cancelled counts as
    // completed too.
    auto delay = Delay(1000, cancel.Token());
    EXPECT_TRUE(delay.IsCancelled());
    EXPECT_TRUE(delay.IsCompleted());
}

TEST(AwaitableTests, CompletionFromWorkerResumesOnMainThreadAtNextFrameAndSecondIsIgnored) {
    TestWorld world;
    CompletionSource<int> source;
    std::vector<int> order;
    std::thread::id resumedOn;
    auto waiter = AwaitAndRecord(source.Task(), &order, 1, &resumedOn);
    bool first = false, second = true;
    // The join puts the worker's writes to first and second before the checks, so plain bools are
    // enough. Both start at the opposite of the expected value.
    std::thread([&] {
        first = source.TrySetResult(7);
        second = source.TrySetResult(8);
    }).join();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_TRUE(order.empty()) << "resumed on the worker";
    world.Step();
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
    EXPECT_EQ(waiter.Result(), 7);
}

TEST(AwaitableTests, CompletionOnMainThreadResumesWaitersAtOnceInWaitingOrder) {
    TestWorld world;
    CompletionSource<int> source;
    std::vector<int> order;
    auto a = AwaitAndRecord(source.Task(), &order, 1, nullptr);
    auto b = AwaitAndRecord(source.Task(), &order, 2, nullptr);
    auto c = AwaitAndRecord(source.Task(), &order, 3, nullptr);
    // All three waiters run inside this call, with no Step, so order is full on the next line.
    source.TrySetResult(5);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(source.TrySetCancelled());
    EXPECT_EQ(c.Result(), 5);
}

TEST(AwaitableTests, FaultAndCancellationReachTheWaiter) {
    TestWorld world;
    CompletionSource<int> faulting, cancelled;
    std::vector<int> order;
    auto a = AwaitAndRecord(faulting.Task(), &order, 1, nullptr);
    auto b = AwaitAndRecord(cancelled.Task(), &order, 2, nullptr);
    faulting.TrySetException(std::make_exception_ptr(std::runtime_error("boom")));
    cancelled.TrySetCancelled();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(a.Status(), TaskStatus::Faulted);
    // Result() on a faulted task throws the stored exception again.
    EXPECT_THROW(a.Result(), std::runtime_error);
    EXPECT_EQ(b.Status(), TaskStatus::Cancelled);
    EXPECT_TRUE(b.IsCompleted());
}

TEST(AwaitableTests, WhenAnyOverAListYieldsTheEntryThatEndsFirst) {
    TestWorld world;
    std::vector<CompletionSource<int>> sources(4);
    std::vector<Awaitable<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    auto any = WhenAny(tasks);
    EXPECT_FALSE(any.IsCompleted());
    // Entry 2 ends before entry 0, so it wins although it is listed later. The result is the
    // winning task itself, whose own Result() then gives 30.
    sources[2].TrySetResult(30);
    sources[0].TrySetResult(10);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), tasks[2]);
    EXPECT_EQ(any.Result().Result(), 30);
}

TEST(AwaitableTests, WhenAnyAmongEndedEntriesTakesTheEarliestListed) {
    TestWorld world;
    std::vector<CompletionSource<int>> sources(3);
    std::vector<Awaitable<int>> tasks;
    for (auto& s : sources) tasks.push_back(s.Task());
    sources[2].TrySetResult(3);
    sources[1].TrySetResult(2);
    // Entry 2 ended before entry 1, but both had ended before the call, so list position decides
    // and entry 1 is taken; entry 0 is still pending.
    EXPECT_EQ(WhenAny(tasks).Result(), tasks[1]);
}

TEST(AwaitableTests, WhenAnyOfTwoDifferentResultTypes) {
    TestWorld world;
    CompletionSource<int> number;
    CompletionSource<std::string> text;
    auto any = WhenAny(number.Task(), text.Task());
    text.TrySetCancelled();
    ASSERT_TRUE(any.IsCompleted());
    // With two result types the winner comes back as an AwaitableBase, so the expected task is
    // converted to compare. A cancelled entry counts as ended.
    EXPECT_EQ(any.Result(), AwaitableBase(text.Task()));
    EXPECT_TRUE(any.Result().IsCancelled());
}

// The body runs up to its first co_await inside the call, so steps is 1 before any frame.
Awaitable<void> YieldTwice(int* steps) {
    ++*steps;
    co_await NextFrame();
    ++*steps;
    co_await NextFrame();
    ++*steps;
}

TEST(AwaitableTests, NextFrameResumesOncePerFrame) {
    TestWorld world;
    int steps = 0;
    auto task = YieldTwice(&steps);
    EXPECT_EQ(steps, 1);
    world.Step();
    EXPECT_EQ(steps, 2);
    world.Step();
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// The gate is taken by value, so the suspended coroutine holds its own copy, which shares its
// state with the caller's.
Awaitable<void> ThrowLater(CompletionSource<int> gate) {
    co_await gate.Task();
    throw std::runtime_error("late failure");
}

TEST(AwaitableTests, ForgottenTaskLogsItsFaultInsteadOfThrowing) {
    TestWorld world;
    Testing::LogCapture logs;
    CompletionSource<int> gate;
    Forget(ThrowLater(gate), "Loader");
    // Completing from a worker puts off the throw until world.Step, where it must end up in the
    // log.
    std::thread([&] { gate.TrySetResult(1); }).join();
    EXPECT_NO_THROW(world.Step());
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Loader: late failure"}));
}

} // namespace
} // namespace Engine
