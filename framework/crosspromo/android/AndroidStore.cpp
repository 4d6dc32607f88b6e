/*
 * Builds store links from a vendor id and hands them to the Java store class, or to the web page
 * opener when not on Android. The ad info overload unpacks its ids and joins the path that builds
 * a link, while the deep link overload takes its address ready made. Links and the host used for
 * matching redirects both come from one shared set of addresses.
 */
#include "framework/crosspromo/android/AndroidStore.h"

#include "engine/core/Application.h"
#include "engine/device/JavaClass.h"
#include "framework/crosspromo/ClickTarget.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::CrossPromo::Android {

// One set for the whole process, created on first use. It is returned by reference, so a change
// shows in every link built afterwards.
AndroidStore::StoreAddresses& AndroidStore::Addresses() {
    static StoreAddresses addresses;
    return addresses;
}

// Cuts the text between the scheme and the first slash, question mark or hash. With the default
// address the separator is found at 5, so the host starts at 8 and runs to the end of the string.
// An address without a scheme is read from its first character.
std::string AndroidStore::AndroidStoreHost() {
    const std::string& url = Addresses().androidStoreUrl;
    const std::size_t scheme = url.find("://");
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t end = url.find_first_of("/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool AndroidStore::IsDevice() { return Engine::Application::platform() == Engine::RuntimePlatform::Android; }

void AndroidStore::CallStore(std::string_view method, const Engine::JavaArgs& args) {
    // The handle lives for this one call.
    const Engine::JavaClass store(StoreClassName);
    store.CallStatic(method, args);
}

void AndroidStore::OpenStore(const IAdInfo& adInfo) {
    OpenStore(adInfo.BundleId(), adInfo.VendorBundleId(), adInfo.UtmSource());
}

void AndroidStore::OpenStore(const std::string& bundleId, const std::string& vendorBundleId,
                             const std::string& utmSource) {
    Log::InfoFormat("[CP] Opening using store details {0}", bundleId);
    // Built before the platform check, so an unsupported vendor throws on every platform and
    // nothing is opened.
    const std::string link = GetStoreLink(bundleId, vendorBundleId, utmSource);
    if (!IsDevice()) {
        Log::InfoFormat("[CP] Not on a device: opening the store page {0} as a web page instead of the native store.",
                        link);
        ClickTarget::OpenUrl(link);
        return;
    }
    CallStore("Open", Engine::JavaArgsOf(vendorBundleId, link));
}

// Chosen over the three-string overload by its bool. A string literal as third argument would also
// land here, since a pointer converts to bool before it converts to std::string.
void AndroidStore::OpenStore(const std::string& vendorBundleId, const std::string& deeplink, bool overlayMode) {
    Log::InfoFormat("[CP] Opening using deeplink {0}", deeplink);
    if (!IsDevice()) {
        Log::InfoFormat("[CP] Not on a device: opening the deep link {0} as a web page instead of the native store.",
                        deeplink);
        ClickTarget::OpenUrl(deeplink);
        return;
    }
    CallStore("OpenDeeplinkWithIntent",
              Engine::JavaArgsOf(vendorBundleId, deeplink, overlayMode, Engine::Application::identifier()));
}

void AndroidStore::OpenAppDirectly(const std::string& bundleId) {
    CallStore("OpenAppDirectly", Engine::JavaArgsOf(bundleId));
}

std::string AndroidStore::GetStoreLink(const std::string& bundleId, const std::string& vendorBundleId,
                                       const std::string& utmSource) {
    std::string link;
    if (vendorBundleId == GooglePlayVendor) {
        link = Addresses().androidStoreUrl + "/store/apps/details?id=" + bundleId;
    } else if (vendorBundleId == AmazonVendor) {
        link = "https://" + Addresses().amazonStoreHost + "/gp/mas/dl/android?p=" + bundleId;
    } else if (vendorBundleId == SamsungVendor) {
        link = "samsungapps://ProductDetail/" + bundleId;
    } else {
        throw ArgumentException("Store no supported! Vendor bundle id: " + vendorBundleId + ".");
    }
    // Without a source the parameter is left out altogether.
    if (!utmSource.empty()) link += "&utm_source=" + utmSource;
    return link;
}

} // namespace Vantrel::CrossPromo::Android
