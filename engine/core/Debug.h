#pragma once

#include "engine/core/Event.h"
#include "engine/core/StringFormat.h"

#include <exception>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The engine console. Every message goes to stderr, one line each, after a short prefix naming its type
// ("Log: ", "Warning: ", "Error: ", "Assert: ", "Exception: "); stdout is left to the program. While the
// log file is on (the game turns it on at start), every line is also appended, with the same prefix, to
// "Player.log" in the persistent-data folder (consoleLogPath), console enabled or not. Any thread may
// log; lines never interleave. The context object of the overloads that take one is not shown.
class Debug {
public:
    // Raised for every message, console enabled or not, on the thread that logged it (outside the console
    // lock), so handlers must be thread-safe. The stack trace is empty: the engine does not capture one.
    static inline Event<std::string_view, std::string_view, LogType> logMessageReceived;

    static void Log(std::string_view message);
    static void Log(std::string_view message, const void* context);
    static void LogWarning(std::string_view message);
    static void LogWarning(std::string_view message, const void* context);
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const void* context);
    // The message is the exception's what().
    static void LogException(const std::exception& exception);
    static void LogException(const std::exception& exception, const void* context);

    // The message is Format(pattern, args...); a malformed pattern throws FormatError.
    template <class... Args> static void LogFormat(std::string_view pattern, const Args&... args) {
        LogMessage(LogType::Log, Format(pattern, args...));
    }
    template <class... Args> static void LogWarningFormat(std::string_view pattern, const Args&... args) {
        LogMessage(LogType::Warning, Format(pattern, args...));
    }
    template <class... Args> static void LogErrorFormat(std::string_view pattern, const Args&... args) {
        LogMessage(LogType::Error, Format(pattern, args...));
    }

    // Writes one message of the given type; the typed forms above call this.
    static void LogMessage(LogType type, std::string_view message, const void* context = nullptr);

    // Turns the console output off (tests) or on; logMessageReceived is raised either way.
    static void SetConsoleEnabled(bool enabled) noexcept;
    static bool IsConsoleEnabled() noexcept;

    // The file every logged line is appended to while the log file is on; it follows the data root
    // (reopened when it moves).
    static std::string consoleLogPath();
    static void SetLogFileEnabled(bool enabled) noexcept;
    static bool IsLogFileEnabled() noexcept;

    // The on-screen error console of development builds; the desktop never draws it, the flag is kept
    // for the parts that hide it while they show something of their own.
    static bool developerConsoleVisible() noexcept;
    static void SetDeveloperConsoleVisible(bool visible) noexcept;
};

} // namespace Engine
