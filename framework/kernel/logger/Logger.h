#pragma once

#include "framework/kernel/logger/CategoryConfig.h"
#include "framework/kernel/logger/ILoggerOutput.h"
#include "framework/kernel/logger/ILoggerOutputConfig.h"
#include "framework/kernel/logger/LogContext.h"
#include "framework/kernel/logger/MessageArgs.h"
#include "framework/kernel/logger/Severity.h"
#include "framework/kernel/logger/TextBuilder.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::FilteredLogger {

class LoggerOutputInitializer;

// Sends each message to every output whose configuration accepts it: first by severity, then by the
// most specific configured category of the calling method. Adds no prefix, time stamp or trace.
class Logger {
public:
    // One output configuration with its output object and its categories, most specific first.
    struct OutputConfiguration {
        ILoggerOutputConfig* config = nullptr;
        std::shared_ptr<ILoggerOutput> output; // shared by configurations of the same output type
        std::vector<CategoryConfig> sortedCategories;
    };

    static constexpr std::uint32_t DefaultPriority = 0;

    // Loads the output configurations of every registered loader.
    Logger();
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Log(std::string_view message, std::uint32_t priority, Severity severity,
             std::source_location caller = std::source_location::current());
    void Log(std::string_view message, std::uint32_t priority, Severity severity, LogContext context,
             std::source_location caller = std::source_location::current());
    void Log(TextBuilder builder, std::uint32_t priority, Severity severity,
             std::source_location caller = std::source_location::current());
    void Log(TextBuilder builder, std::uint32_t priority, Severity severity, LogContext context,
             std::source_location caller = std::source_location::current());
    void LogFormat(const MessageArgs& messageArgs, std::uint32_t priority, Severity severity,
                   std::source_location caller = std::source_location::current());
    void LogFormat(const MessageArgs& messageArgs, std::uint32_t priority, Severity severity,
                   LogContext context, std::source_location caller = std::source_location::current());

    // Whether the default output configuration would show such a message from the caller. When categories
    // is empty on entry and categories are generated, it receives them.
    bool CanDisplayLog(std::uint32_t priority, Severity severity, std::vector<std::string>& categories,
                       std::source_location caller = std::source_location::current()) const;
    // The same against the entry holding this very configuration; true for one that is not loaded.
    bool CanDisplayLog(const ILoggerOutputConfig* outputConfig, std::uint32_t priority, Severity severity,
                       std::vector<std::string>& categories,
                       std::source_location caller = std::source_location::current()) const;

    // The configuration stays owned by the caller and must outlive its use by the logger.
    void AddConfig(ILoggerOutputConfig* config);
    void RemoveConfig(ILoggerOutputConfig* config);

    const OutputConfiguration* DefaultOutputConfiguration() const {
        return _defaultOutputConfiguration.get();
    }
    const std::vector<std::shared_ptr<OutputConfiguration>>& OutputConfigurations() const {
        return _outputConfigurations;
    }
    bool AutogenerateCategories() const { return _autogenerateCategories; }
    void SetAutogenerateCategories(bool value) { _autogenerateCategories = value; }

    // The categories of a calling method, from its compiler-given signature: the cumulative dotted
    // prefixes of namespace, class and method ("A", "A.B", "A.B.C", "A.B.C.M"); a class in the global
    // namespace gives its class name alone; a function outside any class gives none.
    static std::vector<std::string> CategoriesOf(std::string_view functionName);

private:
    friend class LoggerOutputInitializer;

    class Message;

    void Dispatch(const Message& message, std::uint32_t priority, Severity severity, LogContext context,
                  bool withContext, const std::source_location& caller);
    bool Shows(const OutputConfiguration* entry, std::uint32_t priority, Severity severity,
               std::vector<std::string>& categories, bool& generated,
               const std::source_location& caller) const;
    const OutputConfiguration* Find(const ILoggerOutputConfig* config) const;
    void UpdateDefaultOutputConfiguration();
    void OnLoaderConfigChanged(ILoggerOutputConfig* newConfig, ILoggerOutputConfig* oldConfig);

    // Workers log too (a bridge answering from the thread pool): the configurations are read and changed
    // under this lock, so a configuration removed on one thread is no longer in use on another once
    // RemoveConfig returns. Recursive: an output may log, and AddConfig warns, while it is held.
    mutable std::recursive_mutex _mutex;
    std::shared_ptr<OutputConfiguration> _builtInOutputConfiguration;
    std::vector<std::shared_ptr<OutputConfiguration>> _outputConfigurations;
    std::shared_ptr<OutputConfiguration> _defaultOutputConfiguration;
    bool _autogenerateCategories = false;
    std::unique_ptr<LoggerOutputInitializer> _initializer;
};

} // namespace Vantrel::FilteredLogger
