/*
 * Gives effector entries their default curve, their copy operation and their reflected field list.
 * Since the parameters of a kind sit in the common value lists, copying through the base class
 * carries them over without knowing the kind.
 */
#include "framework/effects/internal/EffectorData.h"

#include "framework/effects/internal/AnimationCurveJson.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/Effector.h"

namespace Vantrel::Effects::Internal {

// Flat tangents at both keys ease in and out along 3t^2 - 2t^3: t = 0.25 gives about 0.156 and t =
// 0.5 gives 0.5.
EffectorData::EffectorData()
    : animationCurve({Engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}}) {}

const Engine::TypeInfo* EffectorData::InstanceType() const {
    return Engine::TypeOf<Effector>();
}

void EffectorData::InitializeWithData(const EffectorData& other) {
    // This changes the kind the entry names, but not the C++ type of the object, so InstanceType()
    // still answers for the class it was constructed as.
    instanceTypeClass = other.instanceTypeClass;
    overrideAnimationCurve = other.overrideAnimationCurve;
    spanStart = other.spanStart;
    spanEnd = other.spanEnd;
    heightInStandardLines = other.heightInStandardLines;
    isInitialized = other.isInitialized;
    animationCurve = Engine::AnimationCurve(other.animationCurve.keys());
    floatValues = other.floatValues;
    intValues = other.intValues;
    vectorValues = other.vectorValues;
    stringValues = other.stringValues;
    // The list is copied, yet its references point at the same engine objects as the source's.
    objectValues = other.objectValues;
}

ENGINE_REFLECT(EffectorData, "Vantrel.Effects.Internal.EffectorData", FIELD(instanceTypeClass),
               FIELD(overrideAnimationCurve), FIELD(spanStart), FIELD(spanEnd), FIELD(heightInStandardLines),
               FIELD(isInitialized), FIELD(animationCurve), FIELD(floatValues), FIELD(intValues),
               FIELD(vectorValues), FIELD(stringValues), FIELD(objectValues));

} // namespace Vantrel::Effects::Internal
