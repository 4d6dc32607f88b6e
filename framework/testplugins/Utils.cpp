/*
 * Keeps a process-wide list of delayed steps and runs them through the engine host. Scheduling
 * adds a step to the list and hands its wrapper to the host; when the wrapper fires, Run executes
 * the action and takes the step off the list. Cancelling empties the list and withdraws the
 * wrappers. The state has no lock, so the calls belong on one thread.
 */
#include "framework/testplugins/Utils.h"

#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <random>
#include <vector>

namespace Vantrel::TestPlugins::Utilities {
namespace {

// One scheduled step: its own delegate, so the engine host never merges two steps.
struct PendingAction {
    std::uint64_t sequence = 0;
    std::string name;
    std::function<void()> action;
    // Kept with the step because cancelling needs the same callback that was given to the host.
    IEngineHostService::Callback wrapper;

    // Built by appending: GCC 12 warns falsely (-Wrestrict) on a short literal plus a string at -O3.
    std::string ToString() const {
        // Step 3 named "login" reads "#3 login"; the number tells apart steps that share a name or
        // have none.
        std::string text = "#";
        text += std::to_string(sequence);
        text += ' ';
        text += name;
        return text;
    }
};

struct State {
    std::vector<std::shared_ptr<PendingAction>> actions;
    std::uint64_t nextSequence = 1;
    std::mt19937 random{std::random_device{}()};
};

State& GetState() {
    // Built at the first call, so it is ready even for code that runs during static
    // initialization.
    static State state;
    return state;
}

void Run(const std::shared_ptr<PendingAction>& pending) {
    // Keep the step alive while it runs: removing it from the list may drop the last reference.
    const std::shared_ptr<PendingAction> keep = pending;
    // The action runs while its step is still listed, so PendingCount() read from inside it
    // includes the step itself.
    if (keep->action) keep->action();
    auto& actions = GetState().actions;
    // Searched for after the action, which may have scheduled further steps or cancelled them all;
    // in the latter case the step is no longer found.
    const auto found = std::find(actions.begin(), actions.end(), keep);
    if (found != actions.end()) actions.erase(found);
}

} // namespace

float Utils::DrawDelay(float delayLowerLimit, float delayUpperLimit) {
    // A float holds every integer up to 2^24 exactly, so the fraction reaches both 0 and 1. With
    // limits 0.5 and 1.5, a draw of 2^23 gives fraction 0.5 and a delay of 1.0.
    constexpr std::uint32_t steps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> draw(0, steps);
    const float fraction = static_cast<float>(draw(GetState().random)) / static_cast<float>(steps);
    return delayLowerLimit + (delayUpperLimit - delayLowerLimit) * fraction;
}

void Utils::InvokeAfterRealtimeRandom(std::function<void()> action, float delayLowerLimit, float delayUpperLimit,
                                      std::string_view name) {
    State& state = GetState();
    auto pending = std::make_shared<PendingAction>();
    pending->sequence = state.nextSequence++;
    pending->name = std::string(name);
    pending->action = std::move(action);
    // The step owns its wrapper, so a strong pointer captured there would form a cycle and the
    // step would never be freed. With a weak one, a wrapper that fires after its step is gone does
    // nothing.
    std::weak_ptr<PendingAction> weak = pending;
    pending->wrapper = IEngineHostService::Callback([weak] {
        if (auto step = weak.lock()) Run(step);
    });
    IEngineHostService* host = CoreSeam::EngineHost();
    if (!host) {
        Log::Warning("[TestPlugins] No engine host: the delayed step " + pending->ToString() + " is dropped.");
        return;
    }
    // Listed before the host gets the wrapper, since the list is what keeps the step alive after
    // this call.
    state.actions.push_back(pending);
    host->InvokeAfterRealtime(pending->wrapper, DrawDelay(delayLowerLimit, delayUpperLimit));
}

void Utils::CancelAllPendingActions() {
    IEngineHostService* host = CoreSeam::EngineHost();
    if (!host) return;
    State& state = GetState();
    // Moved to a local first, so the loop walks a list that nothing else can change and the
    // wrappers stay alive until they are cancelled.
    const auto actions = std::move(state.actions);
    state.actions.clear();
    for (const auto& pending : actions) {
        Log::Error("CANCELING " + pending->ToString());
        host->CancelInvokeAfter(pending->wrapper);
    }
}

std::string Utils::FloatText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the end comes from the returned pointer.
    return std::string(buffer, result.ptr);
}

std::size_t Utils::PendingCount() { return GetState().actions.size(); }

void Utils::SetRandomSeed(std::uint32_t seed) { GetState().random.seed(seed); }

} // namespace Vantrel::TestPlugins::Utilities
