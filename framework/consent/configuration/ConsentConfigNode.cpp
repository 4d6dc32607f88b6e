/*
 * Registers the consent section and its entry type for reflection under their full names; a field
 * added to either type must also be listed here to be part of that description.
 */
#include "framework/consent/configuration/ConsentConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Privacy::Configuration {

ENGINE_REFLECT(ConsentTypeViewConfiguration, "Vantrel.Privacy.Configuration.ConsentTypeViewConfiguration",
               FIELD(consentType), FIELD(consentViewTypeName), FIELD(askForConsentAutomatically));
ENGINE_REFLECT_BASES(ConsentConfigNode, "Vantrel.Privacy.Configuration.ConsentConfigNode", BASES(Config::ConfigNode),
                     FIELD(consentTypeViewConfigurations));

} // namespace Vantrel::Privacy::Configuration
