/*
 * Separates push notifications from those the game schedules itself with a message and a date.
 * Both sides report a launch caused by a notification through an event with named text values, so
 * listeners should be subscribed before the launch is reported.
 */
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "framework/kernel/plugins/Push.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Plugins {

class IPushNotification {
public:
    virtual ~IPushNotification() = default;
    virtual ::Engine::Event<const std::string&, const std::string&, const std::string&>& NotificationReceived() = 0;
    virtual ::Engine::Event<const std::string&>& RegisterForPushNotifications() = 0;
    virtual ::Engine::Event<const std::map<std::string, std::string>&>& LaunchAfterNotificationWithParams() = 0;
    // The list itself, not a copy: what a caller changes here changes the implementation's list.
    virtual std::vector<PushNotifications::Push>& Notifications() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void SetNotificationAlert(bool enable) = 0;
};

class ILocalNotification {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~ILocalNotification() = default;
    virtual ::Engine::Event<const Parameters&>& LaunchAfterLocalNotification() = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void RequestNotificationsPermission() = 0;
    virtual void ScheduleNotification(const std::string& message, ::Engine::DateTime date) = 0;
    // Absent parameters and an empty map are different values here, so an implementation has to
    // accept both.
    virtual void ScheduleNotification(const std::string& message, ::Engine::DateTime date,
                                      const std::optional<Parameters>& parameters) = 0;
    virtual void ClearNotifications() = 0;
};

} // namespace Vantrel::Plugins
