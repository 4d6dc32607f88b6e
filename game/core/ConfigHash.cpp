/*
 * Defines the configuration digest from RACER_CONFIG_DIGEST and reflects it under the class's full
 * name.
 */
#include "game/core/ConfigHash.h"

#include "content/ConfigDigest.h"
#include "engine/core/Reflect.h"

namespace Vantrel::Data::Config {

const std::string ConfigHash::HashValue = RACER_CONFIG_DIGEST;

ENGINE_REFLECT(ConfigHash, "Vantrel.Data.Config.ConfigHash", FIELD(HashValue));

} // namespace Vantrel::Data::Config
