#pragma once

#include "engine/core/Event.h"
#include "framework/testplugins/PluginsTypes.h"

#include <string>

namespace Vantrel::Plugins {

// The device as the native plugins see it: touches blocked and released by the platform, the return
// from the background, device strings, clipboard and vibration.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual ::Engine::Event<>& EnableAllTouches() = 0;
    virtual ::Engine::Event<>& DisableAllTouches() = 0;
    virtual ::Engine::Event<>& BackFromBackground() = 0;
    // The home-screen shortcut the application was started with.
    virtual ::Engine::Event<const std::string&>& StartWithShortcutItem() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    virtual std::string GetDeviceLocalization() = 0;
    virtual std::string GetDeviceLanguage() = 0;
    virtual std::string GetDeviceTypeString() = 0;
    virtual void Vibrate() = 0;
    virtual void Vibrate(VibrationLevel level) = 0;
    virtual void EnableOnDemandVibration() = 0;
    virtual void DisableOnDemandVibration() = 0;
    virtual bool IsOnDemandVibrationEnabled() = 0;
};

} // namespace Vantrel::Plugins
