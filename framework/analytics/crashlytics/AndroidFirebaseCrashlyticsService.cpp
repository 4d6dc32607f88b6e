/*
 * Forwards crash-reporting calls to a static Java class and switches collection on or off by the
 * user's consent. Initialize opens the Java class, then applies a decided consent status or else
 * subscribes to consent changes. The public setters and loggers that reach Java go through
 * CallJava, which drops the call with a warning while the class isn't open. Deinitialize closes
 * the class and ends the subscription.
 */
#include "framework/analytics/crashlytics/AndroidFirebaseCrashlyticsService.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaValue.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

#include <optional>

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebaseCrashlyticsService, "Vantrel.Firebase.IFirebaseCrashlyticsService", BASES(ICoreService),
                         ATTR(ServiceIdentifyingTypeAttribute()));
// Firebase itself is declared as a required service; consent isn't, so the code below handles its
// absence.
ENGINE_REFLECT_BASES(AndroidFirebaseCrashlyticsService, "Vantrel.Firebase.AndroidFirebaseCrashlyticsService",
                     BASES(CoreService, IFirebaseCrashlyticsService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IFirebaseService>()})));

namespace {

constexpr const char* ServiceName = "AndroidFirebaseCrashlyticsService";

// The Java crash-reporting class, open between Initialize and Deinitialize.
std::optional<Engine::JavaClass>& JavaClassHandle() {
    // One handle for the whole process, not one per service object. Empty means not initialized.
    static std::optional<Engine::JavaClass> handle;
    return handle;
}

// The operation is the C++ name used in the warning, while the method is the Java name that gets
// called. They can differ, as for LogException.
void CallJava(const char* operation, std::string_view method, Engine::JavaArgs args) {
    const std::optional<Engine::JavaClass>& handle = JavaClassHandle();
    if (!handle) {
        Log::WarningFormat("{0} {1} called while the service is not initialized; nothing is sent.", ServiceName, operation);
        return;
    }
    handle->CallStatic(method, args);
}

} // namespace

// The consent service may already be gone when the services are destroyed at exit: only Deinitialize
// leaves its event.
AndroidFirebaseCrashlyticsService::~AndroidFirebaseCrashlyticsService() = default;

void AndroidFirebaseCrashlyticsService::Initialize() {
    // Must come before the consent check, because applying a status already calls Java through
    // this handle.
    JavaClassHandle().emplace(std::string(FirebaseCrashlyticsJavaClass));
    auto* consent = CoreSeam::GetService<Privacy::IConsentService>();
    // Without a consent service the status is Unknown, so neither branch below acts and the
    // collection setting isn't touched.
    const Privacy::ConsentStatus status =
        consent ? consent->GetConsentStatus(UsercentricsID) : Privacy::ConsentStatus::Unknown;
    if (status == Privacy::ConsentStatus::Granted || status == Privacy::ConsentStatus::Denied) {
        // An already decided status is applied at once, with no subscription made.
        ApplyConsentStatus(status);
    } else if (consent != nullptr && _subscribedConsentService == nullptr) {
        // The null check on the stored pointer keeps a repeated Initialize from adding the handler
        // twice.
        consent->ConsentChanged().Add(
            Engine::Event<Privacy::ConsentType>::Handler(this, &AndroidFirebaseCrashlyticsService::OnConsentChanged));
        // Remembered so that the handler is later removed from the same object it was added to.
        _subscribedConsentService = consent;
    }
}

void AndroidFirebaseCrashlyticsService::Deinitialize() {
    JavaClassHandle().reset();
    Unsubscribe();
}

// Does nothing without a subscription, so repeated calls are harmless.
void AndroidFirebaseCrashlyticsService::Unsubscribe() {
    if (_subscribedConsentService == nullptr) return;
    // The handler is built anew from the same object and method as in Initialize; the two must
    // match for the removal to find it.
    _subscribedConsentService->ConsentChanged().Remove(
        Engine::Event<Privacy::ConsentType>::Handler(this, &AndroidFirebaseCrashlyticsService::OnConsentChanged));
    _subscribedConsentService = nullptr;
}

// The event carries the types that changed, not their status, so the status is asked for again.
// The subscription stays after a decision, and later changes are applied as well.
void AndroidFirebaseCrashlyticsService::OnConsentChanged(Privacy::ConsentType consentType) {
    // Changes that don't touch the Legal type are ignored.
    if (!Privacy::SharesAny(consentType, Privacy::ConsentType::Legal)) return;
    auto* consent = CoreSeam::GetService<Privacy::IConsentService>();
    // Falls back on the service that was subscribed to when the lookup finds none.
    if (consent == nullptr) consent = _subscribedConsentService;
    ApplyConsentStatus(consent->GetConsentStatus(UsercentricsID));
}

// Other statuses, such as Unknown, leave the collection setting as it was.
void AndroidFirebaseCrashlyticsService::ApplyConsentStatus(Privacy::ConsentStatus status) {
    if (status == Privacy::ConsentStatus::Granted) SetCrashlyticsCollectionEnabled(true);
    else if (status == Privacy::ConsentStatus::Denied) SetCrashlyticsCollectionEnabled(false);
}

// The four overloads call the same Java method name and differ in the value's type, which is
// passed on unconverted to JavaArgsOf.
void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, const std::string& value) {
    CallJava("SetCustomKey", "setCustomKey", Engine::JavaArgsOf(key, value));
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, std::int32_t value) {
    CallJava("SetCustomKey", "setCustomKey", Engine::JavaArgsOf(key, value));
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, float value) {
    CallJava("SetCustomKey", "setCustomKey", Engine::JavaArgsOf(key, value));
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(std::string_view key, bool value) {
    CallJava("SetCustomKey", "setCustomKey", Engine::JavaArgsOf(key, value));
}

void AndroidFirebaseCrashlyticsService::LogMessage(std::string_view message) {
    CallJava("LogMessage", "logMessage", Engine::JavaArgsOf(message));
}

void AndroidFirebaseCrashlyticsService::SetUserId(std::string_view identifier) {
    CallJava("SetUserId", "setUserId", Engine::JavaArgsOf(identifier));
}

// Writes the exception's text to the local log and sends nothing to Java; the text overload below
// is the one that reports.
void AndroidFirebaseCrashlyticsService::LogException(const std::exception& ex) {
    Log::InfoFormat("{0} {1} Exception '{2}' not sent. Method obsolete", ServiceName, "LogException", ex.what());
}

// The Java method is reportException and takes the message text, so no exception object crosses
// the bridge.
void AndroidFirebaseCrashlyticsService::LogException(std::string_view exceptionMessage) {
    CallJava("LogException", "reportException", Engine::JavaArgsOf(exceptionMessage));
}

// Called by ApplyConsentStatus as well as from outside; a call before Initialize is dropped, not
// kept for later.
void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) {
    CallJava("SetCrashlyticsCollectionEnabled", "setCrashlyticsCollectionEnabled", Engine::JavaArgsOf(enabled));
}

} // namespace Vantrel::Firebase
