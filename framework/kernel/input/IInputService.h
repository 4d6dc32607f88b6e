#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Engine {
class EventSystem;
}

namespace Vantrel::Input {

// The input service: provides the engine's UI event dispatcher.
class IInputService : public virtual ICoreService {
public:
    // Null when the service did not create one, or once it is gone.
    virtual ::Engine::EventSystem* EventSystem() const = 0;
};

// Older name of the contract.
class IInputModule : public virtual IInputService {};

// Older, empty input module.
class [[deprecated("Use InputService")]] DefaultInputModule{};

} // namespace Vantrel::Input
