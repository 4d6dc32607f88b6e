/*
 * Registers the audio contract with its base and attributes, pairing a configuration path with the
 * name of an implementing type.
 */
#include "framework/kernel/services/IAudioService.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/services/ServiceInitializationConfigurationAttribute.h"
#include "framework/kernel/services/ServiceTypeKeyAttribute.h"

namespace Vantrel::Audio {

// The path is plain text that the compiler cannot check against the configuration document.
ENGINE_REFLECT_INTERFACE(IAudioService, "Vantrel.Audio.IAudioService", BASES(ICoreService),
                         ATTR(ServiceTypeKeyAttribute("servicesFacade/servicesConfig/audioServiceType",
                                                      "Vantrel.Audio.AudioService"),
                              ServiceInitializationConfigurationAttribute(true)));

} // namespace Vantrel::Audio
