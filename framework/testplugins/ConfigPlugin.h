#pragma once

#include "framework/kernel/PropertyTree.h"
#include "framework/testplugins/IConfig.h"
#include "framework/testplugins/TestPluginsConfigNode.h"

#include <map>
#include <memory>
#include <string>

namespace Vantrel::TestPlugins::Configuration {

// The remote parameters: the "config/parameters" object of the "testPlugins" section ("/" in a key
// walks into nested objects). Always downloaded; the download event is raised only by SetParameter.
class Config final : public Plugins::Configuration::IConfig {
public:
    bool IsConfigDownloaded() const override { return true; }
    void Initialize() override;
    void Deinitialize() override {}
    ::Engine::Event<>& NewConfigDownloaded() override { return _newConfigDownloaded; }
    bool IsInReview() override;
    std::string GetParameter(std::string_view key, std::string_view defaultValue) override;

    // A test and tool hook: sets a parameter over the configured ones and announces it as a newly
    // downloaded configuration. Nothing in the game calls it.
    void SetParameter(std::string_view key, std::string value);

private:
    std::shared_ptr<TestPluginsConfigNode> _configNode;
    PropertyTree::PropertyTreePtr _parametersPropertyTree;
    std::map<std::string, std::string, std::less<>> _setParameters;
    ::Engine::Event<> _newConfigDownloaded;
};

} // namespace Vantrel::TestPlugins::Configuration
