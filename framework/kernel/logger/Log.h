/*
 * Gives code static methods to log at three severities, to ask beforehand whether a message would
 * show, and to manage the logger's configurations. The logging overloads only sort out the
 * optional priority and context, then meet in Write for plain texts and builders or in WriteFormat
 * for composite formats; both fetch the logger and drop the message when there is none. The
 * calling method travels inside the message or format object, or as a defaulted last argument in
 * the display queries.
 */
#pragma once

#include "framework/kernel/logger/ILoggerOutputConfig.h"
#include "framework/kernel/logger/LogContext.h"
#include "framework/kernel/logger/LogMessage.h"
#include "framework/kernel/logger/Logger.h"
#include "framework/kernel/logger/MessageArgs.h"
#include "framework/kernel/logger/Severity.h"

#include <concepts>
#include <cstdint>
#include <source_location>
#include <tuple>

namespace Vantrel {

// The framework's logging facade: every call goes to the one logger, created on first use. Callers
// never pass categories; they come from the calling method. Composite formats are expanded only for
// an output that shows the message, and text builders are called only then.
class Log {
public:
    static constexpr std::uint32_t DefaultPriority = FilteredLogger::Logger::DefaultPriority;

    // The caller's location is filled in where the argument converts to LogMessage, that is at the
    // call site. A helper that takes a plain text and calls this method is therefore recorded as
    // the caller itself, and filters are matched against the helper.
    static void Info(FilteredLogger::LogMessage message) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Info, nullptr, false);
    }
    // Accepts any integer type, converted to 32 unsigned bits: -1 becomes 4294967295. A literal 0
    // as second argument matches this template exactly, so it is a priority and not a null
    // context.
    template <std::integral P> static void Info(FilteredLogger::LogMessage message, P priority) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Info, nullptr, false);
    }
    template <std::integral P>
    static void Info(FilteredLogger::LogMessage message, P priority, FilteredLogger::LogContext context) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Info, context, true);
    }
    // A nullptr second argument lands here, since its type is not integral; the call then counts
    // as having a context, though a null one.
    static void Info(FilteredLogger::LogMessage message, FilteredLogger::LogContext context) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Info, context, true);
    }

    // The trailing argument pack leaves no room for a defaulted source location, so the location
    // is taken while the format converts to LogFormatString.
    template <class... A> static void InfoFormat(FilteredLogger::LogFormatString format, const A&... args) {
        // The tuple holds references to the arguments, not copies; they stay valid because
        // WriteFormat finishes within the calling expression.
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Info, nullptr, false,
                    std::forward_as_tuple(args...));
    }
    // The priority comes before the format, unlike in Info, because everything after the format is
    // an argument: InfoFormat(3, "x={0}", 7) logs with priority 3 and passes 7 for the
    // placeholder.
    template <std::integral P, class... A>
    static void InfoFormat(P priority, FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Info, nullptr,
                    false, std::forward_as_tuple(args...));
    }
    // LogFormatString refuses nullptr, so a null second argument is taken as the context and not
    // as the format.
    template <std::integral P, class... A>
    static void InfoFormat(P priority, FilteredLogger::LogContext context,
                           FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Info, context,
                    true, std::forward_as_tuple(args...));
    }
    template <class... A>
    static void InfoFormat(FilteredLogger::LogContext context, FilteredLogger::LogFormatString format,
                           const A&... args) {
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Info, context, true,
                    std::forward_as_tuple(args...));
    }

    // The warning and error families mirror the information one overload for overload, so a change
    // to the argument rules concerns all three.
    static void Warning(FilteredLogger::LogMessage message) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Warning, nullptr, false);
    }
    template <std::integral P> static void Warning(FilteredLogger::LogMessage message, P priority) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Warning, nullptr,
              false);
    }
    template <std::integral P>
    static void Warning(FilteredLogger::LogMessage message, P priority, FilteredLogger::LogContext context) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Warning, context,
              true);
    }
    static void Warning(FilteredLogger::LogMessage message, FilteredLogger::LogContext context) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Warning, context, true);
    }

    // A format without arguments still goes through WriteFormat, with an empty tuple, so the text
    // is treated as a composite format, unlike in Warning.
    template <class... A>
    static void WarningFormat(FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Warning, nullptr, false,
                    std::forward_as_tuple(args...));
    }
    template <std::integral P, class... A>
    static void WarningFormat(P priority, FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Warning, nullptr,
                    false, std::forward_as_tuple(args...));
    }
    template <std::integral P, class... A>
    static void WarningFormat(P priority, FilteredLogger::LogContext context,
                              FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Warning, context,
                    true, std::forward_as_tuple(args...));
    }
    template <class... A>
    static void WarningFormat(FilteredLogger::LogContext context, FilteredLogger::LogFormatString format,
                              const A&... args) {
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Warning, context, true,
                    std::forward_as_tuple(args...));
    }

    static void Error(FilteredLogger::LogMessage message) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Error, nullptr, false);
    }
    template <std::integral P> static void Error(FilteredLogger::LogMessage message, P priority) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Error, nullptr, false);
    }
    template <std::integral P>
    static void Error(FilteredLogger::LogMessage message, P priority, FilteredLogger::LogContext context) {
        Write(message, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Error, context, true);
    }
    static void Error(FilteredLogger::LogMessage message, FilteredLogger::LogContext context) {
        Write(message, DefaultPriority, FilteredLogger::Severity::Error, context, true);
    }

    template <class... A> static void ErrorFormat(FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Error, nullptr, false,
                    std::forward_as_tuple(args...));
    }
    template <std::integral P, class... A>
    static void ErrorFormat(P priority, FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Error, nullptr,
                    false, std::forward_as_tuple(args...));
    }
    template <std::integral P, class... A>
    static void ErrorFormat(P priority, FilteredLogger::LogContext context,
                            FilteredLogger::LogFormatString format, const A&... args) {
        WriteFormat(format, static_cast<std::uint32_t>(priority), FilteredLogger::Severity::Error, context,
                    true, std::forward_as_tuple(args...));
    }
    // An integer in first place selects the priority overloads instead, even a literal 0, so a
    // null context has to be written as nullptr here.
    template <class... A>
    static void ErrorFormat(FilteredLogger::LogContext context, FilteredLogger::LogFormatString format,
                            const A&... args) {
        WriteFormat(format, DefaultPriority, FilteredLogger::Severity::Error, context, true,
                    std::forward_as_tuple(args...));
    }

    // The default argument is evaluated at the call site and names the method that asks. The
    // answer fits a later message only if the same method logs it, as filters are matched against
    // the caller.
    static bool CanDisplayLog(FilteredLogger::Severity severity,
                              std::source_location caller = std::source_location::current());
    // An enumeration does not satisfy std::integral, so a severity passed first is never mistaken
    // for a priority.
    template <std::integral P>
    static bool CanDisplayLog(P priority, FilteredLogger::Severity severity,
                              std::source_location caller = std::source_location::current()) {
        return CanDisplay(static_cast<std::uint32_t>(priority), severity, caller);
    }
    static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* outputConfig,
                              FilteredLogger::Severity severity,
                              std::source_location caller = std::source_location::current());
    template <std::integral P>
    static bool CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* outputConfig, P priority,
                              FilteredLogger::Severity severity,
                              std::source_location caller = std::source_location::current()) {
        return CanDisplay(outputConfig, static_cast<std::uint32_t>(priority), severity, caller);
    }

    static void AddConfig(FilteredLogger::ILoggerOutputConfig* config);
    static void RemoveConfig(FilteredLogger::ILoggerOutputConfig* config);

    // Reads as false when there is no logger to ask.
    static bool AutogenerateCategories();
    static void SetAutogenerateCategories(bool value);

    // The one logger, created on first use; null only while it is being constructed.
    static FilteredLogger::Logger* Logger();
    // Reflects construction on any thread, whereas Logger() returns null only to the constructing
    // thread and makes the others wait.
    static bool IsConstructing();
    // False only while the logger is being constructed: code that runs during construction writes to
    // the engine console directly instead.
    static bool IsCreated();

