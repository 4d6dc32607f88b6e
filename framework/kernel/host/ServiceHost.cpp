#include "framework/kernel/host/ServiceHost.h"

#include "engine/core/Time.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/utility/ThreadUtility.h"

namespace Vantrel {
namespace {

std::shared_ptr<Config::Config> gConfig;
// Not owned: a host set here must outlive its use or be replaced with null.
IEngineHostService* gEngineHost = nullptr;
::Engine::Event<> gDetached;
::Engine::Event<bool> gDetachedFlag;

} // namespace

Config::Config& ServiceHost::GetConfig() {
    if (gConfig) return *gConfig;
    if (Config::Config* config = Core::Config()) return *config;
    // One shared, modifiable instance, so changes made through the reference persist.
    static Config::Config empty;
    return empty;
}

void ServiceHost::SetConfig(std::shared_ptr<Config::Config> config) {
    // Null brings back Core's configuration. References to the earlier one dangle if this was its
    // last owner.
    gConfig = std::move(config);
}

IEngineHostService* ServiceHost::EngineHost() {
    return gEngineHost ? gEngineHost : Core::EngineHost();
}

void ServiceHost::SetEngineHost(IEngineHostService* host) {
    gEngineHost = host;
}

void ServiceHost::ExecuteOnMainThread(std::function<void()> call) {
    Utility::ThreadUtility::ExecuteOnMainThread(std::move(call));
}

::Engine::Routine ServiceHost::StartRoutine(::Engine::Routine routine) {
    IEngineHostService* host = EngineHost();
    return host ? host->StartRoutine(std::move(routine)) : ::Engine::Routine();
}

void ServiceHost::StopRoutine(const ::Engine::Routine& routine) {
    if (!routine.IsValid()) return;
    if (IEngineHostService* host = EngineHost()) host->StopRoutine(routine);
}

::Engine::Event<>& ServiceHost::Update() {
    IEngineHostService* host = EngineHost();
    // Callers can subscribe without a null check.
    return host ? host->Update() : gDetached;
}

::Engine::Event<bool>& ServiceHost::ApplicationPause() {
    IEngineHostService* host = EngineHost();
    return host ? host->ApplicationPause() : gDetachedFlag;
}

double ServiceHost::RealtimeSinceStartup() {
    return ::Engine::Time::realtimeSinceStartupAsDouble();
}

} // namespace Vantrel
