#pragma once
// Sets the player car's state directly, for tests of what reads it (the race clock, race events,
// checkpoints, revives) without driving the car there.
#include "game/vehicles/PlayerCar.h"

namespace Game {

struct PlayerCarTestAccess {
    static void SetJumping(PlayerCar& car, bool value) { car._jumping = value; }
    static void SetDrivenDistance(PlayerCar& car, float value) { car._drivenDistance = value; }
    static void SetHp(PlayerCar& car, float hp, int maxHp) {
        car._currentHp = hp;
        car._maxHp = maxHp;
    }
    static void SetDrifting(PlayerCar& car, bool value, bool speedy = false) {
        car._drifting = value;
        car._speedyDrift = speedy;
    }
    static void SetBoosting(PlayerCar& car, float nitro, float booster) {
        car._nitroFactor = nitro;
        car._boosterFactor = booster;
    }
    static void SetGroundContacts(PlayerCar& car, int ground, int obstacles) {
        car._groundContacts = ground;
        car._collisionContacts = obstacles;
    }
    static void SetAllGrounded(PlayerCar& car, bool value) {
        car._allGrounded = value;
        car._grounded = value;
    }
    static void SetSlipSign(PlayerCar& car, int value) { car._slipSign = value; }
    static void SetPerf(PlayerCar& car, const PerfParams& perf) {
        car._perfParams = perf;
        car._physicPerf = perf.straight;
    }
    static void Step(PlayerCar& car) { car.PhysicsStep(); }
    static void UpdateSpeed(PlayerCar& car) { car.UpdateSpeed(); }
    static void ClassifyGround(PlayerCar& car) { car.ClassifyGround(); }
    static void SetSteering(PlayerCar& car, float axis) {
        car._inputAxis = axis;
        car._handbrake = axis != 0.0f;
    }
    static void SetCurrentTorque(PlayerCar& car, const Engine::Vector3& torque) { car._currentTorque = torque; }
};

} // namespace Game
