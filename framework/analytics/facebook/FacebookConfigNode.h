#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IOvsdkConfigurationImportingConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Facebook::Configuration {

// The "facebook" section: the application's identity with the social network and how its SDK starts.
class FacebookConfigNode final : public Config::ConfigNode, public Config::IOvsdkConfigurationImportingConfigNode {
public:
    static constexpr std::string_view ConfigKey = "facebook";
    static constexpr std::string_view DisplayNameLegacyKey = "Facebook_displayName";
    static constexpr std::string_view AppIdLegacyKey = "Facebook_appId";

    std::string appId;
    std::string displayName;
    std::string clientToken;
    bool initializeAutomatically = true;
    bool cookie = true;
    bool status = true;
    bool xfbml = false;
    bool enableContentProvider = true;

    std::string Key() const override { return std::string(ConfigKey); }
    // Takes the display name, then the application id; a key set differently for the two platforms
    // fails the import and leaves its field as it was.
    bool ImportConfigurationFromOvsdk(Config::IOvsdkConfigurationImporter& importer) override;
};

} // namespace Vantrel::Facebook::Configuration