private:
    // The location has no default here, so the public overloads must hand theirs on; a default
    // would name this class instead of the caller.
    static bool CanDisplay(std::uint32_t priority, FilteredLogger::Severity severity,
                           const std::source_location& caller);
    static bool CanDisplay(const FilteredLogger::ILoggerOutputConfig* outputConfig, std::uint32_t priority,
                           FilteredLogger::Severity severity, const std::source_location& caller);
    static void Write(const FilteredLogger::LogMessage& message, std::uint32_t priority,
                      FilteredLogger::Severity severity, FilteredLogger::LogContext context,
                      bool withContext);

    // A template because the argument types are kept until the message is formatted; Write needs
    // no such types and is defined in the source file.
    template <class... A>
    static void WriteFormat(const FilteredLogger::LogFormatString& format, std::uint32_t priority,
                            FilteredLogger::Severity severity, FilteredLogger::LogContext context,
                            bool withContext, const std::tuple<const A&...>& args) {
        FilteredLogger::Logger* logger = Logger();
        if (logger == nullptr) return;
        // Built after the null test, so a call without a logger does no work on the arguments.
        FilteredLogger::MessageArgs messageArgs(format.Format(), args);
        if (withContext) {
            logger->LogFormat(messageArgs, priority, severity, context, format.Caller());
        } else {
            logger->LogFormat(messageArgs, priority, severity, format.Caller());
        }
    }
};

} // namespace Vantrel
