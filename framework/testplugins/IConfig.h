#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Vantrel::Plugins::Configuration {

// The remote parameters of the native plugins.
class IConfig {
public:
    virtual ~IConfig() = default;
    virtual bool IsConfigDownloaded() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // Raised when a new set of parameters has been downloaded.
    virtual ::Engine::Event<>& NewConfigDownloaded() = 0;
    virtual bool IsInReview() = 0;
    // The downloaded value of the parameter, or `defaultValue` when there is none.
    virtual std::string GetParameter(std::string_view key, std::string_view defaultValue) = 0;
};

} // namespace Vantrel::Plugins::Configuration

namespace Vantrel::Plugins {
using Configuration::IConfig;
}
