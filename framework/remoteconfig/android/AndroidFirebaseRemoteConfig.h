#pragma once

#include "engine/device/JavaObject.h"
#include "framework/remoteconfig/NativeFirebaseRemoteConfig.h"
#include "framework/remoteconfig/android/AndroidFetchData.h"
#include "framework/remoteconfig/android/AndroidNativeProxy.h"

#include <cstdint>
#include <string_view>

namespace Vantrel::Firebase {

// Remote configuration through the Java wrapper class of the framework; its calls are made on the
// main thread.
class AndroidFirebaseRemoteConfig final : public NativeFirebaseRemoteConfig<AndroidFetchData, AndroidNativeProxy> {
public:
    static constexpr std::string_view FirebaseRemoteConfigJavaClass =
        "com.vantrel.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    // Seconds between server fetches, handed to the Java wrapper.
    static constexpr std::int64_t MinimumFetchInterval = 3600;

    AndroidFirebaseRemoteConfig() = default;
    ~AndroidFirebaseRemoteConfig() override;

    void OnValuesUpdated(const AndroidFetchData& fetchData) override;

protected:
    std::string ClassName() const override { return "AndroidFirebaseRemoteConfig"; }
    void OnInitialize(std::shared_ptr<AndroidNativeProxy> nativeProxy) override;
    void OnDeinitialize() override;
    bool ParseDataFromResult(const AndroidFetchData& fetchData) override;
    void NativeFetchCall() override;

private:
    Engine::JavaObject remoteConfigJava; // main thread
};

} // namespace Vantrel::Firebase
