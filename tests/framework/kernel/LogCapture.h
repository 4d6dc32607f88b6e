#pragma once
// Test support: records what the framework logger writes, through a configuration of its own.

#include "framework/kernel/logger/ILoggerOutput.h"
#include "framework/kernel/logger/ILoggerOutputConfig.h"
#include "framework/kernel/logger/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace Vantrel::Testing {

struct LoggedLine {
    std::string text;
    FilteredLogger::Severity severity;
    std::uint32_t priority;
    bool withContext;
};

// An output that keeps every line it is given; all instances write to one list. Lines may come from
// worker threads (a bridge logging from the thread pool) while a test clears or reads the list, so
// writing, clearing and copying take one lock.
class RecordingOutput : public FilteredLogger::ILoggerOutput {
public:
    // The list itself, for tests that log only from their own thread.
    static std::vector<LoggedLine>& Lines() {
        static std::vector<LoggedLine> lines;
        return lines;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<LoggedLine> Snapshot() {
        std::lock_guard lock(Mutex());
        return Lines();
    }
    static void Clear() {
        std::lock_guard lock(Mutex());
        Lines().clear();
    }
    static int& Instances() {
        static int instances = 0;
        return instances;
    }
    RecordingOutput() { ++Instances(); }
    ~RecordingOutput() override { --Instances(); }

    void Log(std::string_view message, std::uint32_t priority, FilteredLogger::Severity severity,
             FilteredLogger::LogContext) override {
        LoggedLine line{std::string(message), severity, priority, true};
        std::lock_guard lock(Mutex());
        Lines().push_back(std::move(line));
    }
    void Log(std::string_view message, std::uint32_t priority, FilteredLogger::Severity severity) override {
        LoggedLine line{std::string(message), severity, priority, false};
        std::lock_guard lock(Mutex());
        Lines().push_back(std::move(line));
    }
};

// A configuration whose every member the test sets.
class TestOutputConfig : public FilteredLogger::ILoggerOutputConfig {
public:
    FilteredLogger::Severity typeFilter = FilteredLogger::DefaultSeverityFilter;
    bool hasCategories = false;
    std::vector<FilteredLogger::CategoryConfig> categories;
    bool disableBuiltInOutput = false;
    FilteredLogger::LoggerOutputType outputType = FilteredLogger::LoggerOutputType::Of<RecordingOutput>();

    const std::vector<FilteredLogger::CategoryConfig>* Categories() override {
        return hasCategories ? &categories : nullptr;
    }
    FilteredLogger::Severity TypeFilter() const override { return typeFilter; }
    FilteredLogger::LoggerOutputType OutputProviderType() const override { return outputType; }
    bool DisableBuiltInOutput() const override { return disableBuiltInOutput; }
};

// Records the lines of the process-wide logger while it lives: by default its warnings and errors.
class LogCapture {
public:
    explicit LogCapture(FilteredLogger::Severity severities = FilteredLogger::Severity::Warning |
                                                              FilteredLogger::Severity::Error) {
        RecordingOutput::Clear();
        _config.typeFilter = severities;
        Log::AddConfig(&_config);
    }
    ~LogCapture() { Log::RemoveConfig(&_config); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // A copy of the lines so far.
    std::vector<LoggedLine> Lines() const { return RecordingOutput::Snapshot(); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const LoggedLine& line : Lines())
            texts.push_back(line.text);
        return texts;
    }
    bool Contains(const std::string& text) const {
        const std::vector<LoggedLine> lines = Lines();
        return std::any_of(lines.begin(), lines.end(), [&](const LoggedLine& l) { return l.text == text; });
    }

private:
    TestOutputConfig _config;
};

} // namespace Vantrel::Testing
