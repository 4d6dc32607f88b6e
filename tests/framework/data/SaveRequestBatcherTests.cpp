/*
 * Checks how save requests are held per container, merged and released, by a batcher that waits on
 * timers and by one that waits on engine routines. Requests go into a batcher, which later calls
 * the explicit save methods of the fake host; the host logs each call and answers within it, so
 * callbacks reach the received list in a fixed order. Held requests are released by the end of a
 * window, an immediate save, a drain or Deinitialize. Timer work runs when the test pumps the
 * main-thread callbacks, and routines advance when it steps its world.
 */
#include "framework/data/TaskSaveRequestBatcher.h"

#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "framework/data/CoroutineSaveRequestBatcher.h"
#include "framework/data/DataErrorCodes.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/services/CoreService.h"

#include "framework/kernel/utility/ThreadUtility.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Vantrel::Data {
namespace {

using Configuration::DataContainerConfiguration;

// The save controller's side: records the explicit saves and answers each at once.
class FakeSaveHost final : public ISaveRequestBatcherHost {
public:
    struct Call {
        std::string what; // "container:<key>" or "properties:<k1>,<k2>"
        bool isImmediate;
    };

    std::vector<std::pair<std::string, const DataContainerConfiguration*>>
    BatchedContainers() const override {
        std::vector<std::pair<std::string, const DataContainerConfiguration*>> list;
        // The pointers refer into configurations, so that vector must not grow while a batcher may
        // still use them. The fixture adds its containers before it creates a batcher.
        for (const auto& configuration : configurations)
            list.emplace_back(configuration.key, &configuration);
        return list;
    }
    void SaveContainerExplicit(const std::string& key, bool isImmediate,
                               KeyedDataResultCallback callback) override {
        // The call is logged before it is answered, so a callback that looks at calls already
        // finds it there.
        calls.push_back({"container:" + key, isImmediate});
        if (callback) callback(key, result);
    }
    void SavePropertiesExplicit(const std::vector<std::shared_ptr<PropertyData>>& properties,
                                bool isImmediate, DataResultCallback callback) override {
        std::string keys;
        // Joins the keys in the order received: a, b and c give "a,b,c", so a test checks the
        // order as well as the content.
        for (const auto& property : properties)
            keys += (keys.empty() ? "" : ",") + property->Key;
        calls.push_back({"properties:" + keys, isImmediate});
        Report(callback, result);
    }

    IEngineHostService* BatcherEngineHost() const override { return engineHost; }

