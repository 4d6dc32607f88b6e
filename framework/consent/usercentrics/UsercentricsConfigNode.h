#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Vantrel::Privacy::Usercentrics::Configuration {

enum class UsercentricsPopupLayout : std::int32_t { Default = 0, Sheet = 1, BottomPopup = 2, CenterPopup = 3, Fullscreen = 4 };
enum class UsercentricsLoggerLevel : std::int32_t { None = 0, Error = 1, Warning = 2, Debug = 3 };

// The "usercentrics" section: how the consent platform's layers are shown.
class UsercentricsConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "usercentrics";
    static constexpr std::string_view DefaultAssetName = "Usercentrics Config Node";

    std::string settingsId;           // the platform's own; not read here
    std::string ruleSetId;            // the platform's own; not read here
    std::string alternativeRuleSetId; // passed when consent is reinitialized
    UsercentricsPopupLayout popupLayout = UsercentricsPopupLayout::Default;
    bool shouldPauseEngine = true;
    UsercentricsLoggerLevel loggerLevel = UsercentricsLoggerLevel::None; // not read here
    bool forcePopupDisplay = false;

    std::string Key() const override { return std::string(ConfigKey); }
};

} // namespace Vantrel::Privacy::Usercentrics::Configuration
