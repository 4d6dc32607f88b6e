/*
 * Declares the service that hands out metadata values from one configuration node, taken at
 * Initialize. The address getters without a parameter forward to the others with false, so both
 * forms follow one path.
 */
#pragma once

#include "framework/kernel/metadata/ApplicationMetadataConfigNode.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/services/CoreService.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vantrel::Metadata {

class ApplicationMetadataService final : public CoreService, public IApplicationMetadataService {
public:
    // Must start with '?': WithMobileView appends it whole to an address without a query and
    // otherwise swaps that first character for '&'.
    static constexpr std::string_view MobileViewUrlSuffix = "?layout=mobile";

    std::string StoreApplicationIdentifier() const override;
    std::string GetPrivacyPolicyUrl() const override { return GetPrivacyPolicyUrl(false); }
    std::string GetPrivacyPolicyUrl(bool shouldGetMobileView) const override;
    std::string GetTermsOfServiceUrl() const override { return GetTermsOfServiceUrl(false); }
    std::string GetTermsOfServiceUrl(bool shouldGetMobileView) const override;

    const std::string& ApplicationIdentifier() const { return _applicationIdentifier; }

protected:
    void Initialize() override;
    void Deinitialize() override {}

private:
    // The entry of `localizedUrls` for the device's language; null when none matches.
    const Configuration::LocalizedPrivacyPolicyUrls* FindLocalizedEntry() const;
    // Adds the mobile-view parameter, after any query the address already has.
    static std::string WithMobileView(std::string url);

    std::string _applicationIdentifier;
    // Null until Initialize runs and set from then on, since Initialize falls back to a default
    // node and Deinitialize leaves it alone.
    std::shared_ptr<Configuration::ApplicationMetadataConfigNode> _config;
};

} // namespace Vantrel::Metadata
