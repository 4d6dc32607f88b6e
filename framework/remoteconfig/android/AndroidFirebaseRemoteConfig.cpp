/*
 * Runs the bridge on top of the Java wrapper object, which is obtained at start and dropped at
 * deinitialization. Fetch requests are posted to the main thread, and their results come back
 * through the proxy listener. A fetch result refills the shared values map, while a real-time
 * update is merged into it.
 */
#include "framework/remoteconfig/android/AndroidFirebaseRemoteConfig.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaValue.h"
#include "framework/remoteconfig/android/RemoteConfigEngineHostHandler.h"

#include <algorithm>

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebaseRemoteConfig, "Vantrel.Firebase.IFirebaseRemoteConfig");
ENGINE_REFLECT_BASES(AndroidFirebaseRemoteConfig, "Vantrel.Firebase.AndroidFirebaseRemoteConfig",
                     BASES(IFirebaseRemoteConfig));

AndroidFirebaseRemoteConfig::~AndroidFirebaseRemoteConfig() {
    // Must run while this class is still whole: a request on a worker thread can reach
    // NativeFetchCall, which is pure virtual in the base. The base destructor's second call finds
    // the lifetime token gone and returns early.
    StopPendingWork();
}

void AndroidFirebaseRemoteConfig::OnInitialize(std::shared_ptr<AndroidNativeProxy> nativeProxy) {
    remoteConfigJava =
        Engine::JavaClass(std::string(FirebaseRemoteConfigJavaClass)).CallStatic("getInstance").As<Engine::JavaObject>();
    // The listener goes in before initialize, so the success report has somewhere to go. Only that
    // report marks the bridge initialized, since the base's OnInitialize is not called.
    remoteConfigJava.Call("setEngineProxyListener", Engine::JavaArgsOf(std::move(nativeProxy)));
    remoteConfigJava.Call("initialize", Engine::JavaArgsOf(MinimumFetchInterval));
}

void AndroidFirebaseRemoteConfig::OnDeinitialize() {
    remoteConfigJava = {};
}

void AndroidFirebaseRemoteConfig::NativeFetchCall() {
    // A request may come from a worker thread, hence the post. The weak handle turns it into
    // nothing if the bridge is destroyed first.
    RemoteConfigEngineHostHandler::InvokeOnMainThread(
        [self = WeakSelf(this)] {
            if (auto bridge = self.lock()) bridge->remoteConfigJava.Call("fetch");
        },
        "fetch");
}

bool AndroidFirebaseRemoteConfig::ParseDataFromResult(const AndroidFetchData& fetchData) {
    Log::InfoFormat("{0} {1}.", ClassName(), "ParseDataFromResult");
    RemoteConfigValues& values = Values();
    try {
        // Unfetched data never replaces values already held. With a=1 in the map it returns true
        // and keeps a=1; with an empty map, an unfetched a=2 is still taken, and no entries at all
        // gives false.
        if (!fetchData.Fetched && !values.empty()) return true;
        values.clear();
        for (const auto& [key, value] : fetchData.ChangedEntries) values[key] = value;
        return !values.empty();
    } catch (const std::exception& e) {
        Log::WarningFormat("Firebase Remote Config failed to fetch. Error: {0}", std::string(e.what()));
        return false;
    }
}

void AndroidFirebaseRemoteConfig::OnValuesUpdated(const AndroidFetchData& fetchData) {
    std::vector<std::string> keys = fetchData.ChangedKeys;
    for (const std::string& key : fetchData.RemovedKeys)
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    // Each key once, in first-seen order.
    std::vector<std::string> unique;
    // Changed a, b, a with removed b, c makes keys a, b, a, c above, and a, b, c here.
    for (const std::string& key : keys)
        if (std::find(unique.begin(), unique.end(), key) == unique.end()) unique.push_back(key);
    try {
        RemoteConfigValues& values = Values();
        for (const auto& [key, value] : fetchData.ChangedEntries) values[key] = value;
        // Removal comes after the writes, so a key in both lists ends up absent.
        for (const std::string& key : fetchData.RemovedKeys) values.erase(key);
    } catch (const std::exception& e) {
        Log::WarningFormat("Firebase Remote Config failed to update. Error: {0}", std::string(e.what()));
    }
    // Raised once the map is changed, so handlers read the new values.
    OnFirebaseRemoteConfigUpdate(unique);
}

} // namespace Vantrel::Firebase
