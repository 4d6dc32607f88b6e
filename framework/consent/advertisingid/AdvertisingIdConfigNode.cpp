/*
 * Registers the advertising identifier config node and three of its fields with the engine's
 * reflection, with ConfigNode as its base.
 */
#include "framework/consent/advertisingid/AdvertisingIdConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::AdvertisingId::Configuration {

ENGINE_REFLECT_BASES(AdvertisingIdConfigNode, "Vantrel.AdvertisingId.Configuration.AdvertisingIdConfigNode",
                     BASES(Config::ConfigNode), FIELD(maskAdvertisingIdConsentValueWhenNotRequired),
                     FIELD(editorAdvertisingIdConsentStatus), FIELD(editorAdvertisingId));

} // namespace Vantrel::AdvertisingId::Configuration
