#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/kernel/config/IOvsdkConfigurationImportingConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// The "firebase" section of cloud messaging. Nothing reads its switches at run time; the editor can take
// "push_manual" from the legacy SDK configuration.
class FirebaseCloudMessagingConfigNode final : public Config::ConfigNode, public Config::IOvsdkConfigurationImportingConfigNode {
public:
    static constexpr std::string_view ConfigKey = "firebase";
    static constexpr std::string_view PushManualLegacyKey = "push_manual";

    bool pushManual = false;
    bool developmentForApsEnvironment = false;
    bool requestPermissionOnStart = true;

    std::string Key() const override { return std::string(ConfigKey); }
    // Takes the Android value, or the iOS one when only it is given; two different values fail the import.
    bool ImportConfigurationFromOvsdk(Config::IOvsdkConfigurationImporter& importer) override;
};

} // namespace Vantrel::Firebase
