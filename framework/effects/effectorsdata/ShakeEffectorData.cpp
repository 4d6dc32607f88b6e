/*
 * Ties the shake parameters to the effector component type they create and registers the class for
 * reflection with EffectorData as its base.
 */
#include "framework/effects/effectorsdata/ShakeEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/ShakeEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* ShakeEffectorData::InstanceType() const {
    return Engine::TypeOf<ShakeEffector>();
}

ENGINE_REFLECT_BASES(ShakeEffectorData, "Vantrel.Effects.Internal.ShakeEffectorData", BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
