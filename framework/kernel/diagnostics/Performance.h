#pragma once

#include "engine/core/Stopwatch.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Vantrel::Diagnostics {

// Named stopwatches for timing stretches of code by hand; the results go to the log. Main thread.
class Performance {
public:
    static constexpr std::string_view Preamble = "Performance:";

    // The stopwatch of each key; a stopped one keeps its measured time.
    static std::map<std::string, Engine::Stopwatch, std::less<>>& RegisteredExecutions();

    // Starts measuring under the key, from zero again when the key was measured before.
    static void StartExecution(std::string_view key);
    // Stops the key's stopwatch and logs the time it measured.
    static void EndExecution(std::string_view key);
    // The key's measured time, running or stopped; false (and 0) for a key never started.
    static bool TryGetExecutionTimeTicks(std::string_view key, std::int64_t& ticks);
    static bool TryGetExecutionTimeSeconds(std::string_view key, float& seconds);

    // Profiler markers: no profiler is attached, so these do nothing.
    static void BeginProfilerSample(std::string_view sampleName);
    static void EndProfilerSample();
};

} // namespace Vantrel::Diagnostics
