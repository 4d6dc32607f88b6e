/*
 * Drives the Android remote-config bridge against a scripted Java class and checks how it shares
 * fetches, waits for consent, applies results and updates, and stops. A request travels from the
 * bridge through JavaBridge to the script, which just counts it; the test then answers through the
 * listener that the bridge registered, and steps frames until the outcome reaches the main thread.
 * Start has to run before a test touches the bridge or the listener. Some tests call the bridge's
 * OnFetchSucceeded directly to get the result without frames. The last two tests leave the bridge
 * aside and cover the main-thread host handler and the proxy that does nothing.
 */
#include "../kernel/FakeEngineHost.h"
#include "../kernel/LogCapture.h"
#include "RemoteConfigTestSupport.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/device/JavaBridge.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/remoteconfig/DummyProxy.h"
#include "framework/remoteconfig/android/AndroidFirebaseRemoteConfig.h"
#include "framework/remoteconfig/android/RemoteConfigEngineHostHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace Vantrel::Firebase {
namespace {

using Testing::LogCapture;

// Registration and the wrapped instance share this constant, so the object handed out always
// carries the name of the registered class.
constexpr const char* Wrapper = "com.vantrel.firebase.remoteconfig.FirebaseRemoteConfigWrapper";

// Builds an answer as the Java side would deliver it, deriving the key list from the entries:
// {{"a", "1"}, {"b", "2"}} gives ChangedKeys {a, b}.
AndroidFetchData Data(bool fetched, std::vector<std::pair<std::string, std::string>> changed,
                      std::vector<std::string> removed = {}) {
    AndroidFetchData data;
    data.Fetched = fetched;
    // The keys must be copied before the next statement moves the entries away.
    for (const auto& [key, value] : changed) data.ChangedKeys.push_back(key);
    data.ChangedEntries = std::move(changed);
    data.RemovedKeys = std::move(removed);
    return data;
}

// The bridge on a scripted Java wrapper: the test counts its fetch calls and answers through the
// listener the bridge gave it.
class RemoteConfigBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Utility::ThreadUtility::SetMainThreadId();
        Engine::MainThreadQueue::SetMainThread();
        Engine::JavaBridge::Reset();
        // The lambda holds this one instance, so repeated getInstance calls wrap the same Java
        // object.
        auto instance = std::make_shared<Engine::JavaInstance>();
        Engine::JavaBridge::Register(
            Engine::JavaClassDefinition(Wrapper)
                .Static("getInstance",
                        [instance](const Engine::JavaArgs&) -> Engine::JavaValue {
                            return Engine::JavaObject::Wrap(Wrapper, instance);
                        })
                .Method("setEngineProxyListener",
                        [this](const Engine::JavaObject&, const Engine::JavaArgs& args) -> Engine::JavaValue {
                            // The cast gives null if the bridge passes another kind of proxy,
                            // which Start then reports. Keeping a shared pointer lets a test send
                            // an answer even after the bridge has been deinitialized.
                            listener = std::dynamic_pointer_cast<AndroidNativeProxy>(
                                args[0].As<std::shared_ptr<Engine::JavaProxy>>());
                            return {};
                        })
                .Method("initialize", [](const Engine::JavaObject&, const Engine::JavaArgs&) -> Engine::JavaValue { return {}; })
                .Method("fetch", [this](const Engine::JavaObject&, const Engine::JavaArgs&) -> Engine::JavaValue {
                    // The script never answers by itself, so a fetch stays running until the test
                    // sends a result.
                    ++fetches;
                    return {};
                }));
    }
    void TearDown() override {
        // The bridge goes first, and two frames then run what it left queued, before the services
        // and the Java class are removed.
        bridge.reset();
        frames.Settle(2);
        CoreSeam::SetService<IFirebaseService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        Engine::JavaBridge::Reset();
    }
    // Brings the bridge to the initialized state. Start(true) yields {"core_firebaseRemoteConfig":
    // {"delayFetchUntilConsent": true}}, and the config is in place before the bridge is
    // constructed, so it is there whichever step reads it.
    void Start(bool delayFetchUntilConsent = false) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
            std::string(R"({"core_firebaseRemoteConfig": {"delayFetchUntilConsent": )") +
            (delayFetchUntilConsent ? "true" : "false") + "}}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
        bridge = std::make_unique<AndroidFirebaseRemoteConfig>();
        bridge->Initialize();
        // No frame has run yet: the bridge must hand over its listener within Initialize itself.
        ASSERT_TRUE(listener);
        // The scripted initialize does nothing, so the test has to report the success in its
        // place.
        listener->InitializeSucceeded();
        ASSERT_TRUE(frames.Until([&] { return bridge->IsInitialized(); }));
    }

    Testing::RemoteConfigFrames frames;
    std::unique_ptr<AndroidFirebaseRemoteConfig> bridge;
    std::shared_ptr<AndroidNativeProxy> listener;
    // Atomic because requests are also made from worker threads while the main thread reads the
    // count.
    std::atomic<int> fetches{0};
};

