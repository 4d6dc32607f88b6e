#pragma once

#include "framework/consent/ConsentType.h"
#include "framework/kernel/config/ConfigNode.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Privacy::Configuration {

// One entry of the "consent" section: which view asks for which types.
struct ConsentTypeViewConfiguration {
    ConsentType consentType = ConsentType::None;
    // Registered type name of the view class; empty: this type has no view.
    std::string consentViewTypeName;
    bool askForConsentAutomatically = false;
};

// The "consent" section: the consent views and which of them ask when the service starts.
class ConsentConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "consent";
    static constexpr std::string_view DefaultFileName = "Consent Config Node";

    std::vector<ConsentTypeViewConfiguration> consentTypeViewConfigurations; // none by default

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::Privacy::Configuration
