#pragma once

#include "framework/consent/IConsentView.h"

namespace Vantrel::Privacy {

// The consent view of the advertising identifier: it asks the player nothing and answers the device's
// limit-ad-tracking setting (Denied when limited, else Granted).
class AdvertisingIdentifierConsentView final : public IConsentView {
public:
    ConsentType SupportedConsentTypes() const override { return ConsentType::AdvertisingIdentifier; }
    bool SupportsConsentManagement() const { return false; }
    Engine::Awaitable<ConsentViewResult> Show() override;
    // Not offered: fails at once.
    Engine::Awaitable<ConsentViewResult> ShowLegalConsentManagement() override;
};

} // namespace Vantrel::Privacy
