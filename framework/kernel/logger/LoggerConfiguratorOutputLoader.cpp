/*
 * Supplies the logger with the configuration node and passes on its remote updates. Load stores
 * the node in a process-wide slot, from which the static getter and AutogenerateCategories read,
 * and subscribes to its update event.
 */
#include "framework/kernel/logger/LoggerConfiguratorOutputLoader.h"

#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/LoggerOutputInitializer.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::FilteredLoggerConfigurator {

namespace {

std::shared_ptr<LoggerConfiguratorConfigNode>& LoadedNode() {
    static std::shared_ptr<LoggerConfiguratorConfigNode> node;
    return node;
}

// Its address identifies the loader, so Register and Unregister must both pass this function.
std::unique_ptr<FilteredLogger::ILoggerOutputConfigLoader> CreateLoader() {
    return std::make_unique<LoggerConfiguratorOutputLoader>();
}

} // namespace

LoggerConfiguratorOutputLoader::~LoggerConfiguratorOutputLoader() {
    StopListening();
}

void LoggerConfiguratorOutputLoader::Register() {
    FilteredLogger::LoggerOutputInitializer::RegisterLoader(&CreateLoader);
}

void LoggerConfiguratorOutputLoader::Unregister() {
    FilteredLogger::LoggerOutputInitializer::UnregisterLoader(&CreateLoader);
}

void LoggerConfiguratorOutputLoader::StopListening() {
    // The handler captures this, and the process-wide slot can keep the node alive longer than the
    // loader, so the destructor must unsubscribe.
    if (_listenedNode) _listenedNode->UpdatedExternally -= _updatedHandler;
    _listenedNode.reset();
}

FilteredLogger::ILoggerOutputConfig* LoggerConfiguratorOutputLoader::Load() {
    // Must precede the new handler below, because removing the old subscription needs the old
    // handler.
    StopListening();
    std::shared_ptr<Config::Config> config = CoreSeam::Config();
    std::shared_ptr<LoggerConfiguratorConfigNode> node =
        config ? config->GetConfigNode<LoggerConfiguratorConfigNode>() : nullptr;
    if (!node) node = std::make_shared<LoggerConfiguratorConfigNode>();
    LoadedNode() = node;
    _listenedNode = node;
    LoggerConfiguratorConfigNode* raw = node.get();
    // An update changes the node in place, so it is both new and old configuration. The raw
    // pointer keeps the node's event from owning the node.
    _updatedHandler = ::Engine::Delegate<void()>([this, raw] { OnLoggerOutputConfigChangedFrom(raw, raw); });
    node->UpdatedExternally += _updatedHandler;
    return raw;
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    const std::shared_ptr<LoggerConfiguratorConfigNode>& node = LoadedNode();
    return node ? node->releaseBuildFilterSettings.autogenerateCategories : false;
}

LoggerConfiguratorConfigNode* LoggerConfiguratorOutputLoader::LoggerOutputConfig() {
    return LoadedNode().get();
}

} // namespace Vantrel::FilteredLoggerConfigurator
