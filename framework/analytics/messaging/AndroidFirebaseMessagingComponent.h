#pragma once

#include "engine/core/Component.h"
#include "engine/device/SceneMessages.h"

namespace Vantrel::Firebase {

class AndroidFirebaseMessagingService;

// The receiver object's component: takes the Java messaging class's named messages (the message JSON,
// the token, a token failure) and hands them to the service.
class AndroidFirebaseMessagingComponent final : public Engine::Component, public Engine::ISceneMessageReceiver {
public:
    AndroidFirebaseMessagingService* Service = nullptr;

    bool ReceiveMessage(std::string_view method, const std::string& text) override;
    void OnMessageReceived(const std::string& message);
    void OnTokenFetchSucceeded(const std::string& token);
    void OnTokenFetchFailed(const std::string& message);
};

} // namespace Vantrel::Firebase
