#pragma once
// The game options a tester may change while playing, until the debug overlay that edits them is
// built: for now the one whole number that scales the player car's drift torque.
namespace Game {

class GameOptions {
public:
    static constexpr int DefaultMoveSpeed = 6;

    // 6 by default; the drift torque is multiplied by 0.2 × MoveSpeed (1.2 at the default).
    static int MoveSpeed() { return _moveSpeed; }
    static void SetMoveSpeed(int value) { _moveSpeed = value; }

private:
    static inline int _moveSpeed = DefaultMoveSpeed;
};

} // namespace Game
