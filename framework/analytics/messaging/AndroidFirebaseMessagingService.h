#pragma once

#include "engine/core/Object.h"
#include "engine/device/JavaClass.h"
#include "framework/analytics/messaging/IFirebaseMessagingService.h"
#include "framework/kernel/services/CoreService.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {

class AndroidFirebaseMessagingComponent;

// Cloud messaging through the Java messaging class, which answers by named messages to a receiver
// object. It asks for no consent: the token and the launch data stay on the device. The push token
// appears in log lines only masked.
class AndroidFirebaseMessagingService final : public CoreService, public IFirebaseMessagingService {
public:
    static constexpr std::string_view IntentExtrasMessageID = "google.message_id";
    static constexpr std::string_view MessagingJavaClass = "com.orvik.plugins.firebase.messaging.OVFirebaseMessagingService";
    static constexpr std::string_view DataPrefix = "orvik.";

    ~AndroidFirebaseMessagingService() override;

    // The outcome of the first token request, while the service does not yet count as started.
    Engine::Event<> InitializationSucceeded;
    Engine::Event<> InitializationFailed;

    Engine::Event<std::optional<MessageData>>& MessageReceived() override { return _messageReceived; }
    Engine::Event<std::string>& TokenReceived() override { return _tokenReceived; }
    const MessageData& LastMessageData() const override { return _lastMessageData; }
    void ClearMessages() override;
    const std::optional<std::string>& PushToken() const override { return _pushToken; }
    void FetchMessages() override;
    void ManualRegisterNotification() override;

    // The receiver's messages.
    void OnMessageReceived(const std::string& json);
    void OnTokenFetchSucceeded(const std::string& token);
    void OnTokenFetchFailed(const std::string& message);

    // What log lines show of a token: its first 6 characters and its length.
    static std::string MaskToken(std::string_view token);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    void ProcessIntentExtras();

    std::set<std::string> _processedNotifications; // for the life of this service object
    std::optional<Engine::JavaClass> _javaClass;
    std::string _receiverObjectName;
    Engine::Ref<AndroidFirebaseMessagingComponent> _receiver;
    Engine::Event<std::optional<MessageData>> _messageReceived;
    Engine::Event<std::string> _tokenReceived;
    MessageData _lastMessageData;
    std::optional<std::string> _pushToken;
};

} // namespace Vantrel::Firebase
