#pragma once

#include "engine/core/DateTime.h"
#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::Metadata {

// The "BuildInfo" section: what the build tooling recorded about this build.
class BuildInfoConfigNode final : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "BuildInfo";
    static constexpr std::string_view DefaultNodeFileName = "Build Info Config Node";

    std::string infoString = "N/A";
    std::string version;
    int build = 0;
    // The build time in the invariant general form, "MM/dd/yyyy HH:mm:ss".
    std::string dateTimeText;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }

    // The parsed dateTimeText (after Init); the minimum date when there is none.
    ::Engine::DateTime DateTime() const { return _dateTime; }
    void Init();
    void UpdateBuildInfo(std::string_view productName, std::string_view buildVersion, int buildNumber,
                         std::string_view buildDate, ::Engine::DateTime buildDateTime);

    // The invariant general form of a date and time.
    static std::string FormatInvariant(::Engine::DateTime value);

private:
    ::Engine::DateTime _dateTime = ::Engine::DateTimeMinValue();
};

} // namespace Vantrel::Metadata
