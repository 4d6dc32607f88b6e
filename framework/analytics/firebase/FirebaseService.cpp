/*
 * Forwards each call to the single implementation held by FirebaseWrapper, so this class has no
 * state of its own. The one thing it changes on the way is the user-property value, which
 * TruncateIfNecessary cuts first. Consent and the app instance id therefore live in the
 * implementation and are the same for every instance.
 */
#include "framework/analytics/firebase/FirebaseService.h"

#include "engine/core/Reflect.h"
#include "engine/core/Utf16.h"
#include "framework/analytics/firebase/FirebaseWrapper.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebaseService, "Vantrel.Firebase.IFirebaseService",
                         BASES(ICoreService, Privacy::IConsentConsumer), ATTR(ServiceIdentifyingTypeAttribute()));
ENGINE_REFLECT_BASES(FirebaseService, "Vantrel.Firebase.FirebaseService", BASES(CoreService, IFirebaseService),
                     ATTR(RequiredServicesAttribute({ServiceTypeName::Of<Privacy::IConsentService>()})));

// Asked for on every call and not kept, so a FirebaseWrapper::Reset leaves no stale reference
// here. The first use creates the implementation, even from a getter, and throws when none is
// registered.
IFirebase& FirebaseService::Firebase() {
    return FirebaseWrapper::Firebase();
}

void FirebaseService::Initialize() {
    Firebase().Initialize();
}

// Stops the shared implementation, and so stops it for every other instance too.
void FirebaseService::Deinitialize() {
    Firebase().Deinitialize();
}

void FirebaseService::LogEvent(std::string_view eventName) {
    Firebase().LogEvent(eventName);
}

void FirebaseService::LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) {
    Firebase().LogEvent(eventName, parameters);
}

void FirebaseService::LogEventOnce(std::string_view eventName) {
    Firebase().LogEventOnce(eventName);
}

void FirebaseService::SetConsent(bool hasConsent) {
    Firebase().SetConsent(hasConsent);
}

void FirebaseService::SetUserId(std::string_view userID) {
    Firebase().SetUserId(userID);
}

void FirebaseService::SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) {
    Firebase().SetUserPropertyString(name, TruncateIfNecessary(name, value));
}

void FirebaseService::SetSessionTimeoutDuration(std::int64_t seconds) {
    Firebase().SetSessionTimeoutDuration(seconds);
}

std::optional<std::string> FirebaseService::AppInstanceId() const {
    return Firebase().AppInstanceId();
}

void FirebaseService::SetAppInstanceId(std::optional<std::string> appInstanceId) {
    Firebase().SetAppInstanceId(std::move(appInstanceId));
}

bool FirebaseService::HasConsent() const {
    return Firebase().HasConsent();
}

// The event belongs to the implementation, so its handlers go with it on FirebaseWrapper::Reset
// and have to be added again.
Engine::Event<bool>& FirebaseService::HasConsentChanged() {
    return Firebase().HasConsentChanged();
}

std::optional<std::string> FirebaseService::TruncateIfNecessary(std::string_view name,
                                                                const std::optional<std::string>& value) {
    if (!value) {
        Log::WarningFormat("User-property '{0}' received a null value \u2013 passing null (clears property).",
                           std::string(name));
        return std::nullopt;
    }
    // Counts UTF-16 units, not bytes: 36 letters "é" take 72 bytes in UTF-8 but pass uncut, while
    // 37 plain letters lose the last one. With 35 letters and an emoji of two units the length is
    // 37, and the cut would fall inside the pair, so just the 35 letters stay.
    if (Engine::Utf16Length(*value) <= UserPropertyValueMaxLength) return value;
    // A pair whose first half is the last unit kept is left out whole.
    std::string truncated = value->substr(0, Engine::Utf16IndexToByteOffset(*value, UserPropertyValueMaxLength));
    Log::InfoFormat("Length of the value for '{0}' User Property exceeded {1} characters and will be truncated before "
                    "sending to Firebase. Original value: '{2}', Truncated value: '{3}'.",
                    std::string(name), UserPropertyValueMaxLength, *value, truncated);
    return truncated;
}

} // namespace Vantrel::Firebase
