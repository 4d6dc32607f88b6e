#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

// The player's car, as the race flow and the race clock see it until the car itself is built: it is
// found in the scene, takes the selected car body, is reset to its last checkpoint, gains health, and
// tells whether it is in the air and how far it has driven.
class PlayerCar final : public Engine::Component {
public:
    // In the air (the race clock runs at the bullet-time rate then).
    bool jumping = false;
    // Metres driven since the race started.
    float drivenDistance = 0.0f;
    float hp = 100.0f;
    float maxHp = 100.0f;

    // The scene's player car, looked up on first use and cached; null when the scene has none.
    static PlayerCar* Instance();

    // Puts the body of the currently selected car on the car.
    void SetCurrentBody();
    // Only in Gameplay: back to the last checkpoint; counted for the tests of the race flow.
    void ResetFromLastCheckpoint();
    // Nothing for hp at or below 0; otherwise health = min(health + hp, maximum).
    void AddHp(float value);

    // The race clock's last race time in seconds.
    float RaceTime() const;
    // Crashes in the current race.
    int CrashesCount() const { return _crashesCount; }
    float CurrentHp() const { return hp; }
    void SetCrashesCount(int count) { _crashesCount = count; }

    int BodiesSet() const { return _bodiesSet; }
    int Resets() const { return _resets; }

protected:
    void OnDestroy() override;

private:
    int _bodiesSet = 0;
    int _resets = 0;
    int _crashesCount = 0;
};

} // namespace Game
