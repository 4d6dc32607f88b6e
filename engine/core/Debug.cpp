/*
 * Funnels every logging call through LogMessage, which writes the line and then raises the event.
 * Write picks the prefix and, under one mutex, sends the line to stderr and to the log file, each
 * subject to its own switch. The switches are atomics read without the mutex, while the file
 * handle and its bookkeeping are touched only with it held. The file is opened by the first line
 * that needs it, not when the switch is turned on.
 */
#include "engine/core/Debug.h"

#include "engine/io/Directories.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>

namespace Engine {

namespace {

std::atomic<bool> consoleEnabled{true};
std::atomic<bool> developerConsole{true};
std::atomic<bool> logFileEnabled{false};
std::mutex consoleMutex;

constexpr const char* LogFileName = "Player.log";

// The open log file and the data-root generation it was opened for; guarded by consoleMutex.
struct LogFile {
    std::FILE* file = nullptr;
    std::uint64_t generation = 0;
    // Set once an open has been attempted, even a failed one, so a folder that can't be written
    // costs one attempt per generation instead of one per message.
    bool tried = false;
    ~LogFile() {
        if (file) std::fclose(file);
        file = nullptr;
    }
};
LogFile logFile;

std::filesystem::path LogFilePath() {
    return std::filesystem::path(Directories::PersistentDataPath()) / LogFileName;
}

// The caller must hold consoleMutex.
void WriteToFile(const char* prefix, std::string_view message) {
    const std::uint64_t generation = Directories::Generation();
    // A generation of 0 would match the field's initial value, so the first call relies on tried
    // to force the open. If the generation later goes from 0 to 1, the old file is closed and the
    // path is worked out again.
    if (!logFile.tried || logFile.generation != generation) {
        if (logFile.file) std::fclose(logFile.file);
        logFile.file = nullptr;
        logFile.tried = true;
        logFile.generation = generation;
        const std::filesystem::path path = LogFilePath();
        std::error_code ignored;
        // A failure here needs no handling of its own: fopen then fails too, and lines are dropped
        // until the generation changes.
        std::filesystem::create_directories(path.parent_path(), ignored);
        logFile.file = std::fopen(path.c_str(), "ab");
    }
    if (!logFile.file) return;
    std::fputs(prefix, logFile.file);
    // A string_view need not end in a null character, so the length is passed explicitly.
    std::fwrite(message.data(), 1, message.size(), logFile.file);
    std::fputc('\n', logFile.file);
    // Flushing each line hands it to the system at once, so it survives a crash of the process.
    std::fflush(logFile.file);
}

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
    // Reached only by a value outside the enumeration, whose message is then written without a
    // prefix.
    return "";
}

void Write(LogType type, std::string_view message, bool toConsole) {
    const char* prefix = Prefix(type);
    // Held across both outputs, so stderr and the file receive lines in the same order.
    std::lock_guard lock(consoleMutex);
    if (toConsole) {
        std::fputs(prefix, stderr);
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    }
    if (logFileEnabled.load(std::memory_order_relaxed)) WriteToFile(prefix, message);
}

} // namespace

void Debug::LogMessage(LogType type, std::string_view message, const void* /*context*/) {
    Write(type, message, consoleEnabled.load(std::memory_order_relaxed));
    // Write has released the mutex by now, so a handler that logs doesn't deadlock on it.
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

std::string Debug::consoleLogPath() {
    return LogFilePath().string();
}

void Debug::SetLogFileEnabled(bool enabled) noexcept {
    // Turning this off leaves an open file open, and turning it on again continues with the same
    // handle.
    logFileEnabled.store(enabled, std::memory_order_relaxed);
}

bool Debug::IsLogFileEnabled() noexcept {
    return logFileEnabled.load(std::memory_order_relaxed);
}

bool Debug::developerConsoleVisible() noexcept {
    return developerConsole.load(std::memory_order_relaxed);
}

void Debug::SetDeveloperConsoleVisible(bool visible) noexcept {
    developerConsole.store(visible, std::memory_order_relaxed);
}

} // namespace Engine
