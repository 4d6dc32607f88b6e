/*
 * Passes text messages from the Java messaging class to the C++ service. ReceiveMessage picks a
 * handler by method name; the handler logs and then calls the service method of the same name.
 * Service is a borrowed pointer that the messaging service sets in Initialize and clears when it
 * shuts down or is destroyed, so a message that comes while it is null is logged and dropped.
 */
#include "framework/analytics/messaging/AndroidFirebaseMessagingComponent.h"

#include "engine/core/Reflect.h"
#include "framework/analytics/messaging/AndroidFirebaseMessagingService.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Firebase {

ENGINE_REFLECT_BASES(AndroidFirebaseMessagingComponent, "Vantrel.Firebase.AndroidFirebaseMessagingComponent",
                     BASES(Engine::Component));

namespace {
constexpr const char* ComponentName = "AndroidFirebaseMessagingComponent";
}

bool AndroidFirebaseMessagingComponent::ReceiveMessage(std::string_view method, const std::string& text) {
    // Names are compared exactly, letter case included; an unknown name gives false and runs no
    // handler.
    if (method == "OnMessageReceived") OnMessageReceived(text);
    else if (method == "OnTokenFetchSucceeded") OnTokenFetchSucceeded(text);
    else if (method == "OnTokenFetchFailed") OnTokenFetchFailed(text);
    else return false;
    return true;
}

void AndroidFirebaseMessagingComponent::OnMessageReceived(const std::string& message) {
    Log::InfoFormat("{0} {1}.", ComponentName, "OnMessageReceived");
    Log::InfoFormat("Message JSON:\n{0}", message);
    if (Service != nullptr) Service->OnMessageReceived(message);
}

void AndroidFirebaseMessagingComponent::OnTokenFetchSucceeded(const std::string& token) {
    // The log line gets the masked token, the service the full one.
    Log::InfoFormat("{0} {1} '{2}'.", ComponentName, "OnTokenFetchSucceeded", AndroidFirebaseMessagingService::MaskToken(token));
    if (Service != nullptr) Service->OnTokenFetchSucceeded(token);
}

void AndroidFirebaseMessagingComponent::OnTokenFetchFailed(const std::string& message) {
    Log::InfoFormat("{0} {1} '{2}'.", ComponentName, "OnTokenFetchFailed", message);
    if (Service != nullptr) Service->OnTokenFetchFailed(message);
}

} // namespace Vantrel::Firebase
