/*
 * Exercises a queue that takes callbacks from any thread and runs them on the thread that calls
 * Drain. The tests cover order, callbacks that post or throw, allocation, and what becomes of
 * callbacks that never ran. The last two use static state, the recorded main thread and the shared
 * instance, which outlives a single test; the others build a queue of their own.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::MainThreadQueue;
using Engine::Testing::AllocationCounter;

TEST(MainThreadQueueTests, ManyProducersKeepEachOnesOrderAndLoseNothing) {
    MainThreadQueue queue;
    constexpr int kProducers = 8, kPerProducer = 2000;
    std::vector<int> lastSeen(kProducers, -1);
    int ran = 0;
    bool ordered = true;
    std::atomic<int> finished{0};
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&, p] {
            for (int i = 0; i < kPerProducer; ++i) {
                queue.Post([&, p, i] {
                    // Starting lastSeen at -1 makes the first callback, i = 0, pass the same check
                    // as the others. These plain variables need no lock because callbacks run only
                    // inside Drain, on the test's thread.
                    ordered = ordered && lastSeen[p] == i - 1;
                    lastSeen[p] = i;
                    ++ran;
                });
            }
            finished.fetch_add(1);
        });
    }
    // Drain while the producers are still posting, like frames do.
    while (finished.load() < kProducers)
        queue.Drain();
    for (auto& t : producers)
        t.join();
    // The loop can end after a producer posted its last callbacks but before a Drain took them, so
    // one more pass is needed once all threads have joined.
    queue.Drain();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(ran, kProducers * kPerProducer);
    EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueueTests, RunsInPostingOrderAndLaterPostsWaitForTheNextDrain) {
    MainThreadQueue queue;
    std::string log;
    queue.Post([&] { log += 'a'; });
    queue.Post([&] {
        log += 'b';
        // Posted while the first Drain runs, so that Drain still returns 3 and 'd' is left for the
        // second.
        queue.Post([&] { log += 'd'; });
    });
    queue.Post([&] { log += 'c'; });
    EXPECT_EQ(queue.Drain(), 3u);
    EXPECT_EQ(log, "abc");
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(log, "abcd");
}

TEST(MainThreadQueueTests, EmptyDrainAllocatesNothing) {
    MainThreadQueue queue;
    // One post and drain before counting keeps first-use allocations out of the measured frames.
    queue.Post([] {});
    queue.Drain();
    AllocationCounter counter;
    for (int frame = 0; frame < 100; ++frame)
        EXPECT_EQ(queue.Drain(), 0u);
    EXPECT_EQ(counter.Allocations(), 0u);
}

TEST(MainThreadQueueTests, FailingCallbackLeavesTheRestForTheNextDrain) {
    MainThreadQueue queue;
    std::string log;
    queue.Post([&] { log += 'a'; });
    queue.Post([] { throw std::runtime_error("callback failed"); });
    queue.Post([&] { log += 'b'; });
    EXPECT_THROW(queue.Drain(), std::runtime_error);
    EXPECT_EQ(log, "a");
    // The callback that threw is gone, while 'b' is still queued. Adding 'c' behind it makes the
    // next Drain return 2 and run them in that order.
    queue.Post([&] { log += 'c'; });
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(log, "abc");
}

TEST(MainThreadQueueTests, PendingCallbacksAreFreedWithTheQueue) {
    auto shared = std::make_shared<int>(0);
    {
        MainThreadQueue queue;
        queue.Post([shared] { ++*shared; });
        // One owner is the local variable, the other the captured copy inside the queued callback.
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(*shared, 0);
}

TEST(MainThreadQueueTests, MainThreadIsTheOneThatSetIt) {
    MainThreadQueue::SetMainThread();
    EXPECT_TRUE(MainThreadQueue::IsMainThread());
    bool onOther = true;
    std::thread([&] { onOther = MainThreadQueue::IsMainThread(); }).join();
    EXPECT_FALSE(onOther);

    std::thread([] { MainThreadQueue::SetMainThread(); }).join();
    EXPECT_FALSE(MainThreadQueue::IsMainThread());
    // The thread before this took over the main thread role and has ended, so the role is handed
    // back for whatever runs later in this process.
    MainThreadQueue::SetMainThread();
}

TEST(MainThreadQueueTests, InstanceIsProcessWide) {
    EXPECT_EQ(&MainThreadQueue::Instance(), &MainThreadQueue::Instance());
    bool ran = false;
    // Joining first guarantees that the callback is queued before Drain looks for it.
    std::thread([&] { MainThreadQueue::Instance().Post([&] { ran = true; }); }).join();
    MainThreadQueue::Instance().Drain();
    EXPECT_TRUE(ran);
}
