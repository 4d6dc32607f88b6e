#include "engine/core/Debug.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace Engine {

namespace {

std::atomic<bool> consoleEnabled{true};
std::mutex consoleMutex;

const char* Prefix(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error: ";
    case LogType::Assert:
        return "Assert: ";
    case LogType::Warning:
        return "Warning: ";
    case LogType::Log:
        return "Log: ";
    case LogType::Exception:
        return "Exception: ";
    }
    return "";
}

void WriteToConsole(LogType type, std::string_view message) {
    const char* prefix = Prefix(type);
    std::lock_guard lock(consoleMutex);
    std::fputs(prefix, stderr);
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace

void Debug::LogMessage(LogType type, std::string_view message, const void* /*context*/) {
    if (consoleEnabled.load(std::memory_order_relaxed)) WriteToConsole(type, message);
    logMessageReceived.Invoke(message, std::string_view(), type);
}

void Debug::Log(std::string_view message) {
    LogMessage(LogType::Log, message);
}
void Debug::Log(std::string_view message, const void* context) {
    LogMessage(LogType::Log, message, context);
}
void Debug::LogWarning(std::string_view message) {
    LogMessage(LogType::Warning, message);
}
void Debug::LogWarning(std::string_view message, const void* context) {
    LogMessage(LogType::Warning, message, context);
}
void Debug::LogError(std::string_view message) {
    LogMessage(LogType::Error, message);
}
void Debug::LogError(std::string_view message, const void* context) {
    LogMessage(LogType::Error, message, context);
}
void Debug::LogException(const std::exception& exception) {
    LogMessage(LogType::Exception, exception.what());
}
void Debug::LogException(const std::exception& exception, const void* context) {
    LogMessage(LogType::Exception, exception.what(), context);
}

void Debug::SetConsoleEnabled(bool enabled) noexcept {
    consoleEnabled.store(enabled, std::memory_order_relaxed);
}
bool Debug::IsConsoleEnabled() noexcept {
    return consoleEnabled.load(std::memory_order_relaxed);
}

} // namespace Engine
