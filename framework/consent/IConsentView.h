#pragma once

#include "engine/core/Awaitable.h"
#include "framework/consent/Consent.h"

namespace Vantrel::Privacy {

// A way of asking the player (or the platform) for consent of some types.
class IConsentView {
public:
    virtual ~IConsentView() = default;
    virtual ConsentType SupportedConsentTypes() const = 0;
    virtual Engine::Awaitable<ConsentViewResult> Show() = 0;
    // Opens the layer where earlier choices can be changed.
    virtual Engine::Awaitable<ConsentViewResult> ShowLegalConsentManagement() = 0;
};

} // namespace Vantrel::Privacy
