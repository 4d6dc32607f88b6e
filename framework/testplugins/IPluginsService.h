#pragma once

#include "engine/core/Event.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/testplugins/IAds.h"
#include "framework/testplugins/IConfig.h"
#include "framework/testplugins/IGameServices.h"
#include "framework/testplugins/INotifications.h"
#include "framework/testplugins/ISocial.h"
#include "framework/testplugins/ISystem.h"
#include "framework/testplugins/ITracking.h"
#include "framework/testplugins/PluginsTypes.h"

namespace Vantrel::Plugins {

// The player's privacy choices once lived here; the consent service holds them now.
class IPrivacy {
public:
    virtual ~IPrivacy() = default;
};

// The native-plugins service: the phone's adverts, analytics, social networks, notifications, game
// services, store rating and remote parameters behind one interface.
class IPluginsService : public virtual ICoreService {
public:
    virtual ::Vantrel::Plugins::GameState GameState() = 0;
    virtual IAds& Ads() = 0;
    virtual ISocial& Social() = 0;
    virtual ISystem& System() = 0;
    virtual IPushNotification& PushNotification() = 0;
    virtual ILocalNotification& LocalNotification() = 0;
    virtual ITracking& Tracking() = 0;
    virtual Configuration::IConfig& Config() = 0;
    virtual IGameServices& GameServices() = 0;
    // No longer offered: throws NotImplementedException.
    virtual IPrivacy& Privacy() = 0;
    virtual void SetGameState(::Vantrel::Plugins::GameState state) = 0;
    // Raised at the end of every initialization.
    virtual ::Engine::Event<>& Initialized() = 0;
};

} // namespace Vantrel::Plugins
