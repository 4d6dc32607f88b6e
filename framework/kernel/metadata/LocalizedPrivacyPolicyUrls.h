#pragma once

#include <string>

namespace Vantrel::Metadata::Configuration {

// The privacy-policy and terms-of-service addresses for one language.
struct LocalizedPrivacyPolicyUrls {
    std::string isoLanguageCode; // two letters, any case
    std::string privacyPolicyUrl;
    std::string termsOfServiceUrl;
};

} // namespace Vantrel::Metadata::Configuration
