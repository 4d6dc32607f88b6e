#pragma once

#include "framework/kernel/services/ICoreService.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// Crash reporting: custom keys, log lines, the user id and handled errors reach the crash reports;
// collection is switched by the player's consent.
class IFirebaseCrashlyticsService : public virtual ICoreService {
public:
    virtual void SetCustomKey(std::string_view key, const std::string& value) = 0;
    virtual void SetCustomKey(std::string_view key, std::int32_t value) = 0;
    virtual void SetCustomKey(std::string_view key, float value) = 0;
    virtual void SetCustomKey(std::string_view key, bool value) = 0;
    // A text literal is a text value, not a bool.
    void SetCustomKey(std::string_view key, const char* value) { SetCustomKey(key, std::string(value ? value : "")); }
    virtual void LogMessage(std::string_view message) = 0;
    virtual void SetUserId(std::string_view identifier) = 0;
    virtual void LogException(const std::exception& ex) = 0;
    virtual void LogException(std::string_view exceptionMessage) = 0;
    virtual void SetCrashlyticsCollectionEnabled(bool enabled) = 0;
};

} // namespace Vantrel::Firebase
