#pragma once

#include "framework/kernel/services/ICoreService.h"

#include <string>

namespace Vantrel::Metadata {

// The store identifier of the application and the addresses of its privacy policy and terms of
// service, in the device's language where configured.
class IApplicationMetadataService : public virtual ICoreService {
public:
    virtual std::string StoreApplicationIdentifier() const = 0;
    virtual std::string GetPrivacyPolicyUrl() const = 0;
    virtual std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const = 0;
    virtual std::string GetTermsOfServiceUrl() const = 0;
    virtual std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const = 0;
};

} // namespace Vantrel::Metadata
