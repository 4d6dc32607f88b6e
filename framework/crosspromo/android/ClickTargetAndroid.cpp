/*
 * Carries out an ad click on Android by choosing one address or app to open. The campaign overload
 * first awaits the base class, then follows the click addresses, and falls back step by step when
 * they yield no store address. The web creative overload opens the given app or its store page
 * first and ends in the base class. Both turn exceptions caught on the way into a log line and a
 * false result.
 */
#include "framework/crosspromo/android/ClickTargetAndroid.h"

#include "engine/core/Reflect.h"
#include "framework/crosspromo/android/AndroidStore.h"
#include "framework/kernel/InvalidOperationException.h"
#include "framework/kernel/logger/Log.h"

#include <exception>

namespace Vantrel::CrossPromo::Android {

ENGINE_REFLECT_BASES(ClickTargetAndroid, "Vantrel.CrossPromo.Android.ClickTargetAndroid", BASES(ClickTarget));

namespace {

// An exception_ptr can't be inspected directly, so it is rethrown to reach its text. The pointer
// must not be null.
std::string ErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void LogFailure(const std::exception_ptr& error) {
    Log::ErrorFormat("[CP] Could not execute target on Android due to exception: {0}", ErrorText(error));
}

} // namespace

// The host is read anew on each call, so a changed store address takes effect at once.
bool ClickTargetAndroid::MatchStoreUrl(const std::string& url) const {
    return url.find(AndroidStore::AndroidStoreHost() + "/store") != std::string::npos;
}

Engine::Awaitable<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) {
    std::exception_ptr failure;
    bool opened = false;
    try {
        // Thrown inside the try, so a missing ad info ends as a logged false like other failures.
        if (!adInfo) throw InvalidOperationException("The click has no ad info.");
        co_await ClickTarget::ExecuteClick(adUnit, adInfo);
        std::string storeUrl;
        if (!adInfo->AlreadyClicked()) {
            // Every click address is awaited even after a store address is found, and the first
            // non-empty result wins. An ad already clicked skips the loop and goes on to the
            // fallbacks.
            for (const std::string& click : adInfo->Clicks()) {
                std::string found = co_await HandleRedirectClickEvent(click);
                if (storeUrl.empty()) storeUrl = std::move(found);
            }
        }
        if (!storeUrl.empty()) {
            opened = OpenUrl(storeUrl);
        } else if (!adInfo->StoreUrl().empty()) {
            opened = OpenUrl(adInfo->StoreUrl());
        } else if (!adInfo->IsInstalled()) {
            AndroidStore::OpenStore(*adInfo);
            opened = true;
        } else {
            AndroidStore::OpenAppDirectly(adInfo->BundleId());
            opened = true;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogFailure(failure);
        co_return false;
    }
    co_return opened;
}

Engine::Awaitable<bool> ClickTargetAndroid::ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo,
                                                         std::string appId,
                                                         std::vector<std::string> trackingEndpoints) {
    std::exception_ptr failure;
    try {
        if (!adInfo) throw InvalidOperationException("The click has no ad info.");
        if (adInfo->IsInstalled())
            AndroidStore::OpenAppDirectly(appId);
        else
            AndroidStore::OpenStore(appId, adInfo->VendorBundleId(), adInfo->UtmSource());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        LogFailure(failure);
        co_return false;
    }
    // The arguments are moved only here, after their last use above. A failed opening has already
    // returned, so the base class is not called for it.
    co_return co_await ClickTarget::ExecuteClick(adUnit, std::move(adInfo), std::move(appId),
                                                 std::move(trackingEndpoints));
}

} // namespace Vantrel::CrossPromo::Android