// Covers both kinds of request, with callbacks and awaitable, joining a fetch that is already
// running, and then a new fetch after it completes.
TEST_F(RemoteConfigBridgeTest, RequestsWhileAFetchRunsShareItsOneFetchAndItsMap) {
    Start();
    EXPECT_FALSE(bridge->IsRemoteConfigLoaded());
    std::vector<const RemoteConfigValues*> received;
    bridge->FetchRemoteConfig([&](const RemoteConfigValues& values) { received.push_back(&values); }, [] { FAIL(); });
    ASSERT_TRUE(frames.Until([&] { return fetches.load() == 1; }));
    EXPECT_TRUE(bridge->IsFetching());
    bridge->FetchRemoteConfig([&](const RemoteConfigValues& values) { received.push_back(&values); }, [] { FAIL(); });
    auto direct = bridge->FetchRemoteConfigAsync();
    // Gives a wrongly started second fetch the frames it would need to show up in the count.
    frames.Settle();
    EXPECT_EQ(fetches.load(), 1);

    listener->FetchSucceeded(Data(true, {{"a", "1"}}));
    ASSERT_TRUE(frames.Until([&] { return direct.IsCompleted(); }));
    // Pointers are compared, so both callbacks must have received the bridge's own map and not a
    // copy.
    EXPECT_EQ(received, (std::vector<const RemoteConfigValues*>{&bridge->RemoteConfig(), &bridge->RemoteConfig()}));
    ASSERT_TRUE(direct.Result());
    EXPECT_EQ(direct.Result().get(), &bridge->RemoteConfig());
    EXPECT_EQ(bridge->RemoteConfig(), (RemoteConfigValues{{"a", "1"}}));
    EXPECT_FALSE(bridge->IsFetching());

    // After the completion a request makes a new fetch; the map it gets is the same object, changed.
    bool loaded = false;
    bridge->RemoteConfigLoadingSucceeded() += [&](const RemoteConfigValues& values) {
        loaded = &values == &bridge->RemoteConfig();
    };
    bridge->FetchRemoteConfig();
    ASSERT_TRUE(frames.Until([&] { return fetches.load() == 2; }));
    listener->FetchSucceeded(Data(true, {{"b", "2"}}));
    ASSERT_TRUE(frames.Until([&] { return loaded; }));
    // The pointer kept from the first fetch now reads {b: 2}, and "a" is gone. Whoever holds the
    // map sees later fetches change it, and must copy it to keep old values.
    EXPECT_EQ(*received.front(), (RemoteConfigValues{{"b", "2"}}));
}

TEST_F(RemoteConfigBridgeTest, RequestsFromManyThreadsAtOnceStartOneFetch) {
    Start();
    // The vector has its full size before the threads start, so each thread writes its own element
    // and no reference moves. The joins come before the tasks are read.
    std::vector<Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>>> tasks(8);
    std::vector<std::thread> threads;
    for (auto& task : tasks) threads.emplace_back([&task, this] { task = bridge->FetchRemoteConfigAsync(); });
    for (auto& thread : threads) thread.join();
    // Waits for the first call, then lets more frames pass, so that a second one arriving late
    // would still break the exact count.
    ASSERT_TRUE(frames.Until([&] { return fetches.load() >= 1; }));
    frames.Settle();
    EXPECT_EQ(fetches.load(), 1);
    listener->FetchSucceeded(Data(true, {{"k", "v"}}));
    ASSERT_TRUE(frames.Until([&] {
        return std::all_of(tasks.begin(), tasks.end(), [](const auto& task) { return task.IsCompleted(); });
    }));
    for (const auto& task : tasks) EXPECT_EQ(task.Result().get(), &bridge->RemoteConfig());
}