    std::vector<DataContainerConfiguration> configurations;
    std::vector<Call> calls;
    // Stays null in the timer tests. The routine fixture sets it before it builds its own batcher.
    IEngineHostService* engineHost = nullptr;
    // One shared answer for the saves; a test that wants a failure replaces it before the saves
    // run.
    DataResult result = DataOperationResult::Success();
};

class SaveRequestBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The containers cover the window cases: 0.0333 s that a test can wait out, batching
        // switched off, 10 s that no test waits out, a tenth of a millisecond, and a negative
        // length for which no timer can start.
        AddContainer("Batched", true, 0.0333f);
        AddContainer("Plain", false, 0.0333f);
        AddContainer("Slow", true, 10.0f);
        AddContainer("Instant", true, 0.0001f);
        AddContainer("Broken", true, -1.0f);
        batcher = std::make_unique<TaskSaveRequestBatcher>(host);
        batcher->Initialize();
    }
    void TearDown() override {
        // The batcher goes while the host still exists. The queue is emptied afterwards, because
        // it is shared by the process and work left in it would run in a later test.
        batcher.reset();
        Utility::ThreadUtility::InvokeAwaitingCallbacks();
    }

    void AddContainer(const std::string& key, bool batching, float duration) {
        DataContainerConfiguration configuration;
        configuration.key = key;
        configuration.enableSaveBatching = batching;
        configuration.saveBatchingDuration = duration;
        host.configurations.push_back(configuration);
    }
    static std::shared_ptr<PropertyData> Property(const std::string& key, const std::string& container) {
        auto data = std::make_shared<PropertyData>();
        data->Key = key;
        // BatchPropertySave takes no container name, so this field decides which container's batch
        // the property joins.
        data->RequestDataContainerKey = container;
        return data;
    }
    KeyedDataResultCallback Record(const std::string& name) {
        // Appends "cb1(a)" for a success and "A(Plain:x)" for a failure with code x, so one list
        // shows the caller, the key, the outcome and the order. The error code is read only when
        // the result is a failure.
        return [this, name](const std::string& key, const DataResult& result) {
            received.push_back(name + "(" + key +
                               (result->IsSuccess() ? ")" : ":" + *result->ErrorCode() + ")"));
        };
    }
    // Runs main-thread work queued by timers until the host saw `count` saves (or a generous limit).
    void PumpUntilCalls(std::size_t count, int rounds = 400) {
        // 400 rounds of 5 ms make a limit of about two seconds. The loop does not report a timeout
        // itself, so the caller has to check the number of calls.
        for (int i = 0; i < rounds && host.calls.size() < count; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    // Declared before the batcher built on it, so it is destroyed after it.
    FakeSaveHost host;
    std::unique_ptr<TaskSaveRequestBatcher> batcher;
    std::vector<std::string> received;
};

TEST_F(SaveRequestBatcherTest, PropertySavesWithinTheWindowBecomeOneSaveWithEachCallersKey) {
    auto a = Property("a", "Batched"), b = Property("b", "Batched"), c = Property("c", "Batched");
    batcher->BatchPropertySave(a, Record("cb1"));
    batcher->BatchPropertySave(b, Record("cb2"));
    batcher->BatchPropertySave(c, Record("cb3"));
    EXPECT_TRUE(host.calls.empty());
    PumpUntilCalls(1);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].what, "properties:a,b,c");
    EXPECT_FALSE(host.calls[0].isImmediate);
    EXPECT_EQ(received, (std::vector<std::string>{"cb1(a)", "cb2(b)", "cb3(c)"}));
    EXPECT_FALSE(batcher->BatchInfo("Batched")->isBatchInProgress);
}

TEST_F(SaveRequestBatcherTest, AContainerRequestCoversHeldPropertiesWhoseCallbacksComeFirst) {
    batcher->BatchPropertySave(Property("p", "Plain"), Record("property"));
    // Saving the whole container covers the held property too, so one host call has to answer both
    // callbacks.
    batcher->BatchContainerSave("Plain", Record("container"));
    batcher->SaveBatchedRequestsForContainer("Plain", false);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].what, "container:Plain");
    EXPECT_EQ(received, (std::vector<std::string>{"property(p)", "container(Plain)"}));
    EXPECT_FALSE(batcher->HasBatchedRequests());
}

TEST_F(SaveRequestBatcherTest, MergedContainerRequestsCallEveryCallbackInArrivalOrder) {
    host.result = DataOperationResult::Failure("x");
    batcher->BatchContainerSave("Plain", Record("A"));
    batcher->BatchContainerSave("Plain", Record("B"));
    // A request without a callback merges like the others and adds nothing to received.
    batcher->BatchContainerSave("Plain", {});
    batcher->SaveBatchedRequestsForContainer("Plain", false);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(received, (std::vector<std::string>{"A(Plain:x)", "B(Plain:x)"}));
}

TEST_F(SaveRequestBatcherTest, WithoutBatchingAHeldRequestWaitsForTheDrain) {
    batcher->BatchPropertySave(Property("p", "Plain"), Record("cb"));
    Utility::ThreadUtility::InvokeAwaitingCallbacks(); // no timer runs for it
    EXPECT_TRUE(host.calls.empty());
    batcher->SaveBatchedRequestsForContainer("Plain", false);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].what, "properties:p");
}

