/*
 * Keeps the replaceable sources behind CoreSeam in one process-wide state and chooses on each
 * call: a source set here wins, otherwise the call falls through to its default. Services are
 * stored as untyped pointers keyed by contract type. The engine host is looked up as one of them,
 * so the events and, without a routine host, the routine calls follow whatever GetService finds at
 * that moment. Only the service map is locked.
 */
#include "framework/kernel/services/CoreSeam.h"

#include "engine/core/Time.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/utility/ThreadUtility.h"

#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <utility>

namespace Vantrel {

namespace {

struct SeamState {
    CoreSeam::ConfigSource configSource;
    // Looked up from any thread (an SDK raises some events on its own threads), set on the main one.
    std::shared_mutex servicesMutex;
    // Holds no ownership: whoever sets a service keeps it alive until it is removed or replaced.
    // Each pointer was a T* of its key's type before it became void*, which is what makes the cast
    // back in GetService valid.
    std::unordered_map<std::type_index, void*> services;
    CoreSeam::RoutineStarter startRoutine;
    std::function<void(const ::Engine::Routine&)> stopRoutine;
    std::function<bool()> deinitializing;
    std::function<double()> wallClock;
    bool linkedToCore = true;
};

// The state is built on first use, so a call made during another source file's static
// initialization finds it ready.
SeamState& State() {
    static SeamState state;
    return state;
}

} // namespace

std::shared_ptr<Config::Config> CoreSeam::Config() {
    if (State().configSource) return State().configSource();
    return Config::ConfigTools::LoadConfig();
}

void CoreSeam::SetConfigSource(ConfigSource source) {
    State().configSource = std::move(source);
}

Config::Config& CoreSeam::GetConfig() {
    // Holds the document handed out last, so the reference stays valid whatever the source keeps.
    static std::shared_ptr<Config::Config> handedOut;
    // The source is asked on every call, so a new one takes effect at once. Replacing the held
    // pointer can release the previous document, so fetch the reference again after a change of
    // source.
    handedOut = Config();
    if (handedOut) return *handedOut;
    static Config::Config empty;
    return empty;
}

void CoreSeam::SetConfig(std::shared_ptr<Config::Config> config) {
    // Null needs its own branch: a lambda holding null would still count as a set source, and
    // Config() would return null instead of loading the default.
    if (!config) {
        SetConfigSource(nullptr);
        return;
    }
    SetConfigSource([config = std::move(config)] { return config; });
}

IEngineHostService* CoreSeam::EngineHost() {
    return GetService<IEngineHostService>();
}

void CoreSeam::SetEngineHost(IEngineHostService* host) {
    SetService<IEngineHostService>(host);
}

::Engine::Event<>& CoreSeam::Update() {
    // Handlers added while there is no host stay on this event; they are not moved to a host that
    // appears later.
    static ::Engine::Event<> detached;
    IEngineHostService* host = EngineHost();
    return host ? host->Update() : detached;
}

::Engine::Event<bool>& CoreSeam::ApplicationPause() {
    static ::Engine::Event<bool> detached;
    IEngineHostService* host = EngineHost();
    return host ? host->ApplicationPause() : detached;
}

void CoreSeam::ExecuteOnMainThread(std::function<void()> call) {
    Utility::ThreadUtility::ExecuteOnMainThread(std::move(call));
}

double CoreSeam::RealtimeSinceStartup() {
    return ::Engine::Time::realtimeSinceStartupAsDouble();
}

double CoreSeam::WallClockSeconds() {
    if (State().wallClock) return State().wallClock();
    // The steady clock's starting point is unspecified, so only the difference between two
    // readings means anything.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void CoreSeam::SetWallClockSource(std::function<double()> source) {
    State().wallClock = std::move(source);
}

void CoreSeam::ClearServices() {
    SeamState& state = State();
    std::unique_lock lock(state.servicesMutex);
    state.services.clear();
}

void* CoreSeam::FindService(const std::type_info& contract) {
    SeamState& state = State();
    std::shared_lock lock(state.servicesMutex);
    auto found = state.services.find(std::type_index(contract));
    // The lock covers the lookup only, not the use of the returned service.
    return found == state.services.end() ? nullptr : found->second;
}

void CoreSeam::StoreService(const std::type_info& contract, void* service) {
    SeamState& state = State();
    std::unique_lock lock(state.servicesMutex);
    if (service == nullptr) {
        // Erasing instead of storing null lets GetService fall back to Core's service while
        // linked.
        state.services.erase(std::type_index(contract));
    } else {
        state.services[std::type_index(contract)] = service;
    }
}

::Engine::Routine CoreSeam::StartRoutine(::Engine::Routine routine) {
    if (State().startRoutine) return State().startRoutine(std::move(routine));
    IEngineHostService* host = EngineHost();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : ::Engine::Routine();
}

void CoreSeam::StopRoutine(const ::Engine::Routine& routine) {
    // StartRoutine gives an invalid routine when there is no host, so its result can be passed
    // here unchecked.
    if (!routine.IsValid()) return;
    if (State().stopRoutine) {
        State().stopRoutine(routine);
        return;
    }
    if (IEngineHostService* host = EngineHost()) host->StopRoutine(routine);
}

void CoreSeam::SetRoutineHost(RoutineStarter start, std::function<void(const ::Engine::Routine&)> stop) {
    State().startRoutine = std::move(start);
    State().stopRoutine = std::move(stop);
}

bool CoreSeam::IsDeinitializing() {
    if (State().deinitializing) return State().deinitializing();
    // When unlinked, the answer is false and Core is not asked.
    return IsLinkedToCore() && Core::IsDeinitializing();
}

void CoreSeam::SetDeinitializingSource(std::function<bool()> source) {
    State().deinitializing = std::move(source);
}

bool CoreSeam::IsLinkedToCore() {
    return State().linkedToCore;
}

void CoreSeam::SetLinkedToCore(bool linked) {
    State().linkedToCore = linked;
}

} // namespace Vantrel
