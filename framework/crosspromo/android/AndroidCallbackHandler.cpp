/*
 * Passes each ad event from the Java listener to a plain function pointer, with strings copied for
 * the hop to the main thread.
 */
#include "framework/crosspromo/android/AndroidCallbackHandler.h"

#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo::Android {

AndroidCallbackHandler::AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback)
    : Engine::JavaProxy(JavaInterface), callback(callback) {
    On("OnAdEventReceived", [this](const Engine::JavaArgs& args) -> Engine::JavaValue {
        auto text = [&](std::size_t index) {
            // An argument the Java side leaves out becomes an empty string, so a short call is
            // still delivered.
            return index < args.size() ? args[index].As<std::string>() : std::string();
        };
        OnAdEventReceived(text(0), text(1), text(2));
        return {};
    });
}

void AndroidCallbackHandler::OnAdEventReceived(const std::string& adId, const std::string& eventId,
                                               const std::string& data) {
    if (!callback) return;
    // The lambda captures copies because it may run after the caller's strings are gone.
    CoreSeam::ExecuteOnMainThread(
        [receive = callback, adId, eventId, data] { receive(adId, eventId, data); });
}

} // namespace Vantrel::CrossPromo::Android
