/*
 * Looks ahead along a moving body's velocity and lays a box collider flush on the surface it is
 * about to meet, then damps the body's speed along its own up axis when it touches that box.
 * FixedUpdate and OnCollisionEnter both position the box through Place, and OnCollisionExit
 * switches it off shortly after the last contact ends. Each component makes one box on first need
 * and reuses it; the shared Fixers list lets rays resolve any box to the surface it covers.
 */
#include "game/track/CollisionFixer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/Layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game {

namespace {
constexpr const char* kDisableFixer = "DisableFixer";
constexpr float kMinSpeed = 10.0f;
// The ray covers ten physics steps of travel: at speed 50 with a 0.02 s step it reaches 10 units.
constexpr float kLookAheadSteps = 10.0f;
constexpr float kUpBounce = 0.85f;

// The fixers alive, for seeing through their boxes (a few: one a car).
std::vector<CollisionFixer*>& Fixers() {
    static std::vector<CollisionFixer*> fixers;
    return fixers;
}
} // namespace

// Other colliders come back unchanged. A box placed through EnableFixer has no recorded surface
// and gives null.
Engine::Collider* CollisionFixer::SurfaceUnder(const Engine::Collider* collider) {
    if (!collider) return nullptr;
    for (const CollisionFixer* fixer : Fixers())
        if (fixer->_fixer.get() == collider) return fixer->_surface.get();
    return const_cast<Engine::Collider*>(collider);
}

void CollisionFixer::Awake() {
    _rigid = GetComponent<Engine::Rigidbody>();
    Fixers().push_back(this);
}

void CollisionFixer::OnDisable() {
    // A body switched off (a car put away between races) leaves no box standing where it last was.
    CancelInvoke(kDisableFixer);
    DisableFixer();
    _contacts = 0;
}

void CollisionFixer::OnDestroy() {
    std::erase(Fixers(), this);
    // The box lives on a persistent object of its own; it goes with the body that used it.
    if (_fixer) Engine::Object::Destroy(_fixer->gameObject());
}

Engine::BoxCollider* CollisionFixer::Fixer() {
    if (!_fixer) {
        Engine::GameObject* go = Engine::GameObject::Create("CollisionFixer");
        Engine::Object::DontDestroyOnLoad(go);
        // Turns a mask with one layer bit into that layer's index: 256 gives 8. An empty mask
        // gives 0, as log2 of zero has no finite value.
        const unsigned bits = static_cast<unsigned>(layer.value);
        const float exact = bits ? std::log2(static_cast<float>(bits)) : 0.0f;
        go->SetLayer(static_cast<int>(Engine::Mathf::RoundHalfToEven(exact)));
        Engine::BoxCollider* box = go->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        // Lowers the box by half its height so its top face lies at the object's origin: height 2
        // gives centre -1 and a top at 0. Place can then put the origin right on the hit point.
        box->SetCenter({0.0f, -size.y / 2.0f, 0.0f});
        _fixer = box;
    }
    return _fixer.get();
}

void CollisionFixer::FixedUpdate() {
    if (!_rigid) return;
    const Engine::Vector3 velocity = _rigid->velocity();
    const float speed = velocity.magnitude();
    if (speed > kMinSpeed) {
        Engine::RaycastHit hit;
        const Engine::Vector3 origin = transform()->position() + offset;
        const float reach = speed * Engine::Time::fixedDeltaTime() * kLookAheadSteps;
        // Dividing by speed gives a unit direction; the minimum speed check rules out a division
        // by zero.
        if (Engine::Physics::Raycast(origin, velocity / speed, hit, reach, mask.value,
                                     Engine::QueryTriggerInteraction::Ignore)) {
            // A ray that meets a box (this one or another car's) meets the surface behind it.
            Place(hit.point(), hit.normal(), SurfaceUnder(hit.collider()));
            _groundDistance = hit.distance();
            return;
        }
    }
    // Infinity means too slow or nothing within reach, while 0 stands for contact or a box
    // switched off.
    _groundDistance = Engine::Mathf::Infinity;
}

void CollisionFixer::EnableFixer(const Engine::Vector3& point, const Engine::Vector3& normal) {
    Place(point, normal, nullptr);
}

void CollisionFixer::Place(const Engine::Vector3& point, const Engine::Vector3& normal,
                           Engine::Collider* surface) {
    Engine::BoxCollider* box = Fixer();
    // Flush with the surface, the box may be what a wheel stands on: it grips as the surface does.
    _surface = surface;
    box->SetMaterial(surface ? surface->material() : Engine::PhysicMaterial());
    Engine::Transform* trans = box->transform();
    // The cross product lies in the surface, so the box's up axis matches the normal exactly:
    // normal (0,1,0) and right (1,0,0) give (0,0,-1). The box is centred in x and z, so the sign
    // of forward does not matter.
    const Engine::Vector3 forward = Engine::Vector3::Cross(normal, transform()->right());
    trans->SetPositionAndRotation(point, Engine::Quaternion::LookRotation(forward, normal));
    if (!box->gameObject()->activeSelf()) box->gameObject()->SetActive(true);
    // A removal still pending from an earlier contact would otherwise switch off the box just
    // placed.
    CancelInvoke(kDisableFixer);
}

void CollisionFixer::DisableFixer() {
    _groundDistance = 0.0f;
    if (_fixer) _fixer->gameObject()->SetActive(false);
}

void CollisionFixer::OnCollisionEnter(const Engine::Collision& collision) {
    Engine::Collider* other = collision.collider();
    if (_fixer && other == _fixer.get()) {
        if (_rigid) {
            // Only the part of the velocity along the body's up axis shrinks: -10 becomes -8.5,
            // and the rest is kept.
            const Engine::Vector3 v = _rigid->velocity();
            const Engine::Vector3 along = Engine::Vector3::Project(v, transform()->up());
            _rigid->SetVelocity(v - along + along * kUpBounce);
        }
        ++_contacts;
    } else if (other && Layers::Contains(layer.value, other->gameObject()->layer()) && collision.contactCount() > 0) {
        // Touching a real surface on the box's layers moves the box to the first contact point;
        // the count check above makes index 0 valid.
        const Engine::ContactPoint& contact = collision.GetContact(0);
        Place(contact.point(), contact.normal(), other);
    }
    _groundDistance = 0.0f;
}

void CollisionFixer::OnCollisionExit(const Engine::Collision& collision) {
    if (!_fixer || collision.collider() != _fixer.get()) return;
    // The count stops at zero because OnDisable may have reset it before this exit arrives. With
    // two contacts, the first exit leaves 1 and the box stays; the second starts the 0.1 s timer,
    // which a new Place cancels.
    const int before = _contacts;
    _contacts = before - 1 > 0 ? before - 1 : 0;
    if (before <= 1) {
        CancelInvoke(kDisableFixer);
        Invoke(kDisableFixer, [this] { DisableFixer(); }, 0.1f);
    }
}

ENGINE_REFLECT_BASES(CollisionFixer, "Game.CollisionFixer", BASES(Engine::Component), FIELD(mask), FIELD(size),
                     FIELD(offset), FIELD(layer), FIELD(debug));

} // namespace Game
