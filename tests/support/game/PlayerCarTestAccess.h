/*
 * Sets up a PlayerCar for a test by writing its members, runs one of its internal steps, and reads
 * the result back. A typical test sets the flags, angles and times a step depends on, calls a
 * forwarder such as UpdateSlipState, UpdateJump or Contact, and then checks the car. The setters
 * overwrite just the members they name, so state from an earlier call stays until something
 * replaces it. Start times are measured on the engine's game clock, which makes the moment of the
 * call matter.
 */
#pragma once
// Sets the player car's state directly, for tests of what reads it (the race clock, race events,
// checkpoints, revives) without driving the car there.
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/vehicles/PlayerCar.h"

namespace Game {

struct PlayerCarTestAccess {
    static void SetJumping(PlayerCar& car, bool value) { car._jumping = value; }
    static void SetDrivenDistance(PlayerCar& car, float value) { car._drivenDistance = value; }
    static void SetHp(PlayerCar& car, float hp, int maxHp) {
        car._currentHp = hp;
        car._maxHp = maxHp;
    }
    // Leaving out `speedy` clears _speedyDrift, even when an earlier call had set it.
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
    static void SetInAir(PlayerCar& car, bool value) { car._inAir = value; }
    // A slide (in effect at once) at `angle` degrees to side `sign`, or none.
    static void SetSliding(PlayerCar& car, bool value, float angle = 0.0f, int sign = 1) {
        car._sliding = value;
        car._slipAngle = angle;
        car._slipSign = sign;
    }
    // Writes _physicPerf along with _perfParams, so a step run right after this already works with
    // the straight values.
    static void SetPerf(PlayerCar& car, const PerfParams& perf) {
        car._perfParams = perf;
        car._physicPerf = perf.straight;
    }
    static void Step(PlayerCar& car) { car.PhysicsStep(); }
    static void UpdateSpeed(PlayerCar& car) { car.UpdateSpeed(); }
    static void ClassifyGround(PlayerCar& car) { car.ClassifyGround(); }
    // Any axis other than zero also pulls the handbrake: 0.5 gives _inputAxis 0.5 and _handbrake
    // true, and 0 releases it. To steer without the handbrake, call SetHandbrake afterwards.
    static void SetSteering(PlayerCar& car, float axis) {
        car._inputAxis = axis;
        car._handbrake = axis != 0.0f;
    }
    static void SetCurrentTorque(PlayerCar& car, const Engine::Vector3& torque) { car._currentTorque = torque; }
    // A drift that has run long enough to be effective, at a slip angle (sign: its side) and a speed.
    static void SetEffectiveDrift(PlayerCar& car, float signedSlip, float speed) {
        car._drifting = true;
        // With a game clock that starts at zero, this makes the drift at least 1000 seconds old
        // whenever the test runs; at time 2 its age is 1002.
        car._driftStartTime = -1000.0f;
        // The signed angle is split into size and side: -20 gives _slipAngle 20, _slipSign -1 and
        // _signedSlipAngle -20. Zero counts as side 1.
        car._slipAngle = signedSlip < 0.0f ? -signedSlip : signedSlip;
        car._slipSign = signedSlip < 0.0f ? -1 : 1;
        car._signedSlipAngle = signedSlip;
        car._currentSpeed = speed;
    }
    static void UpdateWheels(PlayerCar& car) { car.UpdateWheels(); }

