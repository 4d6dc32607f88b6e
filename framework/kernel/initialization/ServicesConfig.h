#pragma once

#include <string>

namespace Vantrel::Initialization {

// Implementation type names per keyed service contract; empty takes the contract's default.
class ServicesConfig {
public:
    std::string assetsServiceType;
    std::string advertsServiceType;
    std::string audioServiceType;
    std::string dataServiceType;
    std::string localizationServiceType;
    std::string loggerConfiguratorServiceType;
    std::string pluginsServiceType;
    std::string stateServiceType;
    std::string storeServiceType;
    std::string dateTimeServiceType;
};

} // namespace Vantrel::Initialization
