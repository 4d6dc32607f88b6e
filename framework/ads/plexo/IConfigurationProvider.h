#pragma once

#include <string>

namespace Orvik::HyperCasual {

// Parameters by key, from the local or the remote configuration. Nothing implements it here: the
// framework's configuration has taken its place.
class IConfigurationProvider {
public:
    virtual ~IConfigurationProvider() = default;
    virtual std::string GetParameter(const std::string& key) = 0;
    virtual std::string GetLocalParameter(const std::string& key) = 0;
    virtual std::string GetRemoteParameter(const std::string& key) = 0;
};

} // namespace Orvik::HyperCasual
