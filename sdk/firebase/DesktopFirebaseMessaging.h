#pragma once
// The desktop stand-in for the Java messaging class
// "com.orvik.plugins.firebase.messaging.OVFirebaseMessagingService". Its static field
// "RECEIVER_OBJECT_NAME" names the scene object it answers ("FirebaseMessagingReceiver"); "fetchToken()"
// answers from a worker thread by named message, OnTokenFetchSucceeded(token) with the "token" of
// section "messaging" (else a random one made once and kept in its own file in the persistent-data
// directory) or, with "tokenFails", OnTokenFetchFailed(message). "clearNotifications()" and
// "manualRegisterNotification()" are recorded in the call log (sdk "messaging"). The launch extras of
// the section stand for the notification that opened the game.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sdk::Firebase {

class DesktopFirebaseMessaging {
public:
    static constexpr std::string_view ClassName = "com.orvik.plugins.firebase.messaging.OVFirebaseMessagingService";
    static constexpr std::string_view ReceiverObjectName = "FirebaseMessagingReceiver";
    static constexpr std::string_view SettingsSection = "messaging";
    static constexpr std::string_view CallLogName = "messaging";

    static void Register();
    // Where the made token is kept.
    static std::filesystem::path TokenFile();
    // The "launchExtras" of the settings, as text, by key.
    static std::vector<std::pair<std::string, std::string>> LaunchExtras();
    // What a named message to the receiver carries in the call log for a token: its first 6 characters
    // and its length.
    static std::string MaskedToken(std::string_view token);
};

} // namespace Sdk::Firebase
