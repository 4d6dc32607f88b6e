#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/initialization/ServicesConfig.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Initialization {

// The "servicesFacade" section: how the framework starts its services.
class ServicesFacadeConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "servicesFacade";
    static constexpr std::string_view DefaultFileName = "Services Facade Config Node";

    // Start the framework on the first use of Core.
    bool initializeCoreAutomatically = true;
    // Full type name of the remote-configuration handler to create.
    std::string remoteConfigHandlerTypeName = "Vantrel.Initialization.PluginsRemoteConfigHandler";
    // Inside the engine's editor, whether the handler is started at all.
    bool loadRemoteConfigOnInitializationInEditor = true;
    // Start the services only after an awaitable handler has reported.
    bool waitForRemoteConfig = false;
    ServicesConfig servicesConfig;
    // Full type names of services whose failed start does not fail the framework.
    std::vector<std::string> ignoredInitializationFailureTypes;
    // Seconds of real time a service may take to report its start or stop; past that it counts as
    // failed (its start) or done (its stop). 0 or less waits without limit.
    float serviceInitializationTimeout = 30.0f;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
};

} // namespace Vantrel::Initialization
