#pragma once
// The player's car. Until the vehicles are built this is a stand-in: it keeps the race state, the
// health and the reset pose that the race reads and writes, takes the selected car body, is reset to
// its last checkpoint, and tells whether it is in the air and how far it has driven. Its driving
// flags are plain values. In a race it drives itself along the track at `autoDriveSpeed`.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/vehicles/RaceCar.h"

#include <vector>

namespace Engine {
class Rigidbody;
}

namespace Game {

class PlayerCar final : public RaceCar {
public:
    // The scene's player car, looked up on first use and cached; null when the scene has none.
    static PlayerCar* Instance();

    // Raised with the change of hit points.
    static inline Engine::Event<float> OnHpChange;

    // In the air (the race clock runs at the bullet-time rate then).
    bool jumping = false;
    // Metres driven since the race started.
    float drivenDistance = 0.0f;
    float hp = 100.0f;
    float maxHp = 100.0f;
    // The worst position held in this race.
    int maxRacePosition = 0;
    bool drifting = false;
    float nitroFactor = 0.0f;
    float boosterFactor = 0.0f;
    Engine::Vector3 groundNormal = Engine::Vector3::up();
    // The car's body; its velocity is what the race reads.
    Engine::Ref<Engine::Rigidbody> rigid;
    // km/h along the track while the race is in gameplay; 0 leaves the car where it is put.
    float autoDriveSpeed = 0.0f;

    int MaxRacePosition() const { return maxRacePosition; }
    void SetMaxRacePosition(int position) { maxRacePosition = position; }
    bool Drifting() const { return drifting; }
    float BoostingFactor() const { return nitroFactor + boosterFactor; }
    Engine::Vector3 GroundNormal() const { return groundNormal; }
    // The body's velocity (the driving velocity while the car drives itself); zero without a body.
    Engine::Vector3 Velocity() const;

    // Puts the body of the currently selected car on the car.
    void SetCurrentBody();
    // Only in Gameplay: back to the last checkpoint; counted for the tests of the race flow.
    void ResetFromLastCheckpoint();
    // Nothing for hp at or below 0; otherwise health rises to at most its maximum (positive infinity
    // fills it) and OnHpChange reports the gain.
    void AddHp(float value);
    // The reset pose becomes the transform's position, facing its rotation turned 180° about the
    // vertical axis.
    void UpdateResetPoint(const Engine::Transform* point);
    const Engine::Vector3& ResetPosition() const { return _resetPosition; }
    const Engine::Quaternion& ResetRotation() const { return _resetRotation; }

    // The race clock's last race time in seconds.
    float RaceTime() const;
    // Crashes in the current race.
    int CrashesCount() const { return _crashesCount; }
    float CurrentHp() const { return hp; }
    void SetCrashesCount(int count) { _crashesCount = count; }

    // --- What the track elements read and set of the car. ---
    float shield = 0.0f;
    // The straight-line acceleration value of the car's performance; a hit by an obstacle costs
    // damage times this.
    float straightAccel = 1.0f;
    bool crashing = false;
    // Sliding, or drifting for at least the drift start duration.
    bool effectiveSlipping = false;
    // The side of the car's slip: 1 or more, or less than 1.
    int slipSign = 1;
    float brightness = 0.0f;
    bool underWater = false;

    float CurrentShield() const { return shield; }
    float StraightAccel() const { return straightAccel; }
    bool Crashing() const { return crashing; }
    bool EffectiveSlipping() const { return effectiveSlipping; }
    int SlipSign() const { return slipSign; }
    float Brightness() const { return brightness; }
    bool UnderWater() const { return underWater; }
    void SetUnderWater(bool value) { underWater = value; }
    // Nothing for damage of 0 or less; the shield takes it first and the rest comes off the hit
    // points, neither below 0. OnHpChange reports the change of hit points.
    void Damage(float damage);
    // --- End of what the track elements use. ---

    int BodiesSet() const { return _bodiesSet; }
    int Resets() const { return _resets; }
    // The points the car drives through this race (world positions, about 2 m apart).
    const std::vector<Engine::Vector3>& Route() const { return _route; }

    // ---- what the recorder and the replay read and feed -----------------------------------------
    // The handbrake is held.
    bool handbrake = false;
    bool Handbrake() const { return handbrake; }
    // The steering input, -1 (left) to 1 (right), as last fed.
    float steerInput = 0.0f;
    // Steering from the joystick or a replay, clamped to [-1, 1].
    void InputImer(float axisX);
    // The car's current speed in km/h, as last set.
    float speed = 0.0f;
    void SetSpeed(float kmh) { speed = kmh; }
    // Ends nitro and booster at once.
    void StopBoostingImmediately() {
        nitroFactor = 0.0f;
        boosterFactor = 0.0f;
    }
    // Ends drifting and sliding, turns the body's motion to the car's nose and clears the steering.
    void ResetVelocity();
    bool slipping = false;
    bool Slipping() const { return slipping; }
    bool Grounded() const { return !jumping; }
    // Game time of the last change between the ground and the air.
    float groundedChangeTime = 0.0f;
    float TimeSinceGroundedChange() const;
    // The point the race camera looks at; camera moves shift its local position.
    Engine::Ref<Engine::Transform> cameraTarget;
    // Spots on the current body where a fixed camera sits.
    std::vector<Engine::Ref<Engine::Transform>> cameraParents;
    // ---- end of the recorder and replay block ---------------------------------------------------

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Engine::Collider* other) override;

private:
    // Puts the car on the start and lays its route along the loaded track.
    void OnCountdownStart();
    void BuildRoute();

    int _bodiesSet = 0;
    int _resets = 0;
    std::vector<Engine::Vector3> _route;
    float _routeDistance = 0.0f;
    Engine::Vector3 _driveVelocity = Engine::Vector3::zero();
    Engine::Vector3 _resetPosition = Engine::Vector3::zero();
    Engine::Quaternion _resetRotation = Engine::Quaternion::identity();
    int _crashesCount = 0;
};

} // namespace Game
