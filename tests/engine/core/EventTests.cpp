/*
 * Checks the order in which an event runs its handlers and what happens when the list changes,
 * even during a raise. A raise works through the subscriptions as they stood when it began, so
 * additions and removals count from the next one. Most tests let each handler append a letter to
 * log and then compare the whole string.
 */
#include "engine/core/Event.h"

#include "engine/core/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Engine::Delegate;
using Engine::Event;
using Engine::Testing::AllocationCounter;

namespace {

struct Listener {
    std::string* log = nullptr;
    char mark = '?';
    void OnX(int) { *log += mark; }
};

struct GameSystem {
    static inline Event<int> OnScore;
};

// Static events must not depend on dynamic initialization order.
constinit Event<int> constantInitialized;

// Records which handlers ran, in order.
class EventFixture : public ::testing::Test {
protected:
    // Declared before the listeners, which store its address.
    std::string log;
    Listener a{&log, 'a'}, b{&log, 'b'}, c{&log, 'c'};
    Event<int> event;

    // Each call builds a new delegate, but delegates to the same object and member are equal, so
    // event -= A() finds what event += A() put in.
    Delegate<void(int)> A() { return {&a, &Listener::OnX}; }
    Delegate<void(int)> B() { return {&b, &Listener::OnX}; }
    Delegate<void(int)> C() { return {&c, &Listener::OnX}; }
};

} // namespace

TEST_F(EventFixture, RaisesInOrderOfAdding) {
    event += A();
    event.Add(B());
    event += C();
    event(1);
    event.Invoke(2);
    EXPECT_EQ(log, "abcabc");
    EXPECT_EQ(event.Count(), 3u);
}

TEST_F(EventFixture, RemoveTakesTheLastMatchingSubscriptionByIdentity) {
    event += A();
    event += B();
    event += A();
    // The list a, b, a becomes a, b; taking out the first a instead would have logged "ba".
    event -= A(); // a fresh delegate with the same object and member
    event(0);
    EXPECT_EQ(log, "ab") << "the later subscription of a is the one removed";
    event.Remove(C()); // not subscribed: nothing happens
    EXPECT_EQ(event.Count(), 2u);
    event -= A();
    event -= B();
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(EventFixture, HandlerRemovedDuringRaiseStillRunsInThatRaise) {
    event += A();
    // C comes later in the list than this handler, so it is removed before its turn and still runs
    // in the first raise, giving "abc" and then "ab".
    event += [this](int) { event -= C(); };
    event += B();
    event += C();
    event(0);
    EXPECT_EQ(log, "abc");
    log.clear();
    event(0);
    EXPECT_EQ(log, "ab");
}

TEST_F(EventFixture, HandlerRemovingItselfRunsOnce) {
    Delegate<void(int)> self;
    // The delegate exists only once += has returned, so the lambda captures self by reference and
    // reads it during the raise, when it has been assigned.
    self = event += [&](int) {
        log += 's';
        event -= self;
    };
    event += A();
    event(0);
    event(0);
    EXPECT_EQ(log, "sa"
                   "a");
}

TEST_F(EventFixture, HandlerAddedDuringRaiseRunsFromTheNextRaise) {
    bool added = false;
    event += [&](int) {
        // Without this guard each raise would add one more b.
        if (!added) event += B();
        added = true;
    };
    event += A();
    event(0);
    EXPECT_EQ(log, "a");
    event(0);
    EXPECT_EQ(log, "a"
                   "ab");
}

TEST_F(EventFixture, LambdaIsRemovedOnlyThroughTheDelegateKept) {
    auto handler = [this](int) { log += 'l'; };
    Delegate<void(int)> kept = event += handler;
    // The conversion makes a new delegate that equals none in the list, so nothing is removed.
    event -= handler; // a new delegate, a new identity
    event(0);
    EXPECT_EQ(log, "l");
    event -= kept;
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(EventFixture, ExceptionReachesTheRaiserAndKeepsTheHandlers) {
    event += A();
    event += [](int v) {
        if (v > 0) throw std::runtime_error("handler failed");
    };
    event += B();
    // The throw ends this raise after a and before b, while all three subscriptions stay. The
    // raise with 0 then runs through and adds "ab".
    EXPECT_THROW(event(1), std::runtime_error);
    EXPECT_EQ(log, "a");
    EXPECT_EQ(event.Count(), 3u);
    event(0);
    EXPECT_EQ(log, "a"
                   "ab");
}

TEST_F(EventFixture, ClearDropsEverySubscription) {
    event += A();
    event += B();
    event.Clear();
    event(0);
    EXPECT_EQ(log, "");
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(EventFixture, RaisingAllocatesNothing) {
    AllocationCounter empty;
    event(0);
    EXPECT_EQ(empty.Allocations(), 0u) << "no subscribers";

    event += A();
    event += B();
    event += [this](int) { log += 'l'; };
    // Ten raises of three handlers write 30 letters. Reserving room first keeps the string's own
    // growth out of the count, which starts after the subscriptions are made.
    log.reserve(64);
    AllocationCounter steady;
    for (int i = 0; i < 10; ++i)
        event(i);
    EXPECT_EQ(steady.Allocations(), 0u) << "steady state";
    EXPECT_EQ(log.size(), 30u);
}

TEST(EventTests, StaticEventOfAGameSystem) {
    int total = 0;
    // The event is static and outlives this test, while the lambda refers to a local, so the
    // delegate is kept to take the handler off again.
    auto kept = GameSystem::OnScore += [&](int v) { total += v; };
    GameSystem::OnScore(4);
    GameSystem::OnScore -= kept;
    GameSystem::OnScore(4);
    EXPECT_EQ(total, 4);
}

TEST(EventTests, ConcurrentSubscribersAndRaisersKeepEveryChange) {
    Event<> event;
    std::atomic<int> calls{0};
    std::atomic<bool> stop{false};
    std::thread raiser([&] {
        // Raising without pause makes the changes to the list overlap with running raises.
        while (!stop.load())
            event();
    });
    constexpr int kThreads = 4, kPerThread = 200;
    std::vector<std::thread> subscribers;
    for (int t = 0; t < kThreads; ++t) {
        subscribers.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                Delegate<void()> kept = event += [&] { calls.fetch_add(1, std::memory_order_relaxed); };
                // Every second subscription is taken back, so each thread leaves 100 of its 200
                // and the four leave 400.
                if (i % 2 == 0) event -= kept;
            }
        });
    }
    for (auto& s : subscribers)
        s.join();
    // The raiser is stopped only after the subscribers are done, and joined before event and calls
    // go out of scope.
    stop = true;
    raiser.join();
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kPerThread / 2));
}
