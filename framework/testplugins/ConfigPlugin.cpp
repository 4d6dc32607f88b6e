/*
 * Answers parameter lookups from three layers: values set at run time, then the configured tree,
 * then the caller's default. Initialize has to run before the configured layer can answer.
 */
#include "framework/testplugins/ConfigPlugin.h"

#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::TestPlugins::Configuration {

void Config::Initialize() {
    // Cleared first so that initializing again without the section doesn't keep an old tree.
    // Values from SetParameter are left alone and still win.
    _parametersPropertyTree = nullptr;
    const Vantrel::Config::Config& document = CoreSeam::GetConfig();
    if (const auto section = document.GetPropertyTree(TestPluginsConfigNode::ConfigKey))
        _parametersPropertyTree = section->GetPropertyTree("config/parameters");
    _configNode = TestPluginsConfigNode::Read();
}

bool Config::IsInReview() { return _configNode && _configNode->config.isInReview; }

std::string Config::GetParameter(std::string_view key, std::string_view defaultValue) {
    if (const auto set = _setParameters.find(key); set != _setParameters.end()) return set->second;
    if (_parametersPropertyTree && _parametersPropertyTree->ContainsPropertyKey(key))
        if (const auto leaf = _parametersPropertyTree->GetProperty(key)) return leaf->Value();
    return std::string(defaultValue);
}

void Config::SetParameter(std::string_view key, std::string value) {
    // Stored before the event, so handlers read the new value. Setting an equal value again still
    // raises the event.
    _setParameters.insert_or_assign(std::string(key), std::move(value));
    _newConfigDownloaded.Invoke();
}

} // namespace Vantrel::TestPlugins::Configuration
