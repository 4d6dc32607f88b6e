/*
 * Registers the application metadata section and its per-language entries for reflection, and
 * moves stored data off legacy attribution endpoints. UpgradeVersion changes that one field and
 * reports whether it did.
 */
#include "framework/kernel/metadata/ApplicationMetadataConfigNode.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Metadata::Configuration {

ENGINE_REFLECT(LocalizedPrivacyPolicyUrls, "Vantrel.Metadata.Configuration.LocalizedPrivacyPolicyUrls",
               FIELD(isoLanguageCode), FIELD(privacyPolicyUrl), FIELD(termsOfServiceUrl));
ENGINE_REFLECT_BASES(ApplicationMetadataConfigNode,
                     "Vantrel.Metadata.Configuration.ApplicationMetadataConfigNode",
                     BASES(Config::ConfigNode, Config::IVersionedConfigNode), FIELD(companyIndex),
                     FIELD(useCustomUrls), FIELD(termsOfServiceUrl), FIELD(privacyPolicyUrl),
                     FIELD(localizedUrls), FIELD(advertisingAttributionReportEndpoint), FIELD(appStoreId));

bool ApplicationMetadataConfigNode::UpgradeVersion() {
    static constexpr std::string_view LegacyEndpoints[] = {
        "https://attribution.vantrel.example/legacy-report",
        "https://www.attribution.vantrel.example/legacy-report"};
    for (std::string_view legacy : LegacyEndpoints) {
        // The comparison is exact, so a custom endpoint, or a legacy one written with a trailing
        // slash or in other case, stays as it is. A second call returns false, because the current
        // default is not in the list.
        if (advertisingAttributionReportEndpoint == legacy) {
            advertisingAttributionReportEndpoint = std::string(DefaultAdvertisingAttributionReportEndpoint);
            return true;
        }
    }
    return false;
}

} // namespace Vantrel::Metadata::Configuration
