#pragma once

#include "engine/core/Object.h"
#include "framework/kernel/input/IInputService.h"
#include "framework/kernel/services/CoreService.h"

namespace Vantrel::Input {

// Creates the engine's UI event dispatcher, with the standard pointer-and-keyboard input module, on
// an object that survives scene loads, and destroys it again when stopped.
class InputService final : public CoreService, public IInputService {
public:
    ::Engine::EventSystem* EventSystem() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    ::Engine::Ref<::Engine::EventSystem> _eventSystem;
};

} // namespace Vantrel::Input