TEST_F(SaveRequestBatcherTest, AnImmediateSaveCancelsTheWindowAndSavesEverythingHeldAtOnce) {
    batcher->BatchPropertySave(Property("p", "Slow"), Record("property"));
    // With a 10 s window the batch is still open here, so the immediate save has a wait to cancel.
    ASSERT_TRUE(batcher->BatchInfo("Slow")->isBatchInProgress);
    batcher->SaveContainerImmediate("Slow", Record("immediate"));
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].what, "container:Slow");
    EXPECT_TRUE(host.calls[0].isImmediate);
    EXPECT_EQ(received, (std::vector<std::string>{"property(p)", "immediate(Slow)"}));
    EXPECT_FALSE(batcher->BatchInfo("Slow")->isBatchInProgress);
    // One save has been made, so asking for two keeps the pump going for all 20 rounds, about 100
    // ms, in which a second save could show up.
    PumpUntilCalls(2, 20); // the cancelled wait's continuation must not save again
    EXPECT_EQ(host.calls.size(), 1u);
}

TEST_F(SaveRequestBatcherTest, AWindowShorterThanAMillisecondEndsBeforeItsRequestIsHeld) {
    // A window of 0.0001 s is over before the property is put on hold. Its end therefore finds
    // nothing to save, and the request stays until somebody drains it.
    batcher->BatchPropertySave(Property("p", "Instant"), Record("cb"));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_TRUE(batcher->HasBatchedRequests());
    batcher->SaveBatchedRequestsForContainer("Instant", false);
    EXPECT_EQ(received, std::vector<std::string>{"cb(p)"});
}

TEST_F(SaveRequestBatcherTest, ABatchWhoseTimerCannotStartEndsAndReportsFailure) {
    batcher->BatchPropertySave(Property("p", "Broken"), Record("property"));
    batcher->BatchContainerSave("Broken", Record("container"));
    EXPECT_TRUE(host.calls.empty());
    // No callbacks were pumped, so both failures were reported before the batch calls returned.
    // The host was not called and its result is still a success, so the error code comes from the
    // batcher.
    EXPECT_EQ(received, (std::vector<std::string>{"property(p:cannot_save_data)",
                                                  "container(Broken:cannot_save_data)"}));
    EXPECT_FALSE(batcher->HasBatchedRequests());
    EXPECT_FALSE(batcher->BatchInfo("Broken")->isBatchInProgress);
}

TEST_F(SaveRequestBatcherTest, DeinitializeRunsContainersThenLoosePropertiesImmediately) {
    // "Plain" and "Slow" are held as whole containers and "Batched" holds one property, so
    // Deinitialize has to make two container saves and then one property save.
    batcher->BatchContainerSave("Plain", Record("plain"));
    batcher->BatchContainerSave("Slow", Record("slow"));
    batcher->BatchPropertySave(Property("p", "Batched"), Record("loose"));
    batcher->Deinitialize();
    ASSERT_EQ(host.calls.size(), 3u);
    EXPECT_EQ(host.calls[0].what, "container:Plain");
    EXPECT_EQ(host.calls[1].what, "container:Slow");
    EXPECT_EQ(host.calls[2].what, "properties:p");
    // The saves are immediate even though "Slow" had most of its 10 s window left.
    for (const auto& call : host.calls)
        EXPECT_TRUE(call.isImmediate);
    EXPECT_FALSE(batcher->HasBatchedRequests());
}

TEST_F(SaveRequestBatcherTest, ChangingTheDurationOfAnUnknownContainerChangesNothing) {
    Configuration::DataContainerConfigurationChange change;
    change.SaveBatchingDuration = 2.0f;
    // The unknown key must not create an entry, which the null BatchInfo shows. The same change
    // applied to "Plain" proves that the change itself works.
    batcher->ChangeContainerConfiguration("Missing", change);
    batcher->ChangeContainerConfiguration("Plain", change);
    EXPECT_EQ(batcher->BatchInfo("Missing"), nullptr);
    EXPECT_FLOAT_EQ(batcher->BatchInfo("Plain")->batchDuration, 2.0f);
}

