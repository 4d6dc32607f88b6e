#pragma once
// A weapon mounted on a car attachment. Until the mounted weapons are built it only keeps the two
// switches the attachments set: shown (its object active) and firing allowed.
#include "engine/core/Component.h"

namespace Game {

class Weapon : public Engine::Component {
public:
    // Shows or hides the weapon.
    void SetActive(bool active);
    // Allows or stops firing.
    void SetActivated(bool activated) { _activated = activated; }
    bool Activated() const { return _activated; }

protected:
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    bool _activated = false;
};

} // namespace Game
