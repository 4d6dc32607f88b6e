/*
 * Names AlphaEffector as the effector type these parameters belong to and registers the data class
 * for reflection under its full name.
 */
#include "framework/effects/effectorsdata/AlphaEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/AlphaEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* AlphaEffectorData::InstanceType() const {
    return Engine::TypeOf<AlphaEffector>();
}

ENGINE_REFLECT_BASES(AlphaEffectorData, "Vantrel.Effects.Internal.AlphaEffectorData", BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
