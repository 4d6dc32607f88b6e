/*
 * Links the rotation parameters to RotateEffector through InstanceType and registers the class for
 * reflection under the name its constructor stores.
 */
#include "framework/effects/effectorsdata/RotateEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/RotateEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* RotateEffectorData::InstanceType() const {
    return Engine::TypeOf<RotateEffector>();
}

ENGINE_REFLECT_BASES(RotateEffectorData, "Vantrel.Effects.Internal.RotateEffectorData", BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
