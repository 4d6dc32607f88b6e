/*
 * Times stretches of code with one stopwatch per key, all held in a single shared map without a
 * lock. StartExecution creates or restarts the entry, EndExecution stops it and reports the time,
 * and the TryGet methods read it at any moment after the start. Entries are not removed, so a
 * key's last time stays readable until it is started again.
 */
#include "framework/kernel/diagnostics/Performance.h"

#include "engine/core/Debug.h"
#include "engine/core/StringFormat.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Diagnostics {

std::map<std::string, Engine::Stopwatch, std::less<>>& Performance::RegisteredExecutions() {
    // Built on the first call, so timing also works during static initialization.
    static std::map<std::string, Engine::Stopwatch, std::less<>> executions;
    return executions;
}

void Performance::StartExecution(std::string_view key) {
    auto& executions = RegisteredExecutions();
    // The map's transparent comparison finds the key without building a string; one is made only
    // for a new entry.
    if (auto found = executions.find(key); found != executions.end()) {
        found->second.Restart();
        return;
    }
    executions.emplace(std::string(key), Engine::Stopwatch::StartNew());
}

void Performance::EndExecution(std::string_view key) {
    auto& executions = RegisteredExecutions();
    const auto found = executions.find(key);
    if (found == executions.end()) {
        if (Log::IsCreated())
            Log::InfoFormat("{0} The key \"{1}\" not being currently measured. ignoring", Preamble, key);
        return;
    }
    Engine::Stopwatch& stopwatch = found->second;
    // Stopped before reading, so that milliseconds and ticks describe the same span and the
    // logging is not measured.
    stopwatch.Stop();
    const std::int64_t milliseconds = stopwatch.ElapsedMilliseconds();
    const std::int64_t ticks = stopwatch.ElapsedTicks();
    if (Log::IsCreated()) {
        Log::InfoFormat("{0} Execution of \"{1}\" took {2} ms ({3} ticks)", Preamble, key, milliseconds,
                        ticks);
    } else {
        // Without a logger the result still goes out through the engine's debug log.
        Engine::Debug::Log(Engine::Format("{0} Execution of \"{1}\" took {2} ms ({3} ticks)", Preamble, key,
                                          milliseconds, ticks));
    }
}

bool Performance::TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks) {
    auto& executions = RegisteredExecutions();
    if (const auto found = executions.find(key); found != executions.end()) {
        ticks = found->second.ElapsedTicks();
        return true;
    }
    Log::InfoFormat("{0} The key \"{1}\" has not been measured", Preamble, key);
    ticks = 0;
    return false;
}

bool Performance::TryGetExecutionTimeSeconds(std::string_view key, float& seconds) {
    std::int64_t ticks = 0;
    const bool found = TryGetExecutionTimeTicks(key, ticks);
    // Frequency is ticks per second: a count of half the frequency gives 0.5.
    seconds = found ? static_cast<float>(ticks) / static_cast<float>(Engine::Stopwatch::Frequency) : 0.0f;
    return found;
}

void Performance::BeginProfilerSample(std::string_view) {}

void Performance::EndProfilerSample() {}

} // namespace Vantrel::Diagnostics
