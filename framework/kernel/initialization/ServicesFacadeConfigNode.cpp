#include "framework/kernel/initialization/ServicesFacadeConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Initialization {

ENGINE_REFLECT(ServicesConfig, "Vantrel.Initialization.ServicesConfig", FIELD(assetsServiceType),
               FIELD(advertsServiceType), FIELD(audioServiceType), FIELD(dataServiceType),
               FIELD(localizationServiceType), FIELD(loggerConfiguratorServiceType),
               FIELD(pluginsServiceType), FIELD(stateServiceType), FIELD(storeServiceType),
               FIELD(dateTimeServiceType));

ENGINE_REFLECT_BASES(ServicesFacadeConfigNode, "Vantrel.Initialization.ServicesFacadeConfigNode",
                     BASES(Config::ConfigNode), FIELD(initializeCoreAutomatically),
                     FIELD(remoteConfigHandlerTypeName), FIELD(loadRemoteConfigOnInitializationInEditor),
                     FIELD(waitForRemoteConfig), FIELD(servicesConfig),
                     FIELD(ignoredInitializationFailureTypes), FIELD(serviceInitializationTimeout));

} // namespace Vantrel::Initialization