// An engine host whose routines run on a component of a world stepped by the test.
class RoutineEngineHost final : public CoreService, public IEngineHostService {
public:
    RoutineEngineHost() {
        world.Step();
        runner = Engine::GameObject::Create("Engine Host")->AddComponent<Runner>();
    }
    ::Engine::Event<>& Update() override { return none; }
    ::Engine::Event<>& LateUpdate() override { return none; }
    ::Engine::Event<bool>& ApplicationPause() override { return flag; }
    ::Engine::Event<bool>& ApplicationFocus() override { return flag; }
    ::Engine::Event<>& ApplicationQuit() override { return none; }
    ::Engine::Event<>& Disable() override { return none; }
    // The delayed calls do nothing in this fake, so a batcher has to do its waiting through
    // StartRoutine.
    void InvokeAfterRealtime(Callback, float) override {}
    void InvokeAfter(Callback, float) override {}
    void CancelInvokeAfter(const Callback&) override {}
    ::Engine::Routine StartRoutine(::Engine::Routine routine) override {
        // The count lets a test tell whether two requests shared one routine.
        ++started;
        return runner->StartRoutine(std::move(routine));
    }
    ::Engine::Routine StartRoutine(::Engine::Routine routine, RoutineFinished) override {
        // Goes through the other overload, so this start is counted too. The finish callback is
        // dropped and never called.
        return StartRoutine(std::move(routine));
    }
    void StopRoutine(const ::Engine::Routine& routine) override {
        ++stopped;
        runner->StopRoutine(routine);
    }
    // A frame lasts 1/60 s, so 30 frames make half a second: well past a window of 0.0333 s and
    // far short of one of 10 s.
    void Step(int frames = 1) { world.Step(frames, 1.0 / 60.0); }

    int started = 0;
    int stopped = 0;

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    class Runner final : public Engine::Component {};
    Engine::Testing::TestWorld world;
    // Points to the component on the "Engine Host" object; this class uses it and does not delete
    // it.
    Runner* runner = nullptr;
    ::Engine::Event<> none;
    ::Engine::Event<bool> flag;
};

// Adds a routine batcher beside the timer batcher, both on the same host. Its tests send requests
// to routineBatcher only, so the logged calls are the work of that one.
class RoutineBatcherTest : public SaveRequestBatcherTest {
protected:
    void SetUp() override {
        SaveRequestBatcherTest::SetUp();
        // Set before the routine batcher is built, so the engine host is there whenever it is
        // asked for.
        host.engineHost = &engineHost;
        routineBatcher = std::make_unique<CoroutineSaveRequestBatcher>(host);
        routineBatcher->Initialize();
    }
    void TearDown() override {
        // Released while engineHost and host are both alive, before the base fixture resets its
        // own batcher.
        routineBatcher.reset();
        SaveRequestBatcherTest::TearDown();
    }
    RoutineEngineHost engineHost;
    std::unique_ptr<CoroutineSaveRequestBatcher> routineBatcher;
};

TEST_F(RoutineBatcherTest, ABatchEndsInALaterFrameAsOneSaveWithEveryCallback) {
    routineBatcher->BatchContainerSave("Batched", Record("first"));
    routineBatcher->BatchContainerSave("Batched", Record("second"));
    // The second request joins the window the first one opened, so a single routine serves both.
    EXPECT_EQ(engineHost.started, 1);
    EXPECT_TRUE(host.calls.empty());
    // The window is about two frames long. The limit of 30 frames ends the loop if no save ever
    // comes, and the assertion after it then fails.
    for (int frame = 0; frame < 30 && host.calls.empty(); ++frame)
        engineHost.Step();
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].what, "container:Batched");
    EXPECT_FALSE(host.calls[0].isImmediate);
    EXPECT_EQ(received, (std::vector<std::string>{"first(Batched)", "second(Batched)"}));
    EXPECT_FALSE(routineBatcher->BatchInfo("Batched")->isBatchInProgress);
}

TEST_F(RoutineBatcherTest, AnImmediateSaveStopsTheWaitingRoutineAndSavesOnce) {
    routineBatcher->BatchContainerSave("Slow", Record("held"));
    routineBatcher->SaveContainerImmediate("Slow", Record("now"));
    EXPECT_EQ(engineHost.stopped, 1);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_TRUE(host.calls[0].isImmediate);
    engineHost.Step(30);
    EXPECT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(received, (std::vector<std::string>{"held(Slow)", "now(Slow)"}));
}

} // namespace
} // namespace Vantrel::Data
