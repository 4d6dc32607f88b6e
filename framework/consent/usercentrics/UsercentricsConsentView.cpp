#include "framework/consent/usercentrics/UsercentricsConsentView.h"

#include "engine/core/Reflect.h"
#include "engine/core/TypeInfo.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <stdexcept>

namespace Vantrel::Privacy::Usercentrics {

ENGINE_REFLECT_BASES(UsercentricsConsentView, "Vantrel.Privacy.Usercentrics.UsercentricsConsentView",
                     BASES(IConsentView));

namespace {
constexpr const char* ViewName = "UsercentricsConsentView";
}

UsercentricsNativeProxyWrapper& UsercentricsConsentView::NativeProxy() {
    if (!_lazyNativeProxy) {
        // The first concrete platform wrapper; each view object gets its own.
        const Engine::TypeInfo* base = Engine::TypeOf<UsercentricsNativeProxyWrapper>();
        for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(*base)) {
            _lazyNativeProxy = type->CreateAs<UsercentricsNativeProxyWrapper>();
            if (!_lazyNativeProxy)
                throw std::runtime_error("Cannot create the consent platform wrapper " + type->FullName());
            break;
        }
        if (!_lazyNativeProxy) throw std::runtime_error("No consent platform wrapper is registered");
    }
    return *_lazyNativeProxy;
}

Engine::Awaitable<ConsentViewResult> UsercentricsConsentView::Show() {
    return Request("Show", BusyShowError, false);
}

Engine::Awaitable<ConsentViewResult> UsercentricsConsentView::ShowLegalConsentManagement() {
    return Request("ShowConsentManagement", BusyManagementError, true);
}

void UsercentricsConsentView::ReinitializeConsent() {
    Log::InfoFormat("{0}::ReinitializeConsent", ViewName);
    NativeProxy().ReinitializeConsent();
}

Engine::Awaitable<ConsentViewResult> UsercentricsConsentView::Request(const char* info, const char* busyError,
                                                                     bool secondLayer) {
    Log::InfoFormat("{0}::{1}", ViewName, info);
    if (_taskCompletionSource) {
        // Reported as an error, so the asker does not take the busy view for an empty answer.
        Log::Error(busyError);
        co_return ConsentViewResult(std::string(busyError));
    }
    _taskCompletionSource.emplace();
    Engine::CompletionSource<ConsentViewResult> pending = *_taskCompletionSource;
    // A later answer for a request that has ended changes nothing.
    auto callback = [pending](const ConsentViewResult& result) mutable { pending.TrySetResult(result); };
    try {
        if (secondLayer)
            NativeProxy().ShowSecondLayer(callback);
        else
            NativeProxy().ShowFirstLayerIfNeeded(callback);
    } catch (...) {
        _taskCompletionSource.reset();
        throw;
    }
    ConsentViewResult result = co_await pending.Task();
    _taskCompletionSource.reset();
    co_return result;
}

} // namespace Vantrel::Privacy::Usercentrics
