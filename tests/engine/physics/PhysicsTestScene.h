#pragma once
// A tiny world for physics tests: every frame runs exactly one fixed step, and what the console
// reports is captured (and kept off the test output).
#include "engine/core/EngineTestWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Testing {

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    TestWorld world;
    std::vector<std::string> errors;

    void SetUp() override {
        Debug::SetConsoleEnabled(false);
        _handler = Debug::logMessageReceived += [this](std::string_view message, std::string_view, LogType type) {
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

    static GameObject* StaticBox(const Vector3& center, const Vector3& size,
                                 const Quaternion& rotation = Quaternion::identity(), const char* name = "Static") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(center, rotation);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A 100 x 1 x 100 slab whose top face is at height y.
    static GameObject* Ground(float y = 0.0f) { return StaticBox({0, y - 0.5f, 0}, {100, 1, 100}, {}, "Ground"); }

    static Rigidbody* DynamicBox(const Vector3& position, const Vector3& size, float mass = 1.0f,
                                 const Quaternion& rotation = Quaternion::identity(), const char* name = "Box") {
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
