#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/initialization/IRemoteConfigHandler.h"

#include <string>

namespace Vantrel::Plugins {
class IPluginsService;
}

namespace Vantrel::Initialization {

// The default remote-configuration handler: once the framework has started and the native-plugins
// service is ready, it applies the patch found in the plugins' remote parameter (coreDiffKey), and
// again whenever the plugins download new parameters. It never holds back the start.
class PluginsRemoteConfigHandler final : public IRemoteConfigHandler {
public:
    ~PluginsRemoteConfigHandler() override;

    bool IsAwaitable() const override { return false; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

    const std::string& CoreDiffKey() const { return coreDiffKey; }

private:
    void OnCoreInitialized();
    void OnPluginsInitialized();
    void TryApplyPatch();
    void Unsubscribe();

    std::string coreDiffKey;
    // Core's event this handler subscribed to; kept so that leaving it needs no call into Core.
    ::Engine::Event<>* _coreInitializedEvent = nullptr;
    // The plugins service this handler subscribed to, so that the same one is left.
    Plugins::IPluginsService* _plugins = nullptr;
    ::Engine::Event<>::Handler _coreInitialized = {this, &PluginsRemoteConfigHandler::OnCoreInitialized};
    ::Engine::Event<>::Handler _pluginsInitialized = {this,
                                                      &PluginsRemoteConfigHandler::OnPluginsInitialized};
    ::Engine::Event<>::Handler _newConfig = {this, &PluginsRemoteConfigHandler::TryApplyPatch};
};

} // namespace Vantrel::Initialization
