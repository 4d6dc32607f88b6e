/*
 * Brings the mock plugins up and down as one service and answers the calls that no single mock
 * handles. The constructor reads the shared config node, Initialize starts the mocks in turn and
 * then raises the initialized event, and Deinitialize cancels the delayed steps before it stops
 * the mocks in the same order.
 */
#include "framework/testplugins/TestPluginsService.h"

#include "engine/core/Reflect.h"
#include "engine/core/FormerlyKnownAsAttribute.h"
#include "framework/kernel/NotImplementedException.h"
#include "framework/kernel/enginehost/IEngineHostService.h"
#include "framework/kernel/logger/ILoggerConfiguratorService.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/ServiceDependencyAttribute.h"
#include "framework/testplugins/Utils.h"

namespace Vantrel::TestPlugins {

ENGINE_REFLECT_BASES(
    TestPluginsService, "Vantrel.TestPlugins.TestPluginsService",
    BASES(CoreService, Plugins::IPluginsService),
    ATTR(RequiredServicesAttribute({ServiceTypeName::Of<IEngineHostService>()}),
         InitializeAfterServicesAttribute(
             {ServiceTypeName::Of<FilteredLoggerConfigurator::ILoggerConfiguratorService>()}),
         ::Engine::FormerlyKnownAsAttribute("Vantrel.TestModules.Plugins.Plugins")));

// The mocks are members, made in the order ads, tracking, system, push, local, configuration, social,
// game services; the node is read first.
TestPluginsService::TestPluginsService() : _testPluginsConfigNode(Configuration::TestPluginsConfigNode::Read()) {}

TestPluginsService::~TestPluginsService() = default;

::Vantrel::Plugins::GameState TestPluginsService::GameState() {
    // Read from the node at call time, so a change to the node shows at the next call. Without a
    // node the answer is MainMenu, which is also the node's own default.
    return _testPluginsConfigNode ? _testPluginsConfigNode->gameState : Plugins::GameState::MainMenu;
}

Plugins::IPrivacy& TestPluginsService::Privacy() {
    // The return type is a reference, so with no object to hand out the call has to end in an
    // exception.
    throw NotImplementedException("Privacy is no longer implemented. Used Core.GetService<IConsentService>() instead.");
}

void TestPluginsService::SetGameState(::Vantrel::Plugins::GameState state) {
    // The state goes to the log and is not stored, so GameState() keeps answering from the node.
    Log::Info("Set game state to " + std::string(::Engine::EnumName(state)));
}

void TestPluginsService::Initialize() {
    _ads.Initialize();
    _tracking.Initialize();
    _system.Initialize();
    _pushNotification.Initialize();
    _config.Initialize();
    _social.Initialize();
    _gameServices.Initialize();
    // Raised last, so that a handler finds the mocks above already initialized.
    _initialized.Invoke();
}

void TestPluginsService::Deinitialize() {
    // Comes first, so that steps already scheduled by a mock can't run once that mock is
    // deinitialized. A step scheduled later in this method would not be covered.
    Utilities::Utils::CancelAllPendingActions();
    _ads.Deinitialize();
    _tracking.Deinitialize();
    _system.Deinitialize();
    _pushNotification.Deinitialize();
    _config.Deinitialize();
    _social.Deinitialize();
    _gameServices.Deinitialize();
}

} // namespace Vantrel::TestPlugins
