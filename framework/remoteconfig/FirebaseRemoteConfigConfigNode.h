#pragma once

#include "framework/kernel/config/ConfigNode.h"
#include "framework/remoteconfig/RemoteConfigEditorMode.h"

#include <string>
#include <string_view>

namespace Vantrel::Firebase {

// The "core_firebaseRemoteConfig" section.
class FirebaseRemoteConfigConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "core_firebaseRemoteConfig";

    // Fetches wait until the Firebase analytics service has consent.
    bool delayFetchUntilConsent = false;
    RemoteConfigEditorMode remoteConfigEditorMode = RemoteConfigEditorMode::Disabled;
    std::string appId;
    std::string apiKey;
    std::string projectId;
    // The remote key whose value patches the framework configuration.
    std::string coreDiffKey = "CORE_CONFIG_DIFF";

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::Firebase
