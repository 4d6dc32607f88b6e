#pragma once
// A track volume that gives the player car a stunt when it drives in: a roll, flip or spin by
// `stuntAngle` about one axis, kept upright unless asked otherwise. Boosters and bouncers are stunt
// volumes that also act on the car. Only the player car's colliders count (layer Player).
#include "engine/core/Component.h"
#include "game/vehicles/PlayerCar.h"

namespace Engine {
class Collider;
}

namespace Game {

class StuntTrigger : public Engine::Component {
public:
    float stuntAngle = 0.0f; // degrees
    PlayerCar::StuntAxis stuntAxis = PlayerCar::StuntAxis::Z;
    bool upright = true;
    bool hittingSfx = false;
    // Player-car colliders inside.
    int contacts = 0;

    // The car's angle about the axis plus the stunt; about x or z, with `upright`, pulled to the
    // nearest upright whole turn (90° to 0°, 270° to 360°).
    static float TargetAngle(float current, float stunt, PlayerCar::StuntAxis axis, bool upright);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;
    virtual void OnCarReset();
    bool ReceivesFrameCallbacks() const override { return false; }

    // The scene's player car.
    static PlayerCar* Car();
    static bool IsPlayer(const Engine::Collider* other);
    // Boosters and bouncers stretched along their length tile their texture.
    void TileTexture();

private:
    void CarReset() { OnCarReset(); }
};

} // namespace Game
