#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IVersionedConfigNode.h"
#include "framework/kernel/metadata/LocalizedPrivacyPolicyUrls.h"

#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Metadata::Configuration {

// The "core_applicationMetadata" section: the store identifier and the legal addresses of the
// application, optionally per language.
class ApplicationMetadataConfigNode final : public Config::ConfigNode, public Config::IVersionedConfigNode {
public:
    static constexpr std::string_view ConfigKey = "core_applicationMetadata";
    static constexpr std::string_view DefaultAssetName = "Application Metadata Config Node";
    static constexpr std::string_view DefaultAdvertisingAttributionReportEndpoint =
        "https://attribution.vantrel.example/report";

    int companyIndex = 0;       // authoring setting
    bool useCustomUrls = false; // authoring setting
    std::string termsOfServiceUrl;
    std::string privacyPolicyUrl;
    std::vector<LocalizedPrivacyPolicyUrls> localizedUrls;
    std::string advertisingAttributionReportEndpoint =
        std::string(DefaultAdvertisingAttributionReportEndpoint);
    std::string appStoreId;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
    // Replaces a legacy attribution endpoint by the current one.
    bool UpgradeVersion() override;
};

} // namespace Vantrel::Metadata::Configuration
