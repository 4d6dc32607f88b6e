#pragma once

#include "framework/consent/Consent.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Privacy::Usercentrics::Serialization {

// One choice of the platform's answer: a consent template (outside service) and whether it was accepted.
struct UsercentricsConsent {
    std::string templateId;
    bool status = false;
};

// The platform's answer: {"consents": [{"templateId", "status"}...], "shouldCollectConsent"}.
struct UsercentricsConsentResult {
    std::vector<UsercentricsConsent> consents;
    bool shouldCollectConsent = false;

    // Throws when the text cannot be read.
    static UsercentricsConsentResult FromResponseJsonString(std::string_view json);
    // One Legal consent per choice, in order, named by its template.
    ConsentViewResult ToConsentViewResult() const;
};

} // namespace Vantrel::Privacy::Usercentrics::Serialization
