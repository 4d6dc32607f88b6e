/*
 * Replaces the push and local notification plugins with objects whose events belong to the plugin
 * itself. The push class works on the configuration node that Initialize reads, so Initialize has
 * to come before calls that expect configured data. The local class holds no node and keeps
 * nothing but its launch event.
 */
#pragma once

#include "framework/testplugins/INotifications.h"
#include "framework/testplugins/TestPluginsConfigNode.h"

#include <memory>

namespace Vantrel::TestPlugins::PushNotifications {

// The configured notifications and push token; nothing is ever received.
class PushNotification final : public Plugins::IPushNotification {
public:
    ::Engine::Event<const std::string&, const std::string&, const std::string&>& NotificationReceived() override {
        // Handlers are added to a member of this object, so the reference must not be used after
        // the plugin is destroyed.
        return _received;
    }
    ::Engine::Event<const std::string&>& RegisterForPushNotifications() override { return _register; }
    ::Engine::Event<const std::map<std::string, std::string>&>& LaunchAfterNotificationWithParams() override {
        return _launch;
    }
    // The node's own list: changes to it change the node.
    std::vector<Plugins::PushNotifications::Push>& Notifications() override;
    // A second call replaces the pointer; if the configuration then yields another node, a list
    // fetched earlier through Notifications() is no longer the one in use.
    void Initialize() override { _configNode = Configuration::TestPluginsConfigNode::Read(); }
    // The node is kept, so the state read by Initialize is still there afterwards.
    void Deinitialize() override {}
    void SetNotificationAlert(bool enable) override;
    std::string PushToken() const;

private:
    // Null until Initialize has run. Sharing ownership keeps the node alive while callers work on
    // the list inside it.
    std::shared_ptr<Configuration::TestPluginsConfigNode> _configNode;
    // Belongs to this object and not to the node, so changes to it do not reach the configuration.
    std::vector<Plugins::PushNotifications::Push> _detached;
    ::Engine::Event<const std::string&, const std::string&, const std::string&> _received;
    ::Engine::Event<const std::string&> _register;
    ::Engine::Event<const std::map<std::string, std::string>&> _launch;
};

} // namespace Vantrel::TestPlugins::PushNotifications

namespace Vantrel::TestPlugins::LocalNotifications {

// Local notifications are only logged; nothing is scheduled or shown.
class LocalNotification final : public Plugins::ILocalNotification {
public:
    ::Engine::Event<const Parameters&>& LaunchAfterLocalNotification() override { return _launch; }
    // There is no node to read, so the class needs no initialization before use.
    void Initialize() override {}
    void Deinitialize() override {}
    void RequestNotificationsPermission() override;
    void ScheduleNotification(const std::string& message, ::Engine::DateTime date) override;
    void ScheduleNotification(const std::string& message, ::Engine::DateTime date,
                              const std::optional<Parameters>& parameters) override;
    void ClearNotifications() override;

private:
    ::Engine::Event<const Parameters&> _launch;
};

} // namespace Vantrel::TestPlugins::LocalNotifications
