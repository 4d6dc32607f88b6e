#pragma once
// Surface properties of a collider: how it rubs and how it bounces against another collider.
#include "engine/core/ReflectAccess.h"

namespace Engine {

// How two colliders' values combine. When the two ask for different rules the one listed later
// wins (Average < Minimum < Multiply < Maximum).
enum class PhysicMaterialCombine { Average = 0, Minimum = 2, Multiply = 1, Maximum = 3 };

class PhysicMaterial {
public:
    PhysicMaterial() = default;
    PhysicMaterial(float dynamicFriction, float staticFriction, float bounciness)
        : _dynamicFriction(dynamicFriction), _staticFriction(staticFriction), _bounciness(bounciness) {}

    float dynamicFriction() const { return _dynamicFriction; }
    void SetDynamicFriction(float value) { _dynamicFriction = value < 0.0f ? 0.0f : value; }
    float staticFriction() const { return _staticFriction; }
    void SetStaticFriction(float value) { _staticFriction = value < 0.0f ? 0.0f : value; }
    // 0: no bounce, 1: bounces back with its full speed.
    float bounciness() const { return _bounciness; }
    void SetBounciness(float value) { _bounciness = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    PhysicMaterialCombine frictionCombine() const { return _frictionCombine; }
    void SetFrictionCombine(PhysicMaterialCombine value) { _frictionCombine = value; }
    PhysicMaterialCombine bounceCombine() const { return _bounceCombine; }
    void SetBounceCombine(PhysicMaterialCombine value) { _bounceCombine = value; }

    // The value two touching surfaces use, by the rule that wins between theirs.
    static float Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB);

private:
    ENGINE_REFLECT_ACCESS(PhysicMaterial);
    float _dynamicFriction = 0.6f;
    float _staticFriction = 0.6f;
    float _bounciness = 0.0f;
    PhysicMaterialCombine _frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine _bounceCombine = PhysicMaterialCombine::Average;
};

} // namespace Engine
