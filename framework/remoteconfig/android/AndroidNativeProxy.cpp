/*
 * Receives the Java wrapper's callbacks and forwards them to the bridge on the main thread. Java
 * objects are converted to plain data inside the callback, before anything is posted. Posted calls
 * carry a weak handle and lock it only when they run, so a late one finds no bridge and does
 * nothing.
 */
#include "framework/remoteconfig/android/AndroidNativeProxy.h"

#include "engine/device/JavaValue.h"
#include "framework/kernel/logger/Log.h"
#include "framework/remoteconfig/android/RemoteConfigEngineHostHandler.h"

namespace Vantrel::Firebase {

// Callbacks are matched by these strings, so the compiler does not notice a name that differs from
// the Java side.
AndroidNativeProxy::AndroidNativeProxy() : Engine::JavaProxy(std::string(JavaListenerInterfaceName)) {
    On("InitializeSucceeded", [this](const Engine::JavaArgs&) -> Engine::JavaValue {
        InitializeSucceeded();
        return {};
    });
    On("FetchSucceeded", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        // The test keeps args[0] from being read when the call brings no argument; an empty object
        // is passed on instead.
        FetchSucceeded(args.empty() ? Engine::JavaObject() : args[0].As<Engine::JavaObject>());
        return {};
    });
    On("FetchFailed", [this](const Engine::JavaArgs&) -> Engine::JavaValue {
        FetchFailed();
        return {};
    });
    On("UpdateValues", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        UpdateValues(args.empty() ? Engine::JavaObject() : args[0].As<Engine::JavaObject>());
        return {};
    });
}

// The bridge calls this before it hands the proxy to Java, so the handler is in place when the
// first callback arrives.
void AndroidNativeProxy::Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> bridge) {
    handler = std::move(bridge);
}

void AndroidNativeProxy::InitializeSucceeded() {
    RemoteConfigEngineHostHandler::InvokeOnMainThread(
        [bridge = handler] {
            // The locked pointer shares the bridge's lifetime token and does not own the bridge
            // itself, so holding it does not postpone the bridge's destruction.
            if (auto h = bridge.lock()) h->OnInitializeSucceeded();
        },
        "OnInitializeSucceeded");
}

void AndroidNativeProxy::FetchSucceeded(const Engine::JavaObject& fetchData) {
    AndroidFetchData data;
    try {
        data = AndroidFetchData::FromJava(fetchData);
    } catch (const std::exception& e) {
        // The fetch ends with the reason instead of running for ever.
        RemoteConfigEngineHostHandler::InvokeOnMainThread(
            [bridge = handler, error = std::string(e.what())] {
                if (auto h = bridge.lock()) h->OnFetchFailed(error);
            },
            "OnFetchFailed");
        return;
    }
    // Picks the overload that takes parsed data, which does the posting.
    FetchSucceeded(std::move(data));
}

void AndroidNativeProxy::FetchSucceeded(AndroidFetchData fetchData) {
    RemoteConfigEngineHostHandler::InvokeOnMainThread(
        [bridge = handler, data = std::move(fetchData)] {
            if (auto h = bridge.lock()) h->OnFetchSucceeded(data);
        },
        "OnFetchSucceeded");
}

void AndroidNativeProxy::FetchFailed() {
    RemoteConfigEngineHostHandler::InvokeOnMainThread(
        [bridge = handler] {
            // No reason is available here; the bridge then logs no error text but still fails the
            // running operation.
            if (auto h = bridge.lock()) h->OnFetchFailed({});
        },
        "OnFetchFailed");
}

void AndroidNativeProxy::UpdateValues(const Engine::JavaObject& fetchData) {
    AndroidFetchData data;
    try {
        data = AndroidFetchData::FromJava(fetchData);
    } catch (const std::exception& e) {
        // An update belongs to no fetch, so there is no operation to fail: it is logged and
        // dropped, and the current values stay as they are.
        Log::WarningFormat("Firebase Remote Config failed to update. Error: {0}", std::string(e.what()));
        return;
    }
    UpdateValues(std::move(data));
}

void AndroidNativeProxy::UpdateValues(AndroidFetchData fetchData) {
    RemoteConfigEngineHostHandler::InvokeOnMainThread(
        [bridge = handler, data = std::move(fetchData)] {
            if (auto h = bridge.lock()) h->OnValuesUpdated(data);
        },
        "OnValuesUpdated");
}

} // namespace Vantrel::Firebase
