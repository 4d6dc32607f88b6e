#pragma once
// The desktop stand-in for the Java wrapper class "com.vantrel.firebase.remoteconfig.FirebaseRemoteConfigWrapper"
// and its fetch-data objects. Settings, section "firebaseRemoteConfig":
//   "url"          an HTTPS address answering GET with {"values": {key: text}}; empty: the inline "values"
//   "updatesUrl"   a web socket whose messages {"changed": {key: text}, "removed": [key]} are real-time updates
//   "values"       the values served when there is no "url"
//   "initializeDelaySeconds"  how long "initialize" takes before InitializeSucceeded
//   "fault"        "fail": every fetch fails; "never": fetches are never answered
// Each fetch answers once, from a worker thread: FetchSucceeded with "fetched" true and the complete set
// as changed entries in key order (the set is then kept in its own file); when the server cannot be
// reached, the kept set with "fetched" false, or FetchFailed when nothing is kept.
#include <filesystem>
#include <string_view>

namespace Sdk::Firebase {

class DesktopFirebaseRemoteConfig {
public:
    static constexpr std::string_view ClassName = "com.vantrel.firebase.remoteconfig.FirebaseRemoteConfigWrapper";
    static constexpr std::string_view FetchDataClassName = "com.vantrel.firebase.remoteconfig.FetchData";
    static constexpr std::string_view EntryClassName = "com.vantrel.firebase.remoteconfig.FetchData$Entry";
    static constexpr std::string_view ListClassName = "com.vantrel.firebase.remoteconfig.FetchData$List";
    static constexpr std::string_view SettingsSection = "firebaseRemoteConfig";
    static constexpr std::string_view CallLogName = "firebaseRemoteConfig";
    static constexpr double FetchTimeoutSeconds = 10;

    // Registers the wrapper and fetch-data classes with the Java bridge.
    static void Register();
    // Where the last fetched set is kept.
    static std::filesystem::path KeptValuesFile();
};

} // namespace Sdk::Firebase
