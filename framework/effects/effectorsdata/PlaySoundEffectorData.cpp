/*
 * Links the sound parameters to PlaySoundEffector through InstanceType and registers the class for
 * reflection under the name its constructor stores.
 */
#include "framework/effects/effectorsdata/PlaySoundEffectorData.h"

#include "engine/core/Reflect.h"
#include "framework/effects/effectors/PlaySoundEffector.h"

namespace Vantrel::Effects::Internal {

const Engine::TypeInfo* PlaySoundEffectorData::InstanceType() const {
    return Engine::TypeOf<PlaySoundEffector>();
}

ENGINE_REFLECT_BASES(PlaySoundEffectorData, "Vantrel.Effects.Internal.PlaySoundEffectorData",
                     BASES(EffectorData));

} // namespace Vantrel::Effects::Internal
