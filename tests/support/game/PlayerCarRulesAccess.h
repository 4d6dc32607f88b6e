/*
 * Lets a test put a PlayerCar into a chosen state by writing its members directly, and then run a
 * single rule step on it, such as CheckResetting or UpdateRewindTarget. The setters run none of
 * the car's own logic, so members that depend on one another have to be set together by the test.
 * The struct keeps no state of its own; what is written lands in the car passed in.
 */
#pragma once
// Sets the player car's state that the race rules read (grounding, contacts, slips, the rewind stack),
// for tests of the nitro, the boosts, the track volumes, the resets and the rewind.
#include "game/vehicles/Body.h"
#include "game/vehicles/PlayerCar.h"

#include <vector>

namespace Game {

struct PlayerCarRulesAccess {
    static void SetGrounded(PlayerCar& car, bool grounded, float changeTime) {
        car._grounded = grounded;
        car._groundedChangeTime = changeTime;
    }
    // Passing false clears _grounded as well. For a car with _grounded true and _allGrounded
    // false, call SetGrounded after this. The time of the last change stays as it was.
    static void SetAllGrounded(PlayerCar& car, bool value) {
        car._allGrounded = value;
        car._grounded = value;
    }
    static void SetInAir(PlayerCar& car, bool value) { car._inAir = value; }
    static void SetSlipping(PlayerCar& car, bool drifting, bool sliding, float slipAngle = 0.0f,
                            bool speedy = false) {
        car._drifting = drifting;
        car._sliding = sliding;
        car._slipAngle = slipAngle;
        car._speedyDrift = speedy;
    }
    static void SetCrashing(PlayerCar& car, bool value) { car._crashing = value; }
    static void SetGroundContacts(PlayerCar& car, int contacts) { car._groundContacts = contacts; }
    // Fills _physicPerf from the straight values too, so that code reading it sees the new figures
    // without an UpdatePhysicPerf call in between.
    static void SetPerf(PlayerCar& car, const PerfParams& perf) {
        car._perfParams = perf;
        car._physicPerf = perf.straight;
    }
    static void SetRewindTargets(PlayerCar& car, std::vector<float> targets) { car._rewindTargets = std::move(targets); }
    static float RewindTarget(const PlayerCar& car) { return car._rewindTarget; }
    static float RewindAnchor(const PlayerCar& car) { return car._rewindAnchor; }
    static void PushDistance(PlayerCar& car, float step) { car._distances.Push(step); }
    static void SetLastProgressIndex(PlayerCar& car, int index) { car._lastProgressIndex = index; }
    static void SetVelocityDir(PlayerCar& car, const Engine::Vector3& dir) { car._velocityDir = dir; }
    static void SetBody(PlayerCar& car, Body* body) { car._currentBody = body; }
    static void CheckResetting(PlayerCar& car) { car.CheckResetting(); }
    static void UpdateRewindTarget(PlayerCar& car) { car.UpdateRewindTarget(); }
    static void DropRecentRewindTarget(PlayerCar& car) { car.DropRecentRewindTarget(); }
    static void UpdatePhysicPerf(PlayerCar& car) { car.UpdatePhysicPerf(); }
};

} // namespace Game
