#pragma once

#include "framework/analytics/firebase/FirebaseParameters.h"
#include "framework/consent/IConsentConsumer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// The platform's Firebase analytics: what the Firebase service forwards to.
class IFirebase : public virtual Privacy::IConsentConsumer {
public:
    virtual void LogEvent(std::string_view eventName) = 0;
    virtual void LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) = 0;
    virtual void LogEventOnce(std::string_view eventName) = 0;
    virtual void SetConsent(bool hasConsent) = 0;
    virtual void SetUserId(std::string_view userID) = 0;
    // None clears the property.
    virtual void SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) = 0;
    virtual void SetSessionTimeoutDuration(std::int64_t seconds) = 0;
    // None until the platform reports it. Any thread.
    virtual std::optional<std::string> AppInstanceId() const = 0;
    virtual void SetAppInstanceId(std::optional<std::string> appInstanceId) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
};

} // namespace Vantrel::Firebase
