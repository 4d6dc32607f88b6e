#include "game/debug/FPSCounter.h"

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/core/GameState.h"

#include <algorithm>

namespace Game {

ENGINE_REFLECT_BASES(FPSCounter, "Game.FPSCounter", BASES(Engine::Component));

namespace {
Engine::Ref<FPSCounter> s_instance;
}

FPSCounter* FPSCounter::Instance() {
    if (!s_instance && Engine::World::HasCurrent()) s_instance = Engine::FindObjectOfType<FPSCounter>();
    return s_instance.get();
}

int FPSCounter::MinFps() const {
    return _count == 0 ? 0 : Engine::Mathf::RoundToInt(_min);
}

int FPSCounter::AvgFps() const {
    return _count == 0 ? 0 : static_cast<int>(Engine::Mathf::RoundHalfToEven(_sum / _count));
}

void FPSCounter::ResetStatistics() {
    _min = 0;
    _sum = 0;
    _count = 0;
}

void FPSCounter::AddSample(float fps) {
    _min = _count == 0 ? fps : std::min(_min, fps);
    _sum += fps;
    ++_count;
}

void FPSCounter::Awake() {
    GameManager::OnCountdownStart.Add(Engine::Delegate<void()>(this, &FPSCounter::ResetStatistics));
}

void FPSCounter::OnDestroy() {
    GameManager::OnCountdownStart.Remove(Engine::Delegate<void()>(this, &FPSCounter::ResetStatistics));
}

void FPSCounter::Update() {
    if (GameManager::CurrentState() != GameState::Gameplay) return;
    const float delta = Engine::Time::unscaledDeltaTime();
    if (delta > 0) AddSample(1.0f / delta);
}

} // namespace Game
