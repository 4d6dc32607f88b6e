/*
 * Holds the mocks by value and hands each one out as a plugin interface to the game, and some also
 * as their concrete type to tests. Both ways lead to the same object, so what a test sets up on a
 * mock is what the game gets. The mocks live exactly as long as the service, and the config node
 * is shared with whoever else holds it.
 */
#pragma once

#include "framework/kernel/services/CoreService.h"
#include "framework/testplugins/AdsPlugins.h"
#include "framework/testplugins/ConfigPlugin.h"
#include "framework/testplugins/GameServicesPlugin.h"
#include "framework/testplugins/IPluginsService.h"
#include "framework/testplugins/NotificationPlugins.h"
#include "framework/testplugins/SocialPlugins.h"
#include "framework/testplugins/SystemNative.h"
#include "framework/testplugins/TestPluginsConfigNode.h"
#include "framework/testplugins/TrackingPlugin.h"

#include <memory>

namespace Vantrel::TestPlugins {

// The mock native plugins: every answer comes from the "testPlugins" section, asynchronous outcomes
// after short random delays of real time, and every request is logged.
class TestPluginsService final : public CoreService, public Plugins::IPluginsService {
public:
    TestPluginsService();
    ~TestPluginsService() override;

    ::Vantrel::Plugins::GameState GameState() override;
    // The reference points into this service, as do those of the accessors below, so a caller must
    // not keep it past the service's life.
    Plugins::IAds& Ads() override { return _ads; }
    Plugins::ISocial& Social() override { return _social; }
    Plugins::ISystem& System() override { return _system; }
    Plugins::IPushNotification& PushNotification() override { return _pushNotification; }
    Plugins::ILocalNotification& LocalNotification() override { return _localNotification; }
    Plugins::ITracking& Tracking() override { return _tracking; }
    Plugins::Configuration::IConfig& Config() override { return _config; }
    Plugins::IGameServices& GameServices() override { return _gameServices; }
    // Throws NotImplementedException, since no member stands behind it.
    Plugins::IPrivacy& Privacy() override;
    // Logs the state and leaves the node's gameState as it was.
    void SetGameState(::Vantrel::Plugins::GameState state) override;
    ::Engine::Event<>& Initialized() override { return _initialized; }

    // The mocks themselves, for tests and tools.
    Adverts::Ads& AdsMock() { return _ads; }
    Social::SocialPlugins& SocialMock() { return _social; }
    PushNotifications::PushNotification& PushNotificationMock() { return _pushNotification; }
    Leaderboards::GameServicesPlugin& GameServicesMock() { return _gameServices; }
    // The parameters mock, whose SetParameter announces a new download.
    Configuration::Config& GetParameters() { return _config; }
    // May hold null, so check it before use. A copy of the pointer keeps the node alive after the
    // service, and a gameState written through it is what GameState() returns next.
    const std::shared_ptr<Configuration::TestPluginsConfigNode>& ConfigNode() const { return _testPluginsConfigNode; }

protected:
    // Raises Initialized() at its end, so subscribe before it runs.
    void Initialize() override;
    void Deinitialize() override;

private:
    // Declared ahead of the mocks, because members are built in order of declaration and destroyed
    // in reverse: the node is loaded before the first mock exists and released by the service
    // after the last one is gone.
    std::shared_ptr<Configuration::TestPluginsConfigNode> _testPluginsConfigNode;
    Adverts::Ads _ads;
    Tracking::Tracking _tracking;
    Sys::SystemNative _system;
    PushNotifications::PushNotification _pushNotification;
    LocalNotifications::LocalNotification _localNotification;
    // Config() gives this object as the interface, GetParameters() as the mock.
    Configuration::Config _config;
    Social::SocialPlugins _social;
    Leaderboards::GameServicesPlugin _gameServices;
    ::Engine::Event<> _initialized;
};

} // namespace Vantrel::TestPlugins
