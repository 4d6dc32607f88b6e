#include "game/vehicles/Body.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/track/Ground.h"

namespace Game {

namespace {
constexpr float kWheelRadius = 0.36f;
constexpr float kSuspension = 0.3f;
// Stiff enough to carry the downforce of three times the car's weight within the travel.
constexpr Engine::JointSpring kSpring{90000.0f, 9000.0f, 0.4f};
} // namespace

Body* Body::Load(int /*id*/, int layer, Engine::Transform* parent) {
    if (!parent) return nullptr;
    if (Body* body = parent->gameObject()->GetComponentInChildren<Body>(true)) return body;
    Engine::GameObject* go = Engine::GameObject::Create("Body");
    go->SetLayer(layer);
    go->transform()->SetParent(parent, false);
    return go->AddComponent<Body>();
}

void Body::Awake() {
    if (wheels.empty()) MakeWheels();
}

void Body::MakeWheels() {
    const float x = size.x * 0.5f - 0.15f;
    const float z = size.z * 0.5f - 0.75f;
    // The nose is local -z: the front wheels sit there.
    const Engine::Vector3 places[] = {{x, 0.0f, -z}, {-x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}};
    const char* names[] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    for (size_t i = 0; i < 4; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create(names[i]);
        go->SetLayer(gameObject()->layer());
        go->transform()->SetParent(transform(), false);
        go->transform()->SetLocalPosition(places[i] + Engine::Vector3{0.0f, kWheelRadius + kSuspension, 0.0f});
        auto* wheel = go->AddComponent<Engine::WheelCollider>();
        wheel->SetRadius(kWheelRadius);
        wheel->SetSuspensionDistance(kSuspension);
        wheel->SetSuspensionSpring(kSpring);
        wheels.emplace_back(wheel);
    }
}

int Body::GroundedCount() const {
    int count = 0;
    for (const auto& wheel : wheels)
        if (wheel && wheel->isGrounded()) ++count;
    return count;
}

Engine::Collider* Body::GroundCollider(size_t index) const {
    if (index >= wheels.size() || !wheels[index]) return nullptr;
    Engine::WheelHit hit;
    return wheels[index]->GetGroundHit(hit) ? hit.collider() : nullptr;
}

Engine::Vector3 Body::GroundNormal() const {
    Engine::Vector3 sum = Engine::Vector3::zero();
    for (const auto& wheel : wheels) {
        Engine::WheelHit hit;
        if (wheel && wheel->GetGroundHit(hit)) sum += hit.normal();
    }
    const Engine::Vector3 normal = sum.normalized();
    return normal.sqrMagnitude() > 0.0f ? normal : Engine::Vector3::up();
}

Engine::Vector3 Body::GroundVelocity() const {
    for (const auto& wheel : wheels) {
        Engine::WheelHit hit;
        if (!wheel || !wheel->GetGroundHit(hit)) continue;
        const Ground* ground = Ground::Get(hit.collider());
        if (ground && ground->Rigid()) return ground->Rigid()->velocity();
    }
    return Engine::Vector3::zero();
}

ENGINE_REFLECT_BASES(Body, "Game.Body", BASES(Engine::Component), FIELD(size), FIELD(wheels));

} // namespace Game