// Three requests are made before consent. They must share one wait, and later one fetch, whose
// result reaches both callbacks and the task.
TEST_F(RemoteConfigBridgeTest, FetchesWaitForConsentAndTheFirstGrantStartsOneFetchForAll) {
    Testing::ConsentOnlyFirebase firebase;
    CoreSeam::SetService<IFirebaseService>(&firebase);
    Start(true);
    LogCapture logs;
    int succeeded = 0;
    bridge->FetchRemoteConfig([&](const RemoteConfigValues&) { ++succeeded; }, {});
    bridge->FetchRemoteConfig([&](const RemoteConfigValues&) { ++succeeded; }, {});
    auto direct = bridge->FetchRemoteConfigAsync();
    // Many frames pass without consent to show that the wait neither times out into a fetch nor
    // fails.
    frames.Settle(60);
    EXPECT_EQ(fetches.load(), 0);
    // Waiting for consent already counts as fetching, although nothing has been sent to Java.
    EXPECT_TRUE(bridge->IsFetching());
    const auto lines = logs.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const auto& line) { return line.text.find("Waiting for consent") != std::string::npos; }),
              1);

    // A consent change that refuses is not an answer to the wait: it goes on, and the next grant
    // still starts the fetch.
    firebase.Grant(false);
    frames.Settle();
    EXPECT_EQ(fetches.load(), 0);

    firebase.Grant(true);
    ASSERT_TRUE(frames.Until([&] { return fetches.load() == 1; }));
    listener->FetchSucceeded(Data(true, {{"k", "v"}}));
    ASSERT_TRUE(frames.Until([&] { return direct.IsCompleted(); }));
    frames.Settle();
    EXPECT_EQ(fetches.load(), 1);
    EXPECT_EQ(succeeded, 2);
    ASSERT_TRUE(direct.Result());
    EXPECT_EQ(direct.Result()->at("k"), "v");
}

// The request outlives the Firebase service it began waiting on, and a later start with another
// service completes it.
TEST_F(RemoteConfigBridgeTest, AConsentWaitOutlivesAStopAndResumesOnTheNextStartsConsumer) {
    // Held by pointer so that it can be destroyed in the middle of the test, while the request is
    // still pending.
    auto first = std::make_unique<Testing::ConsentOnlyFirebase>();
    CoreSeam::SetService<IFirebaseService>(first.get());
    Start(true);
    int succeeded = 0;
    bridge->FetchRemoteConfig([&](const RemoteConfigValues&) { ++succeeded; }, {});
    frames.Settle();
    EXPECT_TRUE(bridge->IsFetching());

    // The framework stops: the consumer goes, the wait stays without holding it.
    bridge->Deinitialize();
    // No subscriber may remain at this point, because the object that owns the event is destroyed
    // two steps later.
    EXPECT_EQ(first->changed.Count(), 0u);
    CoreSeam::SetService<IFirebaseService>(nullptr);
    first.reset();

    Testing::ConsentOnlyFirebase second;
    // Consent is set before the start and no Grant follows, so the bridge has to look at the
    // current state and not just wait for a change.
    second.consent = true;
    CoreSeam::SetService<IFirebaseService>(&second);
    bridge->Initialize();
    listener->InitializeSucceeded();
    // No new request was made after the restart; this fetch comes from the one made before the
    // stop.
    ASSERT_TRUE(frames.Until([&] { return fetches.load() == 1; }));
    listener->FetchSucceeded(Data(true, {{"k", "v"}}));
    ASSERT_TRUE(frames.Until([&] { return succeeded == 1; }));
    // Once the wait is resolved, the bridge leaves no subscription on the new service either.
    EXPECT_EQ(second.changed.Count(), 0u);
}

// The fixture registers no IFirebaseService, so there is nobody to report consent. The failure
// must reach all three ways of asking: the callback, the event for a request without callbacks,
// and the task.
TEST_F(RemoteConfigBridgeTest, WaitingForConsentWithNoConsentConsumerFailsAtOnce) {
    Start(true);
    LogCapture logs;
    bool failed = false, loadingFailed = false;
    bridge->RemoteConfigLoadingFailed() += [&] { loadingFailed = true; };
    bridge->FetchRemoteConfig([](const RemoteConfigValues&) { FAIL(); }, [&] { failed = true; });
    ASSERT_TRUE(frames.Until([&] { return failed; }));
    bridge->FetchRemoteConfig();
    ASSERT_TRUE(frames.Until([&] { return loadingFailed; }));
    auto direct = bridge->FetchRemoteConfigAsync();
    ASSERT_TRUE(frames.Until([&] { return direct.IsCompleted(); }));
    // The task signals failure by completing with a null result.
    EXPECT_FALSE(direct.Result());
    EXPECT_EQ(fetches.load(), 0);
    EXPECT_TRUE(logs.Contains("AndroidFirebaseRemoteConfig Cannot wait for consent: no consent consumer."));
}

// One fetch result applied to a known map: "before" is the content it starts from, where empty
// means no earlier fetch, and "after" is the content expected once "result" has been handled.
struct ResultCase {
    const char* name;
    RemoteConfigValues before;
    AndroidFetchData result;
    bool succeeds;
    RemoteConfigValues after;
};

