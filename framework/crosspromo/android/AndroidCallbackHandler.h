#pragma once

#include "engine/device/JavaProxy.h"

#include <string>

namespace Vantrel::CrossPromo::Android {

// What a web view reports about an ad: the ad id, the event id and its data.
using AndroidAdEventReceivedDelegate = void (*)(const std::string& adId, const std::string& eventId,
                                                const std::string& data);

// The listener the Java web views call, as "com.orvik.crosspromotion.WebViewAdEventListener": each
// OnAdEventReceived(adId, eventId, data) reaches `callback` on the main thread (at once when called
// there, else at the start of the next frame), since the handlers touch queues and registries that
// only the main thread uses.
class AndroidCallbackHandler final : public Engine::JavaProxy {
public:
    static constexpr const char* JavaInterface = "com.orvik.crosspromotion.WebViewAdEventListener";

    explicit AndroidCallbackHandler(AndroidAdEventReceivedDelegate callback);

    void OnAdEventReceived(const std::string& adId, const std::string& eventId, const std::string& data);

    const AndroidAdEventReceivedDelegate callback;
};

} // namespace Vantrel::CrossPromo::Android
