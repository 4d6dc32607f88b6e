/*
 * Turns stored scale parameters into start and end vectors: a unified factor is spread over the
 * three axes, otherwise the per-axis vector is returned as stored.
 */
#include "framework/effects/effectorsdata/ScaleEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/ScaleEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* ScaleEffectorData::InstanceType() const {
    return Engine::TypeOf<ScaleEffector>();
}

bool ScaleEffectorData::UseRelativeScale() {
    // Growing the list here is why this getter is not const; a one-entry list {1} becomes {1, 0}
    // and the answer is false.
    while (intValues.size() < 2)
        intValues.push_back(0);
    return intValues[1] != 0;
}

Engine::Vector3 ScaleEffectorData::ReflectedFrom() const {
    return UseUnifiedScale() ? Engine::Vector3::one() * UnifiedFrom() : CustomFrom();
}

Engine::Vector3 ScaleEffectorData::ReflectedTo() const {
    return UseUnifiedScale() ? Engine::Vector3::one() * UnifiedTo() : CustomTo();
}

ENGINE_REFLECT_BASES(ScaleEffectorData, "Vantrel.Effects.Internal.ScaleEffectorData", BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
