#pragma once
// A water volume: it tells the player car when it is in water (over all overlapping volumes) and
// switches the race camera's underwater look while the camera is below the surface.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game {

class Water final : public Engine::Component {
public:
    // The player car's colliders inside this volume, and inside all volumes.
    int Contacts() const { return _contracts; }
    static int TotalContacts() { return _totalContracts; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider* other) override;
    void OnTriggerExit(Engine::Collider* other) override;

private:
    void OnGameOver();
    Engine::Transform* CameraTransform();

    Engine::Ref<Engine::Transform> _trans;
    Engine::Ref<Engine::Transform> _camTrans;
    int _contracts = 0;

    static inline int _totalContracts = 0;
};

} // namespace Game
