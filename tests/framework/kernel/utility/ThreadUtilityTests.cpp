/*
 * Checks how work moves between threads. Callbacks from a worker are queued and run when the main
 * thread calls InvokeAwaitingCallbacks, while those issued on the main thread run immediately.
 * Other tests start named worker threads and look at the finish callback and the logged result.
 * The main thread id and the queue are shared by the whole process, so the fixture sets the first
 * and empties the second before a test starts.
 */
#include "framework/kernel/utility/ThreadUtility.h"

#include "framework/kernel/LogCapture.h"
#include "framework/kernel/OperationCanceledException.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Vantrel::Utility {
namespace {

class ThreadUtilityTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The thread running the test becomes the main thread. This comes before the drain, so
        // that leftover callbacks run under the right id.
        ThreadUtility::SetMainThreadId();
        ThreadUtility::InvokeAwaitingCallbacks(); // nothing left over from other tests
    }
};

TEST_F(ThreadUtilityTests, ConcurrentWorkersDeliverEveryCallbackOnTheMainThread) {
    constexpr int perWorker = 250;
    constexpr int workers = 4;
    const std::thread::id mainThread = std::this_thread::get_id();
    // Plain ints are enough because the callbacks that change them run on the thread that also
    // reads them. Delivery on a worker would make this a data race as well as a failed check.
    int delivered = 0;
    int offMainThread = 0;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        threads.emplace_back([&] {
            // Holds the workers until the last one has been created, so that their calls to the
            // queue overlap.
            while (!go.load())
                std::this_thread::yield();
            for (int i = 0; i < perWorker; ++i) {
                ThreadUtility::ExecuteOnMainThread([&] {
                    ++delivered;
                    if (std::this_thread::get_id() != mainThread) ++offMainThread;
                });
            }
        });
    }
    go = true;
    // Drains while the workers are still queuing, as the frame loop would.
    while (delivered < perWorker * workers) {
        ThreadUtility::InvokeAwaitingCallbacks();
        std::this_thread::yield();
    }
    for (auto& t : threads)
        t.join();
    // After the joins nothing more can be queued, so a callback delivered twice would push the
    // count past 1000 here.
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(delivered, perWorker * workers);
    EXPECT_EQ(offMainThread, 0);
}

TEST_F(ThreadUtilityTests, OnTheMainThreadACallbackRunsAtOnce) {
    bool ran = false;
    ThreadUtility::ExecuteOnMainThread([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(ThreadUtilityTests, AThrowingCallbackIsLoggedAndTheRestOfTheDrainStillRuns) {
    std::vector<int> order;
    // The calls come from a worker because on the main thread they would run immediately and never
    // reach the queue. Joining before the drain guarantees that the three are waiting in this
    // order.
    std::thread worker([&] {
        ThreadUtility::ExecuteOnMainThread([&] { order.push_back(1); });
        ThreadUtility::ExecuteOnMainThread([] { throw std::runtime_error("broken callback"); });
        ThreadUtility::ExecuteOnMainThread([&] { order.push_back(3); });
    });
    worker.join();
    // Created only now, so the single expected line must come from the drain itself.
    Testing::LogCapture log;
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("broken callback"), std::string::npos);
}

TEST_F(ThreadUtilityTests, ACallbackQueuedDuringADrainWaitsForTheNextOne) {
    int second = 0;
    std::thread worker([&] {
        ThreadUtility::ExecuteOnMainThread([&] {
            // This callback already runs on the main thread, so a further thread is needed to get
            // something queued. Joining it here puts the new callback in the queue before the
            // drain ends. A drain that held a lock needed for queuing while it ran callbacks would
            // hang at this point.
            std::thread inner([&] { ThreadUtility::ExecuteOnMainThread([&] { ++second; }); });
            inner.join();
        });
    });
    worker.join();
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(second, 0);
    ThreadUtility::InvokeAwaitingCallbacks();
    EXPECT_EQ(second, 1);
}

TEST_F(ThreadUtilityTests, AWorkerThreadReportsItsResultAndCallsFinishedOnItself) {
    std::thread::id finishedOn;
    bool ran = false;
    {
        // The inner block ends the NamedThread's life before the checks. They read plain variables
        // written by the worker, so they depend on its destructor waiting for the thread to
        // finish.
        Engine::NamedThread thread = ThreadUtility::RunMethodInThread(
            "Job", [&] { ran = true; }, [&] { finishedOn = std::this_thread::get_id(); });
    }
    EXPECT_TRUE(ran);
    // A default-constructed id belongs to no thread, so this fails if the finish callback never
    // ran.
    EXPECT_NE(finishedOn, std::thread::id());
    EXPECT_NE(finishedOn, std::this_thread::get_id());
}

struct AsyncCase {
    const char* name;
    std::function<std::future<void>()> method;
    const char* result;
    bool errorLogged;
};
void PrintTo(const AsyncCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes the parameter through WithParamInterface because the base fixture already derives from
// Test.
class AsyncThreadResults : public ThreadUtilityTests, public ::testing::WithParamInterface<AsyncCase> {};

TEST_P(AsyncThreadResults, TheWorkerWaitsForTheTaskAndReportsHowItEnded) {
    Testing::LogCapture log(FilteredLogger::Severity::All);
    bool finished = false;
    {
        Engine::NamedThread thread =
            ThreadUtility::RunMethodInThreadAsync("AsyncJob", GetParam().method, [&] { finished = true; });
    }
    EXPECT_TRUE(finished);
    EXPECT_TRUE(log.Contains(std::string("[Thread / AsyncJob] Result: ") + GetParam().result));
    bool error = false;
    for (const auto& line : log.Lines())
        error = error || line.text.find("Exception while executing thread") != std::string::npos;
    EXPECT_EQ(error, GetParam().errorLogged);
}

// An exception thrown inside std::async is stored in the future and surfaces when the worker asks
// for the result. Cancellation has its own result text and logs no error, unlike other exceptions.
// The last argument names the tests, so the names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , AsyncThreadResults,
    ::testing::Values(
        AsyncCase{"Completed",
                  [] {
                      return std::async(std::launch::async, [] {
                          std::this_thread::sleep_for(std::chrono::milliseconds(20));
                      });
                  },
                  "Success", false},
        AsyncCase{"Cancelled",
                  [] { return std::async(std::launch::async, [] { throw OperationCanceledException(); }); },
                  "Async task cancelled.", false},
        AsyncCase{"Faulted",
                  [] { return std::async(std::launch::async, [] { throw std::runtime_error("task broke"); }); },
                  "Unexpected error", true}),
    [](const ::testing::TestParamInfo<AsyncCase>& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace Vantrel::Utility
