#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"

#include <map>
#include <optional>
#include <string>

namespace Vantrel::Firebase {

// The data of a notification: its members whose names start with "orvik.", as text.
using MessageData = std::map<std::string, std::string>;

// Cloud messaging: the push token and the data of the notification that opened the game or arrived
// while it runs.
class IFirebaseMessagingService : public virtual ICoreService {
public:
    // With the notification's data; none when a message could not be read.
    virtual Engine::Event<std::optional<MessageData>>& MessageReceived() = 0;
    virtual Engine::Event<std::string>& TokenReceived() = 0;
    virtual const MessageData& LastMessageData() const = 0;
    virtual void ClearMessages() = 0;
    // None until the platform has given one.
    virtual const std::optional<std::string>& PushToken() const = 0;
    // Reads the launch notification again.
    virtual void FetchMessages() = 0;
    virtual void ManualRegisterNotification() = 0;
};

} // namespace Vantrel::Firebase
