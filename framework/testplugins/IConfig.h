#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Vantrel::Plugins {

// The remote parameters of the native plugins.
class IConfig {
public:
    virtual ~IConfig() = default;
    // The downloaded value of the parameter, or `defaultValue` when there is none.
    virtual std::string GetParameter(std::string_view key, std::string_view defaultValue) = 0;
    // Raised when a new set of parameters has been downloaded.
    virtual ::Engine::Event<>& NewConfigDownloaded() = 0;
};

} // namespace Vantrel::Plugins