class FetchResults : public RemoteConfigBridgeTest, public ::testing::WithParamInterface<ResultCase> {};

// Calls the bridge directly on the main thread, so the tasks are expected to be complete at once,
// without a frame.
TEST_P(FetchResults, FillTheValuesAsTheFetchedFlagSays) {
    Start();
    const ResultCase& c = GetParam();
    // An empty start needs no first fetch; seeding with an empty answer would itself be a failing
    // fetch.
    if (!c.before.empty()) {
        auto first = bridge->FetchRemoteConfigAsync();
        std::vector<std::pair<std::string, std::string>> entries(c.before.begin(), c.before.end());
        bridge->OnFetchSucceeded(Data(true, entries));
        ASSERT_TRUE(first.Result());
    }
    auto fetch = bridge->FetchRemoteConfigAsync();
    bridge->OnFetchSucceeded(c.result);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(static_cast<bool>(fetch.Result()), c.succeeds);
    EXPECT_EQ(bridge->RemoteConfig(), c.after);
}

// Data not marked as fetched is used only when the map is empty: {a: 9, b: 2} leaves {a: 1}
// untouched and does not even add b, while {a: 9} fills an empty map. Fetched data replaces the
// whole map, so "old" disappears. In all five cases the fetch succeeds exactly when the map ends
// up non-empty.
INSTANTIATE_TEST_SUITE_P(
    , FetchResults,
    ::testing::Values(
        ResultCase{"NotFetchedKeepsAFilledMap", {{"a", "1"}}, Data(false, {{"a", "9"}, {"b", "2"}}), true, {{"a", "1"}}},
        ResultCase{"NotFetchedFillsAnEmptyMap", {}, Data(false, {{"a", "9"}}), true, {{"a", "9"}}},
        ResultCase{"FetchedReplacesEverything", {{"old", "x"}, {"a", "0"}},
                   Data(true, {{"a", "1"}, {"b", "2"}, {"c", "3"}}), true, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        ResultCase{"AnEmptySuccessOnAnEmptyMapFails", {}, Data(true, {}), false, {}},
        ResultCase{"AnEmptyFetchedSuccessEmptiesTheMapAndFails", {{"a", "1"}}, Data(true, {}), false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// An update applied to {A: 0, B: 0, C: 0}: "reported" lists the keys the event must name, in that
// order, and "after" is the map that remains.
struct UpdateCase {
    const char* name;
    AndroidFetchData update;
    std::vector<std::string> reported;
    RemoteConfigValues after;
};

class Updates : public RemoteConfigBridgeTest, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(Updates, ChangeThenRemoveAndReportEachKeyOnce) {
    Start();
    auto first = bridge->FetchRemoteConfigAsync();
    bridge->OnFetchSucceeded(Data(true, {{"A", "0"}, {"B", "0"}, {"C", "0"}}));
    std::vector<std::string> reported;
    const RemoteConfigValues* map = nullptr;
    bridge->RemoteConfigUpdated() += [&](const RemoteConfigValues& values, const std::vector<std::string>& keys) {
        map = &values;
        reported = keys;
    };
    listener->UpdateValues(GetParam().update);
    // The event handler sets the pointer, so a non-null value is the sign that the update has
    // arrived on the main thread.
    ASSERT_TRUE(frames.Until([&] { return map != nullptr; }));
    EXPECT_EQ(map, &bridge->RemoteConfig());
    EXPECT_EQ(reported, GetParam().reported);
    EXPECT_EQ(bridge->RemoteConfig(), GetParam().after);
}

// In the first case A is set to 1, then B and A are removed, leaving {C: 0}; removing first would
// have left A behind. The report takes the changed keys first and adds removed ones not yet
// listed, so {A} and {B, A} give {A, B}. In the second, Z was never in the map but is still named.
INSTANTIATE_TEST_SUITE_P(
    , Updates,
    ::testing::Values(UpdateCase{"RemovalsComeAfterChanges", Data(true, {{"A", "1"}}, {"B", "A"}), {"A", "B"}, {{"C", "0"}}},
                      UpdateCase{"AnUnknownRemovedKeyIsStillReported", Data(true, {{"C", "5"}}, {"Z"}), {"C", "Z"},
                                 {{"A", "0"}, {"B", "0"}, {"C", "5"}}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteConfigBridgeTest, UnreadableFetchDataFailsTheFetchWithTheReason) {
    Start();
    LogCapture logs;
    auto fetch = bridge->FetchRemoteConfigAsync();
    // Invoking by method name with a null Java object takes the path of a real Java call, where
    // the argument must first be converted. The conversion problem has to end as a failed fetch,
    // or the task would never complete.
    listener->Invoke("FetchSucceeded", Engine::JavaArgsOf(Engine::JavaObject()));
    ASSERT_TRUE(frames.Until([&] { return fetch.IsCompleted(); }));
    EXPECT_FALSE(fetch.Result());
    EXPECT_TRUE(logs.Contains("AndroidFirebaseRemoteConfig OnFetchFailed.")) << ::testing::PrintToString(logs.Texts());
    EXPECT_TRUE(logs.Contains("The fetch data is null."));
}

// A stop ends a running fetch without calling either callback, while a task that joined it
// completes with null.
TEST_F(RemoteConfigBridgeTest, DeinitializingCancelsARunningFetchAndALateAnswerRaisesNothing) {
    Start();
    bool canceled = false, called = false;
    bridge->FetchRemoteConfig([&](const RemoteConfigValues&) { called = true; }, [&] { called = true; });
    ASSERT_TRUE(frames.Until([&] { return fetches.load() == 1; }));
    auto waiting = bridge->FetchRemoteConfigAsync();
    bridge->Deinitialize();
    // Checked without stepping a frame: the task must be completed by Deinitialize itself, so
    // nobody is left waiting on a stopped bridge.
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(waiting.Result());
    EXPECT_FALSE(bridge->IsInitialized());
    listener->FetchSucceeded(Data(true, {{"late", "1"}}));
    frames.Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(canceled);
    // The late answer is still stored in the map, even though the request's callbacks stay silent.
    EXPECT_EQ(bridge->RemoteConfig(), (RemoteConfigValues{{"late", "1"}}));
}

TEST_F(RemoteConfigBridgeTest, TheFallbackHostRunsCallbacksUntilTheEngineHostRuns) {
    std::vector<int> order;
    // Joining the thread at once guarantees that "one" is queued before "two". The callback itself
    // must not run on that thread, so the list is still empty until frames are stepped.
    std::thread([&] { RemoteConfigEngineHostHandler::InvokeOnMainThread([&] { order.push_back(1); }, "one"); }).join();
    RemoteConfigEngineHostHandler::InvokeOnMainThread([&] { order.push_back(2); }, "two");
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(frames.Until([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(RemoteConfigEngineHostHandler::HasHost());

    Testing::FakeEngineHost engineHost;
    // With an initialized engine host in place, the next callback goes through it and runs within
    // a single frame.
    static_cast<ICoreServiceBase&>(engineHost).Initialize();
    CoreSeam::SetEngineHost(&engineHost);
    RemoteConfigEngineHostHandler::InvokeOnMainThread([&] { order.push_back(3); }, "three");
    frames.Step();
    // The host is a local object, so the seam has to let go of it before the test ends.
    CoreSeam::SetEngineHost(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    // Once the engine host has taken over, the fallback host is gone.
    EXPECT_FALSE(RemoteConfigEngineHostHandler::HasHost());
}

// Counts every answer it is given.
class CountingFetchHandler final : public IFirebaseFetchCallbacksHandler<std::string> {
public:
    // All four callbacks raise the same counter, so a zero at the end rules out every kind of
    // answer.
    int calls = 0;
    void OnInitializeSucceeded() override { ++calls; }
    void OnFetchSucceeded(const std::string&) override { ++calls; }
    void OnFetchFailed(const std::string&) override { ++calls; }
    void OnValuesUpdated(const std::string&) override { ++calls; }
};

TEST(RemoteConfigDummyProxy, BindsNothing) {
    Engine::MainThreadQueue::SetMainThread();
    Testing::LogCapture log;
    auto handler = std::make_shared<CountingFetchHandler>();
    {
        DummyProxy proxy;
        proxy.Build(handler);
        // Building with an empty handler must be accepted just as quietly.
        proxy.Build({});
        // Nothing is kept: the handler has its one owner, and nothing waits to answer it.
        EXPECT_EQ(handler.use_count(), 1);
        EXPECT_EQ(Engine::MainThreadQueue::Instance().Drain(), 0u);
    }
    // Drained again after the proxy is destroyed, so that work queued by its destruction would
    // also reach the counter.
    Engine::MainThreadQueue::Instance().Drain();
    EXPECT_EQ(handler->calls, 0);
    EXPECT_TRUE(log.Lines().empty());
    // The handler goes with its owner; the proxy never held on to it.
    std::weak_ptr<CountingFetchHandler> watched = handler;
    handler.reset();
    EXPECT_TRUE(watched.expired());
}

} // namespace
} // namespace Vantrel::Firebase
