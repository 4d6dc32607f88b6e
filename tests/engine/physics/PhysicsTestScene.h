/*
 * Gives physics tests a world to step, builders for common objects and a recorder for collision
 * callbacks. A test derives from the fixture, places objects through the static builders, advances
 * time with Steps and then reads transforms, the captured errors or a recorder's log. Error
 * capture is subscribed in SetUp and dropped in TearDown, so a fixture that overrides either must
 * call the base version.
 */
#pragma once
// A tiny world for physics tests: every frame runs exactly one fixed step, and what the console
// reports is captured (and kept off the test output).
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

// Writes every trigger and contact callback it receives as "<prefix><kind> <other object>" to a log,
// keeping the last collision's data.
class EventRecorder final : public Component {
public:
    // Borrowed, and must outlive the recorder's callbacks. While it is null nothing is logged, but
    // the last... fields below are still updated.
    std::vector<std::string>* log = nullptr;
    std::string prefix;
    // Taken from the latest collision callback; trigger callbacks leave these fields alone.
    Vector3 lastNormal, lastRelativeVelocity, lastImpulse, lastPoint;
    Collider* lastThisCollider = nullptr;
    Rigidbody* lastOtherBody = nullptr;
    int lastContactCount = 0;

protected:
    void OnTriggerEnter(Collider* other) override { Write("TriggerEnter", other->gameObject()); }
    void OnTriggerStay(Collider* other) override { Write("TriggerStay", other->gameObject()); }
    void OnTriggerExit(Collider* other) override { Write("TriggerExit", other->gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Contact("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Contact("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Contact("CollisionExit", c); }

private:
    void Write(const char* kind, const GameObject* other) {
        // No separator follows the prefix: prefix "A:" with kind "TriggerEnter" and an object
        // named Gate gives "A:TriggerEnter Gate".
        if (log) log->push_back(prefix + kind + " " + other->name());
    }
    void Contact(const char* kind, const Collision& c) {
        Keep(c);
        Write(kind, c.collider()->gameObject());
    }
    void Keep(const Collision& c) {
        lastContactCount = c.contactCount();
        lastRelativeVelocity = c.relativeVelocity();
        lastImpulse = c.impulse();
        lastOtherBody = c.rigidbody();
        // A collision without contacts has no entry 0 to read. The normal, point and own collider
        // then keep their values from an earlier callback, so look at lastContactCount before
        // relying on them.
        if (c.contactCount() > 0) {
            lastNormal = c.GetContact(0).normal();
            lastPoint = c.GetContact(0).point();
            lastThisCollider = c.GetContact(0).thisCollider();
        }
    }
};

// Collapses runs of the same entry: {"a", "a", "b"} -> {"a x2", "b"}.
inline std::vector<std::string> Runs(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < log.size()) {
        // The entry at i matches itself, so j moves on by at least one and the outer loop ends.
        // Only neighbours are merged: {"a", "b", "a"} stays three entries, and an empty log gives
        // an empty result.
        size_t j = i;
        while (j < log.size() && log[j] == log[i])
            ++j;
        out.push_back(j - i == 1 ? log[i] : log[i] + " x" + std::to_string(j - i));
        i = j;
    }
    return out;
}

class PhysicsTest : public ::testing::Test {
protected:
    // Seconds per fixed step, so Steps(50) simulates one second.
    static constexpr float kStep = 0.02f;

    TestWorld world;
    // Holds messages logged as Error or Exception, in order of arrival. Other log types are
    // dropped, so a warning does not break a test that expects this to be empty.
    std::vector<std::string> errors;

    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        // The lambda captures this fixture, so the returned handle is kept for TearDown to
        // unsubscribe before the fixture is destroyed. The message arrives as a view and is copied
        // into a string of its own.
        _handler = Debug::logMessageReceived +=
            [this](std::string_view message, std::string_view, LogType type) {
                if (type == LogType::Error || type == LogType::Exception) errors.emplace_back(message);
            };
    }
    void TearDown() override {
        Debug::logMessageReceived -= _handler;
        Debug::SetConsoleEnabled(true);
    }

    static bool IsFiniteVector(const Vector3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }

    // Frames of one fixed step each.
    void Steps(int count) { world.Step(count, kStep); }

    // Static because it gets no Rigidbody. The size is the full edge length, unlike the half
    // extents that the box queries take.
    static GameObject* StaticBox(const Vector3& center, const Vector3& size,
                                 const Quaternion& rotation = Quaternion::identity(),
                                 const char* name = "Static") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(center, rotation);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A 100 x 1 x 100 slab whose top face is at height y.
    static GameObject* Ground(float y = 0.0f) {
        // The slab is 1 m thick, so its centre lies half a metre below the wanted top: Ground(2)
        // is centred at 1.5 and reaches up to 2.
        return StaticBox({0, y - 0.5f, 0}, {100, 1, 100}, {}, "Ground");
    }

    // Returns the body, not the object; use gameObject() on it to reach the other components.
    static Rigidbody* DynamicBox(const Vector3& position, const Vector3& size, float mass = 1.0f,
                                 const Quaternion& rotation = Quaternion::identity(),
                                 const char* name = "Box") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        go->AddComponent<BoxCollider>()->SetSize(size);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
    static Rigidbody* DynamicSphere(const Vector3& position, float radius, float mass = 1.0f,
                                    const char* name = "Ball") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }

private:
    Delegate<void(std::string_view, std::string_view, LogType)> _handler;
};

} // namespace Engine::Testing
