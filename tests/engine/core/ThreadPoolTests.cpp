/*
 * Checks the worker pool with real threads: results and exceptions passed through futures,
 * parallel work on named workers, shutdown, and logging of exceptions that no future carries.
 * Futures and Shutdown provide the waiting, so no test depends on sleeping. A capture object
 * collects the log messages under a lock, since they may come from worker threads.
 */
#include "engine/core/ThreadPool.h"

#include "engine/core/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

using Engine::Debug;
using Engine::LogType;
using Engine::ThreadPool;

namespace {

std::string CurrentThreadName() {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

// Collects what workers log, from any thread, with the console quiet.
class LogCapture {
public:
    LogCapture() {
        Debug::SetConsoleEnabled(false);
        // The handler holds this object's address, so the object must stay in place for as long as
        // it is registered.
        _handler = Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, LogType type) {
                std::lock_guard lock(_mutex);
                _messages.push_back(std::string(message));
                _types.push_back(type);
            };
    }
    ~LogCapture() {
        // Unregistered before the mutex and the lists it writes to are destroyed.
        Debug::logMessageReceived -= _handler;
        Debug::SetConsoleEnabled(true);
    }
    // Returns a copy made under the lock, so the caller can read it while workers go on logging.
    std::vector<std::string> Messages() {
        std::lock_guard lock(_mutex);
        return _messages;
    }
    std::vector<LogType> Types() {
        std::lock_guard lock(_mutex);
        return _types;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _messages;
    std::vector<LogType> _types;
    Engine::Delegate<void(std::string_view, std::string_view, LogType)> _handler;
};

} // namespace

TEST(ThreadPoolTests, SubmitReturnsResultsAndExceptionsThroughFutures) {
    ThreadPool pool(3);
    std::vector<std::future<int>> squares;
    for (int i = 0; i < 50; ++i)
        squares.push_back(pool.Submit([i] { return i * i; }));
    // The exception is kept in the future and thrown again by get(), on the thread that asks.
    auto failing = pool.Submit([]() -> int { throw std::invalid_argument("bad input"); });
    auto done = pool.Submit([] {});
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(squares[static_cast<std::size_t>(i)].get(), i * i);
    EXPECT_THROW(failing.get(), std::invalid_argument);
    done.get();
}

TEST(ThreadPoolTests, WorkRunsOnNamedWorkersInParallel) {
    // Two workers are the minimum here: with one, the first job would wait forever for a second
    // that could not start.
    ThreadPool pool(2);
    // Both workers must be inside the work at once for either to finish.
    std::promise<void> firstArrived, secondArrived;
    auto first = pool.Submit([&] {
        firstArrived.set_value();
        secondArrived.get_future().wait();
        return CurrentThreadName();
    });
    auto second = pool.Submit([&] {
        secondArrived.set_value();
        firstArrived.get_future().wait();
        return CurrentThreadName();
    });
    // Both get() calls return before the promises go out of scope, so neither job is left using
    // them. A set is compared because either worker may take either job.
    std::set<std::string> names = {first.get(), second.get()};
    EXPECT_EQ(names, (std::set<std::string>{"Worker 1", "Worker 2"}));
}

TEST(ThreadPoolTests, ShutdownDrainsQueuedWorkThenDropsNewWork) {
    LogCapture log;
    std::atomic<int> ran{0};
    ThreadPool pool(2);
    for (int i = 0; i < 200; ++i)
        pool.Enqueue([&] { ran.fetch_add(1); });
    // Returns after the queued work has run, so the count can be checked at once.
    pool.Shutdown();
    EXPECT_EQ(ran.load(), 200);

    pool.Enqueue([&] { ran.fetch_add(1); });
    // The dropped job never sets its promise, so get() reports broken_promise instead of blocking.
    auto dropped = pool.Submit([] { return 1; });
    try {
        dropped.get();
        FAIL() << "dropped work produced a value";
    } catch (const std::future_error& error) {
        EXPECT_EQ(error.code(), std::future_errc::broken_promise);
    }
    EXPECT_EQ(ran.load(), 200);
    // One message for the dropped Enqueue and one for the dropped Submit.
    EXPECT_EQ(log.Messages().size(), 2u);
}

TEST(ThreadPoolTests, ExceptionFromEnqueuedWorkIsLoggedAndTheWorkerGoesOn) {
    LogCapture log;
    ThreadPool pool(1);
    pool.Enqueue([] { throw std::runtime_error("decode failed"); });
    // An int is not a std::exception and carries no message, so it is logged with a fixed text and
    // as Error, not Exception.
    pool.Enqueue([] { throw 42; });
    // With a single worker this job runs after the two that throw, so its result shows that the
    // worker survived and that both messages are already in the log.
    EXPECT_EQ(pool.Submit([] { return 7; }).get(), 7);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"decode failed", "Unknown exception in thread pool work"}));
    EXPECT_EQ(log.Types(), (std::vector<LogType>{LogType::Exception, LogType::Error}));
}

TEST(ThreadPoolTests, SharedPoolHasAtLeastTwoWorkers) {
    EXPECT_GE(ThreadPool::DefaultWorkerCount(), 2u);
    // Both calls must give the same pool object, not a new one each time.
    EXPECT_EQ(&ThreadPool::Shared(), &ThreadPool::Shared());
    EXPECT_EQ(ThreadPool::Shared().WorkerCount(), ThreadPool::DefaultWorkerCount());
    EXPECT_EQ(ThreadPool::Shared().Submit([] { return 5; }).get(), 5);
}
