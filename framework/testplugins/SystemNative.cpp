/*
 * Serves device strings from the configuration node and turns the engine's pause signal into
 * BackFromBackground. Initialize reads the node and hooks the signal, and Deinitialize unhooks it.
 * Without a node the strings are empty.
 */
#include "framework/testplugins/SystemNative.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <string>

namespace Vantrel::TestPlugins::Sys {

void SystemNative::Initialize() {
    _configNode = Configuration::TestPluginsConfigNode::Read();
    // A repeated Initialize refreshes the node but must not add the handler again, or one return
    // would raise BackFromBackground twice.
    if (_subscribed) return;
    _pauseHandler = [alive = _life.Weak(), this](bool paused) {
        // Tested before this is touched, because the handler can outlast the object.
        if (!alive.expired()) OnApplicationPause(paused);
    };
    CoreSeam::ApplicationPause().Add(_pauseHandler);
    _subscribed = true;
}

void SystemNative::Deinitialize() {
    if (!_subscribed) return;
    // The handler is kept as a member so that the one added can be named here.
    CoreSeam::ApplicationPause().Remove(_pauseHandler);
    _subscribed = false;
}

void SystemNative::OnApplicationPause(bool paused) {
    if (!paused) _backFromBackground.Invoke();
}

void SystemNative::CopyToClipboard(const std::string&) { Log::Info("Copy to clipboard"); }

std::string SystemNative::GetDeviceLocalization() {
    return _configNode ? _configNode->system.deviceLocalization : std::string();
}

std::string SystemNative::GetDeviceLanguage() {
    return _configNode ? _configNode->system.deviceLanguage : std::string();
}

std::string SystemNative::GetDeviceTypeString() {
    return _configNode ? _configNode->system.deviceTypeString : std::string();
}

void SystemNative::Vibrate() { Vibrate(Plugins::VibrationLevel::Medium); }

void SystemNative::Vibrate(Plugins::VibrationLevel level) {
    Log::Info("Test Plugins Vibrate with level '" + std::string(::Engine::EnumName(level)) + "'");
}

void SystemNative::EnableOnDemandVibration() {
    Log::Info("Test Plugins Enable On Demand Vibration called. Vibration is not supported by test plugins");
}

void SystemNative::DisableOnDemandVibration() {
    Log::Info("Test Plugins Disable On Demand Vibration called. Vibration is not supported by test plugins");
}

} // namespace Vantrel::TestPlugins::Sys
