#pragma once

#include "engine/core/Component.h"

namespace Game {

// The player's car. For now only what the analytics read at a race's end.
class PlayerCar final : public Engine::Component {
public:
    // The single player car; null when none is in the scene.
    static PlayerCar* Instance();

    // The race clock's last race time in seconds.
    float RaceTime() const { return _raceTime; }
    // Crashes in the current race.
    int CrashesCount() const { return _crashesCount; }
    float CurrentHp() const { return _currentHp; }

    void SetRaceTime(float seconds) { _raceTime = seconds; }
    void SetCrashesCount(int count) { _crashesCount = count; }
    void SetCurrentHp(float hp) { _currentHp = hp; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _raceTime = 0;
    int _crashesCount = 0;
    float _currentHp = 0;
};

} // namespace Game
