#pragma once

#include "engine/core/Event.h"

namespace Vantrel::Plugins {

// System notifications of the native plugins: touches blocked and released by the platform.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual ::Engine::Event<>& DisableAllTouches() = 0;
    virtual ::Engine::Event<>& EnableAllTouches() = 0;
};

} // namespace Vantrel::Plugins
