#pragma once
// What the cars and the track elements ask of the race's presentation above them: the camera, the
// on-screen controls, the HUD and the countdown. Each part fills its hooks when the program starts; an
// empty hook does nothing (the race runs on without that part).
#include "game/core/Hook.h"
#include "game/vehicles/BuffSystem.h"

#include <memory>
#include <vector>

namespace Engine {
class Camera;
class PostProcessProfile;
class Transform;
} // namespace Engine

namespace Game {

struct RaceView {
    // The race camera's transform (null without a camera); dims it; puts it under water or back.
    static inline constinit Hook<const Engine::Transform*()> CameraTransform;
    // The rendered gameplay camera (null without one).
    static inline constinit Hook<Engine::Camera*()> GameCamera;
    static inline constinit Hook<void()> DimCamera;
    static inline constinit Hook<void(bool)> SetUnderwater;
    // The race camera's image effects: the given profile, or the camera's own when null.
    static inline constinit Hook<void(std::shared_ptr<Engine::PostProcessProfile>)> SetPostProcess;

    // The on-screen controls: the buff picker's offers, the start (nitro launch) button, the touches
    // held, the drift direction locked by a touch (-1, 0 or 1), whether the autopilot is on.
    static inline constinit Hook<void(std::vector<Buff>)> ShowBuffs;
    static inline constinit Hook<void()> ShowStartButton;
    static inline constinit Hook<void()> HideStartButton;
    static inline constinit Hook<void()> ClearTouches;
    static inline constinit Hook<int()> LockedDriftDir;
    static inline constinit Hook<bool()> AutopilotOn;
    // The nitro key: does what a press of the on-screen nitro does now (the nitro button, or the touch
    // area a tutorial lesson lays over it).
    static inline constinit Hook<void()> PressNitro;

    // The HUD: the seconds a buff gained; a race-view object leaves the gameplay canvas.
    static inline constinit Hook<void(int)> ShowOffsetSeconds;
    static inline constinit Hook<void(Engine::Transform*)> LeaveGameplayCanvas;

    // Seconds until the countdown's last step; the step shown (counting down to 0, the start).
    static inline constinit Hook<float()> CountdownRestDuration;
    static inline constinit Hook<int()> CountdownProgress;
};

} // namespace Game
