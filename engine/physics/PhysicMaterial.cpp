/*
 * Describes the material to the reflection system and works out the one friction or bounce value
 * that two touching surfaces share.
 */
#include "engine/physics/PhysicMaterial.h"

#include "engine/core/Reflect.h"

#include <algorithm>

namespace Engine {

ENGINE_REFLECT_ENUM(PhysicMaterialCombine, "Engine.PhysicMaterialCombine", VALUE(Average), VALUE(Minimum),
                    VALUE(Multiply), VALUE(Maximum));
ENGINE_REFLECT(PhysicMaterial, "Engine.PhysicMaterial", SERIALIZED_FIELD(_dynamicFriction),
               SERIALIZED_FIELD(_staticFriction), SERIALIZED_FIELD(_bounciness),
               SERIALIZED_FIELD(_frictionCombine), SERIALIZED_FIELD(_bounceCombine));

namespace {
// The enum's numbers do not follow the order of precedence (Multiply is 1, Minimum is 2), so rules
// are ranked here and not compared directly.
int Priority(PhysicMaterialCombine rule) {
    switch (rule) {
    case PhysicMaterialCombine::Average:
        return 0;
    case PhysicMaterialCombine::Minimum:
        return 1;
    case PhysicMaterialCombine::Multiply:
        return 2;
    case PhysicMaterialCombine::Maximum:
        return 3;
    }
    return 0;
}
} // namespace

// The result does not depend on which surface comes first. With 0.4 under Minimum and 0.8 under
// Multiply, Multiply wins and gives 0.32.
float PhysicMaterial::Combine(float a, PhysicMaterialCombine ruleA, float b, PhysicMaterialCombine ruleB) {
    PhysicMaterialCombine rule = Priority(ruleA) >= Priority(ruleB) ? ruleA : ruleB;
    switch (rule) {
    case PhysicMaterialCombine::Average:
        return (a + b) * 0.5f;
    case PhysicMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicMaterialCombine::Multiply:
        return a * b;
    case PhysicMaterialCombine::Maximum:
        return std::max(a, b);
    }
    // Reached only by a number outside the enum, which is treated as Average.
    return (a + b) * 0.5f;
}

} // namespace Engine
