#pragma once

#include "framework/analytics/firebase/IFirebase.h"
#include "framework/analytics/firebase/IFirebaseService.h"
#include "framework/kernel/services/CoreService.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// Firebase analytics: forwards to the platform implementation, shared by every instance, and cuts
// user-property values to what Firebase keeps. Starts after the consent service.
class FirebaseService final : public CoreService, public IFirebaseService {
public:
    // The longest user-property value Firebase keeps, in UTF-16 units.
    static constexpr std::size_t UserPropertyValueMaxLength = 36;

    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) override;
    void LogEventOnce(std::string_view eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(std::string_view userID) override;
    void SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) override;
    void SetSessionTimeoutDuration(std::int64_t seconds);
    std::optional<std::string> AppInstanceId() const override;
    void SetAppInstanceId(std::optional<std::string> appInstanceId) override;
    bool HasConsent() const override;
    Engine::Event<bool>& HasConsentChanged() override;

    // The value as it is sent: none stays none (with a warning), a longer one is cut to
    // UserPropertyValueMaxLength units without splitting a surrogate pair (with an information line).
    static std::optional<std::string> TruncateIfNecessary(std::string_view name, const std::optional<std::string>& value);

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    static IFirebase& Firebase();
};

} // namespace Vantrel::Firebase
