#pragma once
// Keeps a fast body from passing through thin geometry: each physics step it looks ahead along its
// velocity and puts a thick box collider under the surface it is about to hit.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"

namespace Engine {
class BoxCollider;
class Collider;
class Rigidbody;
} // namespace Engine

namespace Game {

class CollisionFixer final : public Engine::Component {
public:
    // What the look-ahead ray hits.
    Engine::LayerMask mask;
    Engine::Vector3 size{5.0f, 100.0f, 5.0f};
    // Origin of the look-ahead ray relative to the body's position, on world axes.
    Engine::Vector3 offset = Engine::Vector3::zero();
    // One bit: the layer of the fixer box, and the layers whose contacts move the fixer.
    Engine::LayerMask layer;
    // Development aid; our engine has no debug pause, so it changes nothing.
    bool debug = false;

    // Distance to the obstacle found ahead in the last physics step; +infinity when none was found or
    // the body was slow; 0 on contact and after the fixer is switched off.
    float GroundDistance() const { return _groundDistance; }
    // The fixer box, created on first use on a persistent object named "CollisionFixer".
    Engine::BoxCollider* Fixer();
    void EnableFixer(const Engine::Vector3& point, const Engine::Vector3& normal);
    void DisableFixer();
    int Contacts() const { return _contacts; }
    // The surface the box was last put under (null before the first placement or when placed by hand).
    const Engine::Collider* Surface() const { return _surface.get(); }

    // What a wheel standing on `collider` stands on: the surface a fixer box backs, seen through the
    // box, which lies flush with it; any other collider is itself.
    static Engine::Collider* SurfaceUnder(const Engine::Collider* collider);

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;
    void OnCollisionExit(const Engine::Collision& collision) override;

private:
    // Puts the box under `surface` at the point, taking on its friction.
    void Place(const Engine::Vector3& point, const Engine::Vector3& normal, Engine::Collider* surface);

    Engine::Ref<Engine::Rigidbody> _rigid;
    Engine::Ref<Engine::BoxCollider> _fixer;
    Engine::Ref<Engine::Collider> _surface;
    int _contacts = 0;
    float _groundDistance = 0.0f;
};

} // namespace Game
