/*
 * Imitates both kinds of notification: the push side reads its list and token from the settings
 * node, and the local-notification calls end as log lines, so nothing is really scheduled.
 */
#include "framework/testplugins/NotificationPlugins.h"

#include "framework/kernel/logger/Log.h"

namespace Vantrel::TestPlugins::PushNotifications {

std::vector<Plugins::PushNotifications::Push>& PushNotification::Notifications() {
    // With settings the caller gets the settings' own list, so changes to it stay there. Without
    // them the spare list is emptied on each call, so nothing a caller added earlier survives.
    if (_configNode) return _configNode->pushNotification.notifications;
    _detached.clear();
    return _detached;
}

std::string PushNotification::PushToken() const {
    return _configNode ? _configNode->pushNotification.pushToken : std::string();
}

void PushNotification::SetNotificationAlert(bool enable) {
    Log::Info(std::string("Push notification state enabled = ") + (enable ? "True" : "False"));
}

} // namespace Vantrel::TestPlugins::PushNotifications

namespace Vantrel::TestPlugins::LocalNotifications {
namespace {

// "yyyy-MM-dd HH:mm:ss"
std::string DateText(::Engine::DateTime date) {
    std::string text = ::Engine::ToSortableString(date);
    // The date part takes indexes 0 to 9, so the separator sits at 10; shorter text is left as it
    // is.
    if (text.size() > 10 && text[10] == 'T') text[10] = ' ';
    return text;
}

} // namespace

void LocalNotification::RequestNotificationsPermission() {
    Log::Info("Requesting permission for local notifications");
}

void LocalNotification::ScheduleNotification(const std::string& message, ::Engine::DateTime date) {
    Log::Info("Schedule local notification '" + message + "' at date " + DateText(date));
}

void LocalNotification::ScheduleNotification(const std::string& message, ::Engine::DateTime date,
                                             const std::optional<Parameters>& parameters) {
    // Absent parameters are logged as 0, the same as an empty map.
    Log::Info("Schedule local notification '" + message + "' at date " + DateText(date) + " with " +
              std::to_string(parameters ? parameters->size() : 0) + " parameters");
}

void LocalNotification::ClearNotifications() { Log::Info("Clear local notifications"); }

} // namespace Vantrel::TestPlugins::LocalNotifications
