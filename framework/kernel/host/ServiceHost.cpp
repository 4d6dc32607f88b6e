#include "framework/kernel/host/ServiceHost.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/kernel/config/Config.h"

namespace Vantrel {
namespace {

::Engine::Event<> gUpdate;
::Engine::Event<bool> gApplicationPause;
bool gDeinitializing = false;

std::shared_ptr<Config::Config>& ConfigSlot() {
    static std::shared_ptr<Config::Config> config = std::make_shared<Config::Config>();
    return config;
}

// Carries the services' routines and forwards the frame and pause callbacks.
class ServiceHostComponent final : public ::Engine::Component {
protected:
    void Update() override { gUpdate.Invoke(); }
    void OnApplicationPause(bool paused) override { gApplicationPause.Invoke(paused); }
};

struct HostObject {
    ::Engine::World* world = nullptr;
    ::Engine::Ref<ServiceHostComponent> component;
};

ServiceHostComponent& Component() {
    static HostObject host;
    ::Engine::World& world = ::Engine::World::Current();
    if (host.world != &world || !host.component) {
        ::Engine::GameObject* object = ::Engine::GameObject::Create("[ServiceHost]");
        ::Engine::Object::DontDestroyOnLoad(object);
        host.component = object->AddComponent<ServiceHostComponent>();
        host.world = &world;
    }
    return *host.component;
}

} // namespace

Config::Config& ServiceHost::GetConfig() {
    return *ConfigSlot();
}

void ServiceHost::SetConfig(std::shared_ptr<Config::Config> config) {
    ConfigSlot() = config ? std::move(config) : std::make_shared<Config::Config>();
}

void ServiceHost::ExecuteOnMainThread(std::function<void()> call) {
    if (!call) return;
    if (::Engine::MainThreadQueue::IsMainThread()) {
        call();
    } else {
        ::Engine::MainThreadQueue::Instance().Post(std::move(call));
    }
}

::Engine::Routine ServiceHost::StartRoutine(::Engine::Routine routine) {
    return Component().StartRoutine(std::move(routine));
}

void ServiceHost::StopRoutine(const ::Engine::Routine& routine) {
    if (!routine.IsValid() || !::Engine::World::HasCurrent()) return;
    Component().StopRoutine(routine);
}

::Engine::Event<>& ServiceHost::Update() {
    Component();
    return gUpdate;
}

::Engine::Event<bool>& ServiceHost::ApplicationPause() {
    Component();
    return gApplicationPause;
}

double ServiceHost::RealtimeSinceStartup() {
    return ::Engine::Time::realtimeSinceStartupAsDouble();
}

bool ServiceHost::IsDeinitializing() {
    return gDeinitializing;
}

void ServiceHost::SetDeinitializing(bool value) {
    gDeinitializing = value;
}

} // namespace Vantrel
