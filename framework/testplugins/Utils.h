#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::TestPlugins::Utilities {

// The mocks' delayed answers: each step runs once on the main thread after a random span of real
// time, through the engine host, and the service's deinitialization cancels every step not run yet.
class Utils {
public:
    // Schedules `action` after a delay drawn uniformly from [lower, upper] seconds, both ends included.
    // `name` names the step in the cancel log line.
    static void InvokeAfterRealtimeRandom(std::function<void()> action, float delayLowerLimit, float delayUpperLimit,
                                          std::string_view name = {});
    // Logs "CANCELING " with each pending step and cancels it; nothing without an engine host.
    static void CancelAllPendingActions();
    // Steps scheduled and not run yet.
    static std::size_t PendingCount();
    // Reseeds the delays' random source (tests and tools).
    static void SetRandomSeed(std::uint32_t seed);
    // A delay in [lower, upper], both ends reachable.
    static float DrawDelay(float delayLowerLimit, float delayUpperLimit);
    // The shortest decimal text that reads back as the same float ("2.5", "0.1").
    static std::string FloatText(float value);
};

// Held by a mock: its delayed steps check it, so a step that outlives the mock does nothing.
class LifeToken {
public:
    std::weak_ptr<void> Weak() const { return _token; }
    // `action` run only while the owner lives.
    template <class F> std::function<void()> Guard(F action) const {
        return [alive = Weak(), action = std::move(action)]() mutable {
            if (!alive.expired()) action();
        };
    }

private:
    std::shared_ptr<int> _token = std::make_shared<int>(0);
};

} // namespace Vantrel::TestPlugins::Utilities
