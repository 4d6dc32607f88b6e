#pragma once

#include "engine/device/JavaProxy.h"
#include "framework/remoteconfig/INativeProxy.h"
#include "framework/remoteconfig/android/AndroidFetchData.h"

#include <memory>
#include <string_view>

namespace Vantrel::Firebase {

// The listener of the Java remote-configuration wrapper. Java calls it on any thread; it reads the
// fetch data there and hands the bridge's callbacks to the main thread.
class AndroidNativeProxy final : public Engine::JavaProxy, public INativeProxy<AndroidFetchData> {
public:
    static constexpr std::string_view JavaListenerInterfaceName =
        "com.vantrel.firebase.remoteconfig.engineproxy.JavaNativeProxy";

    AndroidNativeProxy();

    void Build(std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> handler) override;

    void InitializeSucceeded();
    // A Java fetch-data object that cannot be read fails the fetch with the reason.
    void FetchSucceeded(const Engine::JavaObject& fetchData);
    void FetchSucceeded(AndroidFetchData fetchData);
    void FetchFailed();
    void UpdateValues(const Engine::JavaObject& fetchData);
    void UpdateValues(AndroidFetchData fetchData);

private:
    std::weak_ptr<IFirebaseFetchCallbacksHandler<AndroidFetchData>> handler;
};

} // namespace Vantrel::Firebase
