/*
 * Gives a config section its key, its default file name and default values that hold until
 * something sets the fields: masking on, consent granted and a generated identifier.
 */
#pragma once

#include "framework/consent/ConsentType.h"
#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/utility/Guid.h"

#include <string>
#include <string_view>

namespace Vantrel::AdvertisingId::Configuration {

// The "advertising_id" section: settings for a stand-alone variant of the service; nothing reads it.
class AdvertisingIdConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "advertising_id";
    static constexpr std::string_view DefaultFileName = "Advertising ID Config Node";

    bool maskAdvertisingIdConsentValueWhenNotRequired = true;
    Privacy::ConsentStatus editorAdvertisingIdConsentStatus = Privacy::ConsentStatus::Granted;
    // The initializer runs for each node that is constructed, so two nodes built with defaults
    // carry different identifiers.
    std::string editorAdvertisingId = Utility::Guid::NewGuid();

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::AdvertisingId::Configuration
