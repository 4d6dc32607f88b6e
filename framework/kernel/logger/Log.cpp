/*
 * Creates the single logger on first use and forwards the facade's calls to it. The forwarding
 * methods ask Logger() for the pointer and have their own answer for null, which they get when the
 * call comes from inside the logger's construction. One holder keeps the mutex, the owning pointer
 * and the two atomics that are read without locking.
 */
#include "framework/kernel/logger/Log.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace Vantrel {

namespace {

struct LoggerHolder {
    std::mutex mutex;
    std::unique_ptr<FilteredLogger::Logger> logger;
    std::atomic<FilteredLogger::Logger*> instance{nullptr};
    std::atomic<bool> isConstructing{false};
};

LoggerHolder& Holder() {
    // A function-local static is built on its first use, so logging works even from other static
    // initializers.
    static LoggerHolder holder;
    return holder;
}

// Set on the thread that constructs the logger, so that logging from the construction returns at once.
thread_local bool constructingHere = false;

} // namespace

FilteredLogger::Logger* Log::Logger() {
    LoggerHolder& holder = Holder();
    if (FilteredLogger::Logger* logger = holder.instance.load(std::memory_order_acquire)) return logger;
    // The constructing thread already holds the mutex, and locking it again would be undefined
    // behaviour for std::mutex.
    if (constructingHere) return nullptr;
    std::lock_guard lock(holder.mutex);
    // Another thread may have built the logger while this one waited for the lock; without this
    // second look a second logger would replace the first.
    if (FilteredLogger::Logger* logger = holder.instance.load(std::memory_order_acquire)) return logger;
    constructingHere = true;
    holder.isConstructing = true;
    holder.logger = std::make_unique<FilteredLogger::Logger>();
    // The release store pairs with the acquire loads above: a thread that sees the pointer also
    // sees a fully constructed logger.
    holder.instance.store(holder.logger.get(), std::memory_order_release);
    holder.isConstructing = false;
    constructingHere = false;
    return holder.logger.get();
}

bool Log::IsConstructing() {
    return Holder().isConstructing.load();
}

bool Log::IsCreated() {
    // Also true before the first use, when no logger has been made yet.
    return !Holder().isConstructing.load();
}

void Log::Write(const FilteredLogger::LogMessage& message, std::uint32_t priority,
                FilteredLogger::Severity severity, FilteredLogger::LogContext context, bool withContext) {
    FilteredLogger::Logger* logger = Logger();
    if (logger == nullptr) return;
    // The builder is handed over uncalled, so its text costs nothing unless the logger asks for
    // it.
    if (message.Builder()) {
        if (withContext) {
            logger->Log(*message.Builder(), priority, severity, context, message.Caller());
        } else {
            logger->Log(*message.Builder(), priority, severity, message.Caller());
        }
    } else if (withContext) {
        logger->Log(message.Text(), priority, severity, context, message.Caller());
    } else {
        logger->Log(message.Text(), priority, severity, message.Caller());
    }
}

bool Log::CanDisplayLog(FilteredLogger::Severity severity, std::source_location caller) {
    return CanDisplay(DefaultPriority, severity, caller);
}

bool Log::CanDisplayLog(const FilteredLogger::ILoggerOutputConfig* outputConfig,
                        FilteredLogger::Severity severity, std::source_location caller) {
    return CanDisplay(outputConfig, DefaultPriority, severity, caller);
}

bool Log::CanDisplay(std::uint32_t priority, FilteredLogger::Severity severity,
                     const std::source_location& caller) {
    FilteredLogger::Logger* logger = Logger();
    // With no logger there are no filters to ask, so the message counts as displayable.
    if (logger == nullptr) return true;
    std::vector<std::string> categories;
    return logger->CanDisplayLog(priority, severity, categories, caller);
}

bool Log::CanDisplay(const FilteredLogger::ILoggerOutputConfig* outputConfig, std::uint32_t priority,
                     FilteredLogger::Severity severity, const std::source_location& caller) {
    FilteredLogger::Logger* logger = Logger();
    if (logger == nullptr) return true;
    std::vector<std::string> categories;
    return logger->CanDisplayLog(outputConfig, priority, severity, categories, caller);
}

void Log::AddConfig(FilteredLogger::ILoggerOutputConfig* config) {
    if (FilteredLogger::Logger* logger = Logger()) logger->AddConfig(config);
}

void Log::RemoveConfig(FilteredLogger::ILoggerOutputConfig* config) {
    if (FilteredLogger::Logger* logger = Logger()) logger->RemoveConfig(config);
}

bool Log::AutogenerateCategories() {
    FilteredLogger::Logger* logger = Logger();
    return logger != nullptr && logger->AutogenerateCategories();
}

void Log::SetAutogenerateCategories(bool value) {
    if (FilteredLogger::Logger* logger = Logger()) logger->SetAutogenerateCategories(value);
}

} // namespace Vantrel
