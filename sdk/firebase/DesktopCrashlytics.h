#pragma once
// The desktop stand-in for the Java crash-reporting class "com.orvik.sdk.firebase.FCrashlytics". Its
// statics ("setCustomKey", "logMessage", "setUserId", "reportException",
// "setCrashlyticsCollectionEnabled") are recorded in the call log (sdk "crashlytics"); it keeps the
// custom keys, the last "keptLogLines" log lines (section "crashlytics"), the user id and the reported
// exceptions. Collection starts disabled. While it is enabled, a crash (the engine's fatal-error path)
// writes a report of all that and the crash message to the persistent-data directory; the next start
// (Register) sends that report (call log "sendReport") and deletes it.
#include <filesystem>
#include <string_view>

namespace Sdk::Firebase {

class DesktopCrashlytics {
public:
    static constexpr std::string_view ClassName = "com.orvik.sdk.firebase.FCrashlytics";
    static constexpr std::string_view SettingsSection = "crashlytics";
    static constexpr std::string_view CallLogName = "crashlytics";

    // Registers the class with collection disabled and nothing kept, and sends a report a crash left.
    static void Register();
    // Unregisters the class and takes its crash handler off the fatal-error path.
    static void Unregister();
    // Where a crash leaves its report.
    static std::filesystem::path ReportFile();
};

} // namespace Sdk::Firebase
