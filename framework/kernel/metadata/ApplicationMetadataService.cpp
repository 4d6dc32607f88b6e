/*
 * Answers with the store identifier and legal addresses held in the configuration node that
 * Initialize picks up. Each address request looks for an entry in the device's language, falls
 * back to the general address when there is none, and then optionally adds the mobile-view
 * parameter. Initialize must run first: until then the node is null and these getters return empty
 * strings.
 */
#include "framework/kernel/metadata/ApplicationMetadataService.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

#include <cctype>

namespace Vantrel::Metadata {

ENGINE_REFLECT_INTERFACE(IApplicationMetadataService, "Vantrel.Metadata.IApplicationMetadataService",
                         BASES(ICoreService), ATTR(ServiceIdentifyingTypeAttribute()));
ENGINE_REFLECT_BASES(ApplicationMetadataService, "Vantrel.Metadata.ApplicationMetadataService",
                     BASES(CoreService, IApplicationMetadataService), ATTR(RequiredServicesAttribute()));

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts matter: std::tolower is undefined for negative values other than EOF, and a
        // plain char outside ASCII can be negative.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

} // namespace

void ApplicationMetadataService::Initialize() {
    _applicationIdentifier = ::Engine::Application::identifier();
    std::shared_ptr<Config::Config> config = CoreSeam::Config();
    _config = config ? config->GetDeserializedPropertyTree<Configuration::ApplicationMetadataConfigNode>(
                           Configuration::ApplicationMetadataConfigNode::ConfigKey)
                     : nullptr;
    // With no configuration or no such section, a default node takes its place, whose store
    // identifier and legal addresses are empty.
    if (!_config) _config = std::make_shared<Configuration::ApplicationMetadataConfigNode>();
}

std::string ApplicationMetadataService::StoreApplicationIdentifier() const {
    return _config ? _config->appStoreId : std::string();
}

const Configuration::LocalizedPrivacyPolicyUrls* ApplicationMetadataService::FindLocalizedEntry() const {
    if (!_config) return nullptr;
    const std::string language = SystemLocaleProvider::CultureInfo().TwoLetterISOLanguageName();
    for (const Configuration::LocalizedPrivacyPolicyUrls& entry : _config->localizedUrls) {
        // The first match wins if a language is listed twice. The pointer leads into _config, so
        // it is valid only while that list is unchanged.
        if (EqualsIgnoringCase(entry.isoLanguageCode, language)) return &entry;
    }
    return nullptr;
}

std::string ApplicationMetadataService::WithMobileView(std::string url) {
    // A missing address stays missing; one with a query gets the parameter as one more.
    if (url.empty()) return url;
    if (url.find('?') != std::string::npos) {
        url += '&';
        // The suffix's own '?' is dropped here: "page?id=1" becomes "page?id=1&layout=mobile",
        // while "page" becomes "page?layout=mobile".
        url.append(MobileViewUrlSuffix.substr(1));
    } else {
        url.append(MobileViewUrlSuffix);
    }
    return url;
}

std::string ApplicationMetadataService::GetPrivacyPolicyUrl(bool shouldGetMobileView) const {
    if (!_config) return {};
    const Configuration::LocalizedPrivacyPolicyUrls* localized = FindLocalizedEntry();
    // A matching entry decides alone: if its address is empty, the result is empty and the general
    // one is not tried.
    std::string url = localized ? localized->privacyPolicyUrl : _config->privacyPolicyUrl;
    return shouldGetMobileView ? WithMobileView(std::move(url)) : url;
}

std::string ApplicationMetadataService::GetTermsOfServiceUrl(bool shouldGetMobileView) const {
    if (!_config) return {};
    const Configuration::LocalizedPrivacyPolicyUrls* localized = FindLocalizedEntry();
    std::string url = localized ? localized->termsOfServiceUrl : _config->termsOfServiceUrl;
    return shouldGetMobileView ? WithMobileView(std::move(url)) : url;
}

} // namespace Vantrel::Metadata
