/*
 * Checks the start and stop rules of the synchronous and the asynchronous service base classes.
 * Small concrete services count the calls that reach their own hooks, while the tests act through
 * the interfaces. The asynchronous one keeps the callbacks it is given, so a test decides when a
 * start or stop finishes and can look at the state in between. A log of raised events shows their
 * order.
 */
#include "framework/kernel/services/AsyncCoreService.h"
#include "framework/kernel/services/CoreService.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vantrel {
namespace {

// The start is counted before it may throw, so a failed attempt still shows in starts.
class CountingService final : public CoreService {
public:
    int starts = 0;
    int stops = 0;
    bool throwOnStart = false;

protected:
    void Initialize() override {
        ++starts;
        if (throwOnStart) throw std::runtime_error("start failed");
    }
    void Deinitialize() override { ++stops; }
};

// Reports its start or stop only when the test says so.
class ManualAsyncService final : public AsyncCoreService {
public:
    // Calling this with true ends the start as a success, with false as a failure. It is empty
    // until a start reaches the hook.
    std::function<void(bool)> pendingStart;
    std::function<void()> pendingStop;
    int starts = 0;

protected:
    void Initialize(std::function<void(bool)> callback) override {
        ++starts;
        pendingStart = std::move(callback);
    }
    void Deinitialize(std::function<void()> callback) override { pendingStop = std::move(callback); }
};

// The handlers capture this log and are not removed, so it must be alive whenever the service
// raises an event.
struct EventLog {
    std::vector<std::string> events;
    explicit EventLog(IAsyncCoreService& service) {
        service.WillInitialize().Add([this] { events.push_back("WillInitialize"); });
        service.InitializationSucceeded().Add([this] { events.push_back("InitializationSucceeded"); });
        service.InitializationFailed().Add([this] { events.push_back("InitializationFailed"); });
        service.WillDeinitialize().Add([this] { events.push_back("WillDeinitialize"); });
        service.Deinitialized().Add([this] { events.push_back("Deinitialized"); });
    }
};

TEST(CoreServiceTests, StartsAndStopsOnceThroughTheContract) {
    CountingService concrete;
    // The calls go through the interface because the concrete class declares both hooks protected.
    ICoreService& service = concrete;
    service.Initialize();
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(concrete.starts, 1);

    service.Deinitialize();
    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(concrete.stops, 1);
}

TEST(CoreServiceTests, AThrowingStartLeavesTheServiceStopped) {
    CountingService concrete;
    concrete.throwOnStart = true;
    ICoreService& service = concrete;
    // The exception passes through to the caller, and the service does not count as initialized
    // afterwards.
    EXPECT_THROW(service.Initialize(), std::runtime_error);
    EXPECT_FALSE(service.IsInitialized());
}

TEST(AsyncCoreServiceTests, SuccessfulStartAndStopRaiseTheirEventsInOrder) {
    ManualAsyncService concrete;
    IAsyncCoreService& service = concrete;
    EventLog log(service);

    service.Initialize();
    // The hook has run but has not reported back, so the service is not yet initialized.
    EXPECT_FALSE(service.IsInitialized());
    concrete.pendingStart(true);
    EXPECT_TRUE(service.IsInitialized());
    service.Deinitialize();
    EXPECT_TRUE(service.IsInitialized()); // still stopping
    concrete.pendingStop();
    EXPECT_FALSE(service.IsInitialized());

    EXPECT_EQ(log.events, (std::vector<std::string>{"WillInitialize", "InitializationSucceeded",
                                                    "WillDeinitialize", "Deinitialized"}));
}

TEST(AsyncCoreServiceTests, AFailedStartRaisesOnlyInitializationFailed) {
    ManualAsyncService concrete;
    IAsyncCoreService& service = concrete;
    EventLog log(service);
    service.Initialize();
    concrete.pendingStart(false);
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(log.events, (std::vector<std::string>{"WillInitialize", "InitializationFailed"}));
}

TEST(AsyncCoreServiceTests, StartingARunningServiceRaisesNothing) {
    ManualAsyncService concrete;
    IAsyncCoreService& service = concrete;
    service.Initialize();
    concrete.pendingStart(true);
    // Attached after the first start has finished, so the log holds only what the second
    // Initialize raises, which is nothing.
    EventLog log(service);
    service.Initialize();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(concrete.starts, 1);
}

TEST(AsyncCoreServiceTests, StoppingAServiceThatNeverStartedStillRaisesDeinitializedOnce) {
    ManualAsyncService concrete;
    IAsyncCoreService& service = concrete;
    EventLog log(service);
    service.Deinitialize();
    // There is nothing to stop, so WillDeinitialize is not raised and the hook is not called;
    // pendingStop stays empty, and Deinitialized comes without waiting for a callback.
    EXPECT_EQ(log.events, (std::vector<std::string>{"Deinitialized"}));
    EXPECT_FALSE(concrete.pendingStop);
}

} // namespace
} // namespace Vantrel
