#include "framework/kernel/services/CoreSeam.h"

#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/enginehost/IEngineHostService.h"

#include <unordered_map>
#include <utility>

namespace Vantrel {

namespace {

struct SeamState {
    CoreSeam::ConfigSource configSource;
    std::unordered_map<std::type_index, void*> services;
    CoreSeam::RoutineStarter startRoutine;
    std::function<void(const ::Engine::Routine&)> stopRoutine;
    bool linkedToCore = true;
};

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

void CoreSeam::ClearServices() {
    State().services.clear();
}

void* CoreSeam::FindService(const std::type_info& contract) {
    auto found = State().services.find(std::type_index(contract));
    return found == State().services.end() ? nullptr : found->second;
}

void CoreSeam::StoreService(const std::type_info& contract, void* service) {
    if (service == nullptr) {
        State().services.erase(std::type_index(contract));
    } else {
        State().services[std::type_index(contract)] = service;
    }
}

::Engine::Routine CoreSeam::StartRoutine(::Engine::Routine routine) {
    if (State().startRoutine) return State().startRoutine(std::move(routine));
    if (!IsLinkedToCore()) return {};
    IEngineHostService* host = Core::EngineHost();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : ::Engine::Routine();
}

void CoreSeam::StopRoutine(const ::Engine::Routine& routine) {
    if (!routine.IsValid()) return;
    if (State().stopRoutine) {
        State().stopRoutine(routine);
        return;
    }
    if (!IsLinkedToCore()) return;
    if (IEngineHostService* host = Core::EngineHost()) host->StopRoutine(routine);
}

void CoreSeam::SetRoutineHost(RoutineStarter start, std::function<void(const ::Engine::Routine&)> stop) {
    State().startRoutine = std::move(start);
    State().stopRoutine = std::move(stop);
}

bool CoreSeam::IsDeinitializing() {
    return IsLinkedToCore() && Core::IsDeinitializing();
}

bool CoreSeam::IsLinkedToCore() {
    return State().linkedToCore;
}

void CoreSeam::SetLinkedToCore(bool linked) {
    State().linkedToCore = linked;
}

} // namespace Vantrel
