#pragma once

#include "engine/device/JavaValue.h"
#include "framework/crosspromo/IAdInfo.h"

#include <string>
#include <string_view>

namespace Vantrel::CrossPromo::Android {

// Opens a promoted app's page in the device's store app, or the app itself. On a device through the
// framework's Java class "com.orvik.crosspromotion.Store"; in the development environment (any other
// platform) the store link is opened as a web page instead.
class AndroidStore {
public:
    static constexpr const char* StoreClassName = "com.orvik.crosspromotion.Store";
    static constexpr const char* GooglePlayVendor = "com.android.vending";
    static constexpr const char* AmazonVendor = "com.amazon.venezia";
    static constexpr const char* SamsungVendor = "com.sec.android.app.samsungapps";

    // Where the store links point; tests aim them at a loopback server.
    struct StoreAddresses {
        // The Android store's web address: its details pages and the host that ends a click's redirects.
        std::string androidStoreUrl = "https://play.google.com";
        // The Amazon Appstore's web host.
        std::string amazonStoreHost = "www.amazon.com";
    };
    static StoreAddresses& Addresses();
    // The host (with its port) of androidStoreUrl.
    static std::string AndroidStoreHost();

    static void OpenStore(const IAdInfo& adInfo);
    static void OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                          const std::string& utmSource);
    // Opens a deep link through the store app.
    static void OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode);
    // Launches the installed app; always through the Java class.
    static void OpenAppDirectly(const std::string& bundleId);
    // The store page of the app for the store of `vendorBundleId`; an argument error for any other store.
    static std::string GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                    const std::string& utmSource);

private:
    static bool IsDevice();
    static void CallStore(std::string_view method, const Engine::JavaArgs& args);
};

} // namespace Vantrel::CrossPromo::Android
