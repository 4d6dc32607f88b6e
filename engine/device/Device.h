#pragma once
// The phone's platform services in their desktop forms: the share sheet, opening a web address, the
// clipboard, and what the device reports about itself. Every request is written to the engine console
// and kept in history(), so tests and the headless run can see what the game asked for; what a phone
// would report can be set. Nothing here starts a program or opens a browser. Safe from any thread.
#include "engine/core/Event.h"
#include "engine/device/SystemLanguage.h"
#include "engine/net/NetworkReachability.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One request made of the platform: "Share", "OpenURL", "SetClipboard", "Haptic", ...
struct DeviceCall {
    std::string name;
    std::vector<std::string> arguments;
    friend bool operator==(const DeviceCall&, const DeviceCall&) = default;
};

class Device {
public:
    // Opens the share sheet with `title` as its title and subject and `content` as the text.
    static void Share(std::string_view title, std::string_view content);
    static void OpenURL(std::string_view url);
    static std::string clipboard();
    static void SetClipboard(std::string_view text);

    static std::string deviceModel();
    // Memory in megabytes.
    static int systemMemorySize();
    static SystemLanguage systemLanguage();
    // A language tag such as "en-US".
    static std::string locale();
    static NetworkReachability internetReachability();
    // The operating system's description, such as "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))".
    static std::string operatingSystem();
    // The two-letter region of the locale ("pt-BR" gives "BR"); empty when the locale names none.
    static std::string region();

    // What the device reports, for tests and the headless run. A locale also sets the language.
    static void SetDeviceModel(std::string model);
    static void SetSystemMemorySize(int megabytes);
    static void SetSystemLanguage(SystemLanguage language);
    static void SetLocale(std::string locale);
    static void SetInternetReachability(NetworkReachability reachability);
    static void SetOperatingSystem(std::string description);
    // A region set here wins over the locale's until Reset.
    static void SetRegion(std::string region);

    // Platform stand-ins report each request here. The history keeps the last kHistoryLength requests,
    // oldest first; once it is full each request reuses the oldest one's storage, so a frequent request
    // (a haptic pulse) stops allocating.
    static constexpr std::size_t kHistoryLength = 64;
    static void Record(DeviceCall call);
    static void Record(std::string_view name, std::initializer_list<std::string_view> arguments);
    static std::vector<DeviceCall> history();
    static void ClearHistory();
    // Back to what this machine reports, with an empty clipboard and history.
    static void Reset();

    // Raised for every request, on the thread that made it.
    static inline Event<const DeviceCall&> called;
};

} // namespace Engine