    // ---- drift and slide ----
    static void SetVelocityDir(PlayerCar& car, const Engine::Vector3& dir) { car._velocityDir = dir; }
    // The two flags together describe a change: (true, false) is a handbrake just pulled, (true,
    // true) one that is being held.
    static void SetHandbrake(PlayerCar& car, bool now, bool before) {
        car._handbrake = now;
        car._wasHandbrake = before;
    }
    // Drift and slide start `ago` seconds of game time before now.
    static void SetDriftStartedAgo(PlayerCar& car, float ago) { car._driftStartTime = Engine::Time::time() - ago; }
    static void SetSlideStartedAgo(PlayerCar& car, float ago) { car._slideStartTime = Engine::Time::time() - ago; }
    // Leaves _signedSlipAngle as it was, whereas SetEffectiveDrift sets all three slip members.
    static void SetSlip(PlayerCar& car, float angle, int sign) {
        car._slipAngle = angle;
        car._slipSign = sign;
    }
    static void SetOffRoadFactor(PlayerCar& car, float factor) { car._offRoadFactor = factor; }
    static void SetNitroCountering(PlayerCar& car, bool value) { car._nitroCountering = value; }
    static void UpdateSlipState(PlayerCar& car, int wheels, float slipAngle, int slipSign) {
        car.UpdateSlipState(wheels, slipAngle, slipSign);
    }
    static float DriftTorque(const PlayerCar& car) { return car.GetDriftTorque(); }
    static float SlideTorque(const PlayerCar& car) { return car.GetSlideTorque(); }
    static void UpdateSignedSlipAngle(PlayerCar& car, float signedSlip) { car.UpdateSignedSlipAngle(signedSlip); }

    // ---- jumps and stunts ----
    static void SetJumpState(PlayerCar& car, bool jumping, bool inAir) {
        car._jumping = jumping;
        car._inAir = inAir;
    }
    // Seconds in the air so far, of them turning a stunt, and the jump's estimated length.
    static void SetJumpTimes(PlayerCar& car, float jumping, float stunt, float estimated) {
        car._jumpingDuration = jumping;
        car._stuntDuration = stunt;
        car._estimatedJumpTime = estimated;
    }
    static void PushAngularVelocity(PlayerCar& car, const Engine::Vector3& rate) { car._angularVelocities.Push(rate); }
    static void SetupStunt(PlayerCar& car, float slipAngle, float vy) { car.SetupStunt(slipAngle, vy); }
    static void SetStunt(PlayerCar& car, PlayerCar::StuntAxis axis, float start, float desired) {
        car._stuntAxis = axis;
        // Start and current angle are made equal, so the stunt begins with nothing turned yet:
        // from 0 to a desired 360, the full 360 is still ahead.
        car._stuntStartAngle = car._stuntAngle = start;
        car._desiredStuntAngle = desired;
        car._stuntsCount = 0;
    }
    // One physics step's jump part in the air, no wheel down.
    static void AirStep(PlayerCar& car, const Engine::Vector3& velocity) {
        // Zero wheels, in the air, not partly down and no slip are the arguments of a car clear of
        // the ground.
        car.UpdateJump(0, true, false, 0.0f, velocity);
        car.UpdateStuntAngle(true);
        // Set after the two updates, so the next AirStep finds the car airborne whatever they left
        // behind. The first AirStep sees the flags as the test left them; use SetJumpState to
        // begin in mid-jump.
        car._jumping = car._inAir = true;
    }
    static void UpdateJump(PlayerCar& car, int wheels, bool inAir, bool partlyDown, float slipAngle,
                           const Engine::Vector3& velocity) {
        car.UpdateJump(wheels, inAir, partlyDown, slipAngle, velocity);
    }
    static void Land(PlayerCar& car, const Engine::Vector3& landingVelocity) {
        // LandingFeedback gets neither the air state nor the velocity as an argument, so both have
        // to be in the car before the call.
        car._inAir = true;
        car._landingVelocity = landingVelocity;
        car.LandingFeedback(false);
    }

    // ---- contacts ----
    static void Contact(PlayerCar& car, const Engine::Collision& collision, bool begins) {
        car.HandleContact(collision, begins);
    }
    static void ContactEnds(PlayerCar& car, const Engine::Collision& collision) { car.OnCollisionExit(collision); }
    static int GroundContacts(const PlayerCar& car) { return car._groundContacts; }
    static int CollisionContacts(const PlayerCar& car) { return car._collisionContacts; }
};

} // namespace Game
