#pragma once
// Test support: a world stepped frame by frame whose one component runs the routines the kernel
// starts on the engine host.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Testing {

class RoutineHost {
public:
    static constexpr double kFrame = 1.0 / 16.0;

    RoutineHost() {
        _host = Engine::GameObject::Create("Engine Host")->AddComponent<HostComponent>();
        CoreSeam::SetRoutineHost(
            [this](Engine::Routine routine) { return _host->StartRoutine(std::move(routine)); },
            [this](const Engine::Routine& routine) { _host->StopRoutine(routine); });
    }
    ~RoutineHost() { CoreSeam::SetRoutineHost(nullptr, nullptr); }
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;

    void Step(int frames = 1) { _world.StepFrames(frames, kFrame); }

private:
    class HostComponent final : public Engine::Component {};

    Engine::World _world;
    HostComponent* _host = nullptr;
};

} // namespace Vantrel::Testing
