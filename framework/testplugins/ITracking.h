#pragma once

#include <string_view>

namespace Vantrel::Plugins {

// Analytics events of the native plugins.
class ITracking {
public:
    virtual ~ITracking() = default;
    virtual void LogEvent(std::string_view name) = 0;
};

} // namespace Vantrel::Plugins
