#include "game/vehicles/CarEngine.h"

#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

std::vector<float> CarEngine::CalculateSpeedLimits(float maxSpeed, int gears) {
    std::vector<float> limits;
    for (int k = 1; k <= gears; ++k)
        limits.push_back(maxSpeed / static_cast<float>(gears) * static_cast<float>(k));
    return limits;
}

int CarEngine::CalculateCurrentGear() const {
    const float speed = _car ? _car->CurrentSpeed() : 0.0f;
    const int n = static_cast<int>(_speedLimits.size());
    int g = 0;
    for (float limit : _speedLimits)
        if (limit < speed) ++g;
    g = std::max(g, 1);
    if (g >= _gear) return std::min(g, n - 1);
    const float upper = _gear >= 1 ? _speedLimits[static_cast<size_t>(_gear - 1)] : 0.0f;
    const float lower = _gear >= 2 ? _speedLimits[static_cast<size_t>(_gear - 2)] : 0.0f;
    return speed < upper - 0.25f * (upper - lower) ? g : _gear;
}

void CarEngine::StartEngine() {
    _gear = 0;
    _prevGear = 0;
    _gearChanging = false;
    if (!_car) _car = GetComponent<PlayerCar>();
    _speedLimits = _car ? CalculateSpeedLimits(_car->StraightTopSpeed(), _car->Gears()) : std::vector<float>{};
}

void CarEngine::Awake() {
    _car = GetComponent<PlayerCar>();
    GameManager::OnCountdownStarted.Add(Engine::Delegate<void()>(this, &CarEngine::OnCountdownStarted));
    GameManager::OnGameStart.Add(Engine::Delegate<void()>(this, &CarEngine::OnGameStart));
    GameManager::OnGameOver.Add(Engine::Delegate<void()>(this, &CarEngine::OnGameOver));
}

void CarEngine::OnDestroy() {
    GameManager::OnCountdownStarted.Remove(Engine::Delegate<void()>(this, &CarEngine::OnCountdownStarted));
    GameManager::OnGameStart.Remove(Engine::Delegate<void()>(this, &CarEngine::OnGameStart));
    GameManager::OnGameOver.Remove(Engine::Delegate<void()>(this, &CarEngine::OnGameOver));
}

void CarEngine::Update() {
    if (!_driving || !_car || _speedLimits.size() < 2) return;
    if (_car->AllGrounded()) _gear = CalculateCurrentGear();
    const float now = Engine::Time::time();
    if (_gear == _prevGear) {
        _gearChanging = now - _gearChangeTime < shiftDuration;
    } else {
        _gearChanging = true;
        _gearChangeTime = now;
    }
    _prevGear = _gear;
}

ENGINE_REFLECT_BASES(CarEngine, "Game.CarEngine", BASES(Engine::Component), FIELD(shiftDuration));

} // namespace Game
