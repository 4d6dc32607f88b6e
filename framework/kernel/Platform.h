#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Vantrel {

// The platform this build was made for, read from the packaged resource the build writes.
class Platform {
public:
    static constexpr int MissingPlatformFile = -2;
    static constexpr int Unknown = 0;
    static constexpr int iOS = 1;
    static constexpr int tvOS = 2;
    static constexpr int Android = 3;
    static constexpr int Amazon = 4;
    static constexpr int Windows = 5;
    static constexpr int WSAPlayer = 5;
    static constexpr int macOS = 7;
    static constexpr int WindowsStandalone = 8;
    static constexpr int Linux = 9;
    static constexpr int WebGL = 10;
    static constexpr int SamsungTV = 11;
    static constexpr int Switch = 12;
    static constexpr int DedicatedServer = 13;

    // Every platform number once, Amazon before Android.
    static constexpr std::array<int, 12> AllPlatforms{
        iOS,   tvOS,  Amazon,    Android, Windows,        macOS, WindowsStandalone,
        Linux, WebGL, SamsungTV, Switch,  DedicatedServer};

    // The packaged text resource holding the build's platform number.
    static constexpr std::string_view PlatformFileResourcePath = "Core/BuildDefines/platformInfo";
    // Where that resource lives in the project's sources.
    static constexpr std::string_view CoreResourcesPath = "Assets/Core/Resources/";

    // The build's platform number. Read once and kept; while the resource is missing (-2) it is
    // looked for again at every call.
    static int Current();
    static std::string CurrentPlatformName();
    static std::string GetPlatformName(int platform);

    // Reads the resource: its number, 0 when the text is not a number, -2 when there is none.
    static int ReadPlatformFile();
    // Reads the resource again into the kept number.
    static void ReloadCurrentPlatformFile();
};

} // namespace Vantrel
