#pragma once
// The player car's engine: turns the car's speed into a gear, with a short gap while the gear changes,
// in which the car does not accelerate. Its revs and sound come later.
#include "engine/core/Component.h"

#include <vector>

namespace Game {

class PlayerCar;

class CarEngine final : public Engine::Component {
public:
    // Seconds for which GearChanging stays set after a change.
    float shiftDuration = 0.1f;

    int Gear() const { return _gear; }
    bool GearChanging() const { return _gearChanging; }
    // The top speed of each gear: maxSpeed / gears × k for k = 1 .. gears.
    static std::vector<float> CalculateSpeedLimits(float maxSpeed, int gears);
    // The gear for the car's speed: up as soon as the speed passes the gear's limit, down only a
    // quarter of a band below the current band.
    int CalculateCurrentGear() const;
    // Gear 0 with the limits for the car's straight top speed and gear count.
    void StartEngine();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    PlayerCar* _car = nullptr;
    std::vector<float> _speedLimits;
    int _gear = 0;
    int _prevGear = 0;
    bool _gearChanging = false;
    bool _driving = false;
    float _gearChangeTime = 0.0f;
    void OnCountdownStarted() { StartEngine(); }
    void OnGameStart() { _driving = true; }
    void OnGameOver() { _driving = false; }
};

} // namespace Game
