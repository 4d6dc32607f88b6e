#pragma once

#include "engine/core/Event.h"

namespace Vantrel::Privacy {

// An outside-SDK wrapper that gates its own work on consent, for others to wait on that gate.
class IConsentConsumer {
public:
    virtual ~IConsentConsumer() = default;
    virtual bool HasConsent() const = 0;
    // Raised with the new value.
    virtual Engine::Event<bool>& HasConsentChanged() = 0;
};

} // namespace Vantrel::Privacy
