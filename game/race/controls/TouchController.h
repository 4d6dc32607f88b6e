#pragma once
// The race scene's touch and steering-assist component. It tracks the fingers pressing the race screen
// (at most two), tells the controls window where the screen was pressed and released, owns the stored
// autopilot mode and, each frame of a race, runs the autopilot, which steers the player car around what
// lies ahead and, in the full mode, fires the nitro by itself.
//
// On desktop the keyboard drives the same controller: Left/Right or A/D hold that side of the screen
// (a touch of its own finger) and, with the autopilot off, move the on-screen joystick as a finger would
// (easing to half lock, full lock at once with Shift held).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"

#include <limits>
#include <utility>
#include <vector>

namespace Game {

class PlayerCar;

class TouchController final : public Engine::Component {
public:
    enum class Autopilot {
        Off = 0,
        Semi = 1,
        Fully = 2,
    };

    // One tracked finger: where it is now, canvas-local.
    struct Touch {
        Engine::Vector2 position;
    };

    // No finger steers.
    static constexpr int NoFinger = std::numeric_limits<int>::min();
    // The finger id of the keyboard's held side.
    static constexpr int KeyboardFinger = NoFinger + 1;

    // A steering touch went down, at its canvas-local point.
    static inline Engine::Event<Engine::Vector2> OnTouchDown;
    // The last steering touch was released, or the touches were cleared.
    static inline Engine::Event<> OnTouchUp;

    // The scene's touch controller, looked up on first use and cached; null when the scene has none.
    static TouchController* Instance();

    // The stored mode ("Settings" / "AutopilotMode"), Off by default.
    static Autopilot AutopilotMode();
    // Stores and saves the mode.
    static void SetAutopilotMode(Autopilot mode);

    // The fingers being tracked, in the order they went down.
    static const std::vector<std::pair<int, Touch>>& Touches() { return s_touches; }
    static int TouchesCount() { return static_cast<int>(s_touches.size()); }
    // Drift side locked by the handling tutorial: -1, 0 (none) or +1; cleared at each countdown start.
    static int LockedDriftDir() { return s_lockedDriftDir; }
    static void SetLockedDriftDir(int dir) { s_lockedDriftDir = dir; }

    // From the touch areas; positions are canvas-local (x < 0 is the left half of the screen).
    // `swipeOnly` areas track the finger but do not steer.
    void TouchDown(int fingerId, const Engine::Vector2& position, bool swipeOnly);
    void TouchMove(int fingerId, const Engine::Vector2& position);
    void TouchUp(int fingerId);
    // Forgets every touch and zeroes the steering.
    void ClearTouches();

    // The steering side of the current touch: -1, 0 or +1.
    float CurrentInput() const { return _currentInput; }
    int CurrentFingerId() const { return _currentFingerId; }

    // Forgets the tracked fingers and the drift lock (tests).
    static void ResetStaticState();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    void OnCountdownStart();
    void OnRaceEnd();
    void OnAppPauseOrResume() { ClearTouches(); }
    void OnCarReset() { ClearTouches(); }
    // The autopilot's frame: steers the car and, in the full mode, fires the nitro.
    void RunAutopilot(Autopilot mode);
    void Steer(bool handbrake, float axis);
    void ReadKeyboard(Autopilot mode);
    PlayerCar* Car();

    static inline std::vector<std::pair<int, Touch>> s_touches;
    static inline int s_lockedDriftDir = 0;

    float _currentInput = 0.0f;
    int _currentFingerId = NoFinger;
    Engine::Ref<PlayerCar> _car;
    // The keyboard's steering value and the side it holds on the screen.
    float _keyboardAxis = 0.0f;
    int _keyboardSide = 0;
};

} // namespace Game
