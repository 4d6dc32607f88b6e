#pragma once

#include "framework/kernel/config/ConfigNode.h"

#include <string>
#include <string_view>

namespace Vantrel::ServerTime {

// The "core_time" section: which time sources the server-time service asks and how often it retries.
class ServerDateTimeConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "core_time";
    static constexpr std::string_view LogPrefix = "[ServerDateTime]";

    bool useNtpServerDateTimeRequest = true;
    std::string httpsRequestURL;
    std::string httpsRequestProcessor = "Vantrel.ServerTime.EngineWebRequestTimeRequest";
    std::string ntpRequestProcessor = "Vantrel.ServerTime.NtpServerTimeRequest";
    std::string spanSource = "Vantrel.ServerTime.EngineTimeSpanSource";
    int timeout = 5; // seconds per request
    float startupRetryInterval = 5.0f;
    int startupRetryAttempts = -1; // -1: without limit
    float manualRetryInterval = 0.25f;
    int manualRequestRetryAttempts = 2;
    bool updateOnBackFromBackground = false;
    // A server time is taken only from the build date up to this many years after it; any other answer
    // is refused like a malformed one.
    int plausibleYearsAfterBuild = 50;

    std::string Key() const override { return std::string(ConfigKey); }
    bool SupportsGoogleSheets() const override { return false; }
    // Repairs settings edited by hand: the renamed request class, and plain HTTP addresses.
    bool Validate() override;
};

// Older name of the node.
class ServerDateTimeConfig final : public ServerDateTimeConfigNode {};

} // namespace Vantrel::ServerTime
