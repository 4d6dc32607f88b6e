#pragma once

#include "framework/testplugins/ISystem.h"
#include "framework/testplugins/TestPluginsConfigNode.h"
#include "framework/testplugins/Utils.h"

#include <memory>

namespace Vantrel::TestPlugins::Sys {

// The device strings from the "testPlugins" section, vibration and clipboard requests only logged,
// and BackFromBackground on each return from the background. The touch events are never raised.
class SystemNative final : public Plugins::ISystem {
public:
    ::Engine::Event<>& EnableAllTouches() override { return _enableAllTouches; }
    ::Engine::Event<>& DisableAllTouches() override { return _disableAllTouches; }
    ::Engine::Event<>& BackFromBackground() override { return _backFromBackground; }
    ::Engine::Event<const std::string&>& StartWithShortcutItem() override { return _startWithShortcutItem; }
    void Initialize() override;
    void Deinitialize() override;
    void CopyToClipboard(const std::string& text) override;
    std::string GetDeviceLocalization() override;
    std::string GetDeviceLanguage() override;
    std::string GetDeviceTypeString() override;
    void Vibrate() override;
    void Vibrate(Plugins::VibrationLevel level) override;
    void EnableOnDemandVibration() override;
    void DisableOnDemandVibration() override;
    bool IsOnDemandVibrationEnabled() override { return false; }

private:
    void OnApplicationPause(bool paused);

    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // Left in the engine host's event when the mock goes without a deinitialization (at quit), where
    // it then does nothing.
    ::Engine::Event<bool>::Handler _pauseHandler;
    bool _subscribed = false;
    Utilities::LifeToken _life;
    ::Engine::Event<> _enableAllTouches;
    ::Engine::Event<> _disableAllTouches;
    ::Engine::Event<> _backFromBackground;
    ::Engine::Event<const std::string&> _startWithShortcutItem;
};

} // namespace Vantrel::TestPlugins::Sys
