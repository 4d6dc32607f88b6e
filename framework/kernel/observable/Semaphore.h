#pragma once

#include "engine/core/Event.h"

#include <cstdint>

namespace Vantrel {

// A nesting counter that holds work off while something is pending: Locked fires when the first raise
// arrives, Unlocked when the last release leaves; nested raises and releases fire nothing.
class Semaphore {
public:
    Engine::Event<> Unlocked;
    Engine::Event<> Locked;

    void Raise();
    // A release without a raise is reported through the exceptions policy; the counter stays 0.
    void Release();

    std::int32_t Value() const { return _value; }
    bool IsLocked() const { return _value != 0; }
    bool IsUnlocked() const { return _value == 0; }

private:
    std::int32_t _value = 0;
};

} // namespace Vantrel
