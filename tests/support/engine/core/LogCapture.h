/*
 * Subscribes to the engine's log event for its own lifetime and appends each message with its type
 * to one mutex-guarded list, which the queries filter by type.
 */
#pragma once
// Collects the engine console's messages while it is alive, with the console output turned off.
#include "engine/core/Debug.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

class LogCapture {
public:
    LogCapture() : _wasEnabled(Debug::IsConsoleEnabled()) {
        Debug::SetConsoleEnabled(false);
        // The handler keeps this object's address, which is why copying is deleted and the
        // destructor unsubscribes. The text is copied because the string_view is good only for the
        // call.
        _handler = Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, LogType type) {
                std::lock_guard lock(_mutex);
                _messages.emplace_back(type, std::string(message));
            };
    }
    ~LogCapture() {
        Debug::logMessageReceived -= _handler;
        // Restores the setting found at construction, so a capture nested inside another leaves
        // the console off.
        Debug::SetConsoleEnabled(_wasEnabled);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The messages of one type, in order.
    std::vector<std::string> Of(LogType type) const {
        std::lock_guard lock(_mutex);
        std::vector<std::string> out;
        for (const auto& [t, m] : _messages)
            if (t == type) out.push_back(m);
        return out;
    }
    std::vector<std::string> Errors() const { return Of(LogType::Error); }
    std::vector<std::string> Warnings() const { return Of(LogType::Warning); }
    std::vector<std::string> Logs() const { return Of(LogType::Log); }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<LogType, std::string>> _messages;
    Event<std::string_view, std::string_view, LogType>::Handler _handler;
    bool _wasEnabled;
};

} // namespace Engine::Testing
