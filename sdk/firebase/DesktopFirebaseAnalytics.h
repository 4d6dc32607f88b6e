#pragma once
// The desktop stand-in for the Java analytics class "com.orvik.sdk.firebase.core.Analytics". It plays
// Firebase's consent mode: events, user properties and the user id reach the call log (sdk
// "firebaseAnalytics") only once "setConsent(true)" has come. Before any consent call they are held in
// order (at most "heldLimit" of section "firebaseAnalytics", the oldest dropped with a warning) and
// delivered at the grant; "setConsent(false)" discards what is held and what follows until a grant.
// The app instance id is made at the first start and kept in its own file in the persistent-data
// directory; "getAppInstanceId" answers the listener from a worker thread.
#include <filesystem>
#include <string_view>

namespace Sdk::Firebase {

class DesktopFirebaseAnalytics {
public:
    static constexpr std::string_view ClassName = "com.orvik.sdk.firebase.core.Analytics";
    static constexpr std::string_view SettingsSection = "firebaseAnalytics";
    static constexpr std::string_view CallLogName = "firebaseAnalytics";

    // Registers the stand-in class with the Java bridge, with nothing held and no consent given.
    static void Register();
    // Where the app instance id is kept.
    static std::filesystem::path AppInstanceIdFile();
};

} // namespace Sdk::Firebase
