#include "framework/kernel/initialization/PluginsRemoteConfigHandler.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/config/ConfigTools.h"
#include "framework/kernel/initialization/PluginsRemoteHandlerConfig.h"
#include "framework/testplugins/IPluginsService.h"

namespace Vantrel::Initialization {

ENGINE_REFLECT_BASES(PluginsRemoteHandlerConfig, "Vantrel.Initialization.PluginsRemoteHandlerConfig",
                     BASES(Config::ConfigNode), FIELD(coreDiffKey));
ENGINE_REFLECT_BASES(PluginsRemoteConfigHandler, "Vantrel.Initialization.PluginsRemoteConfigHandler",
                     BASES(IRemoteConfigHandler));

PluginsRemoteConfigHandler::~PluginsRemoteConfigHandler() {
    Unsubscribe();
}

void PluginsRemoteConfigHandler::Initialize(std::function<void()> configDownloadedCallback) {
    coreDiffKey.clear();
    if (Config::Config* config = Core::Config()) {
        if (const auto node = config->GetDeserializedPropertyTree<PluginsRemoteHandlerConfig>(
                PluginsRemoteHandlerConfig::DefaultConfigKey))
            coreDiffKey = node->coreDiffKey;
    }
    if (!coreDiffKey.empty() && _coreInitializedEvent == nullptr) {
        _coreInitializedEvent = &Core::InitializationSucceeded();
        _coreInitializedEvent->Add(_coreInitialized);
    }
    if (configDownloadedCallback) configDownloadedCallback();
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    Plugins::IPluginsService* plugins = Core::Plugins();
    if (plugins == nullptr) return;
    if (plugins->IsInitialized()) {
        _plugins = plugins;
        OnPluginsInitialized();
        return;
    }
    _plugins = plugins;
    plugins->Initialized().Add(_pluginsInitialized);
}

void PluginsRemoteConfigHandler::OnPluginsInitialized() {
    if (_plugins == nullptr) return;
    _plugins->Initialized().Remove(_pluginsInitialized);
    TryApplyPatch();
    // One subscription however often the framework restarts.
    _plugins->Config().NewConfigDownloaded().Remove(_newConfig);
    _plugins->Config().NewConfigDownloaded().Add(_newConfig);
}

void PluginsRemoteConfigHandler::TryApplyPatch() {
    if (_plugins == nullptr) return;
    const std::string value = _plugins->Config().GetParameter(coreDiffKey, "");
    if (!value.empty()) Config::ConfigTools::ApplyPatch(value, true);
}

void PluginsRemoteConfigHandler::Unsubscribe() {
    if (_coreInitializedEvent != nullptr) {
        _coreInitializedEvent->Remove(_coreInitialized);
        _coreInitializedEvent = nullptr;
    }
    if (_plugins != nullptr) {
        _plugins->Initialized().Remove(_pluginsInitialized);
        _plugins->Config().NewConfigDownloaded().Remove(_newConfig);
        _plugins = nullptr;
    }
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    Unsubscribe();
    if (callback) callback();
}

} // namespace Vantrel::Initialization
