#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/consent/Consent.h"
#include "framework/kernel/services/ICoreService.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Privacy {

// The player's consent while the application runs: asked through the configured views, reported to
// every outside-SDK wrapper.
class IConsentService : public virtual ICoreService {
public:
    // Once per consent type of an applied batch, after its ConsentStatusChanged calls.
    virtual Engine::Event<ConsentType>& ConsentChanged() = 0;
    // Once per applied answer: type, service identifier, status.
    virtual Engine::Event<ConsentType, std::string, ConsentStatus>& ConsentStatusChanged() = 0;
    // The error text of a failed ask or of a view's error.
    virtual Engine::Event<std::string>& AskForConsentFailed() = 0;

    virtual std::vector<Consent> GetConsents(ConsentType consentType) const = 0;
    virtual ConsentStatus GetConsentStatus(std::string_view serviceId) const = 0;
    virtual bool DidAskForConsent(ConsentType consentType) const = 0;
    virtual Engine::Awaitable<ConsentViewResult> AskForConsentAsync(ConsentType consentType) = 0;
    virtual Engine::Awaitable<ConsentViewResult> OpenConsentManagementAsync() = 0;
};

} // namespace Vantrel::Privacy
