#pragma once
// The desktop stand-in for the advertising-identifier bridge class "com.vantrel.gaid.GoogleAdvertisingId".
// Its static "fetchAdvertisingIdInfo(listener)" answers the listener's AdvertisingIdInfoReceived(limit
// ad tracking, id, error text) from a worker thread, where the answer is handled, after
// "answerDelaySeconds" of section "advertisingId". Ad tracking is limited unless the settings say
// otherwise ("limitAdTracking"), so the identifier is unused by default. The identifier is made at the
// first answer and kept in its own file in the persistent-data directory; the call log never holds it.
// "fault": "throw" makes the call throw, "never" leaves it unanswered, "noId" answers without an id.
#include <filesystem>
#include <string_view>

namespace Sdk::Privacy {

class DesktopAdvertisingId {
public:
    static constexpr std::string_view ClassName = "com.vantrel.gaid.GoogleAdvertisingId";
    static constexpr std::string_view SettingsSection = "advertisingId";
    static constexpr std::string_view CallLogName = "advertisingId";

    static void Register();
    // Where the identifier is kept.
    static std::filesystem::path IdFile();
};

} // namespace Sdk::Privacy
