#pragma once

#include "framework/analytics/firebase/FirebaseParameters.h"
#include "framework/consent/IConsentConsumer.h"
#include "framework/kernel/services/ICoreService.h"

#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// Firebase analytics for the rest of the framework: events, consent, user id and user properties.
class IFirebaseService : public virtual ICoreService, public virtual Privacy::IConsentConsumer {
public:
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) = 0;
    // Sends the event once per installation.
    virtual void LogEventOnce(std::string_view eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(std::string_view userID) = 0;
    // None clears the property; a longer value is cut to the longest length Firebase keeps.
    virtual void SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) = 0;
    // None until the platform reports it. Any thread.
    virtual std::optional<std::string> AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::optional<std::string> appInstanceId) = 0;
};

} // namespace Vantrel::Firebase
