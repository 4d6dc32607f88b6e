/*
 * Registers the configuration fields for reflection by name and repairs older values in a loaded
 * node. `Validate` edits the node in place and returns true when it changed something; a second
 * call then finds nothing left to change.
 */
#include "framework/kernel/time/ServerDateTimeConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::ServerTime {

ENGINE_REFLECT_BASES(ServerDateTimeConfigNode, "Vantrel.ServerTime.ServerDateTimeConfigNode",
                     BASES(Config::ConfigNode), FIELD(useNtpServerDateTimeRequest), FIELD(httpsRequestURL),
                     FIELD(httpsRequestProcessor), FIELD(ntpRequestProcessor), FIELD(spanSource),
                     FIELD(timeout), FIELD(startupRetryInterval), FIELD(startupRetryAttempts),
                     FIELD(manualRetryInterval), FIELD(manualRequestRetryAttempts),
                     FIELD(updateOnBackFromBackground), FIELD(plausibleYearsAfterBuild));
ENGINE_REFLECT_BASES(ServerDateTimeConfig, "Vantrel.ServerTime.ServerDateTimeConfig",
                     BASES(ServerDateTimeConfigNode));

bool ServerDateTimeConfigNode::Validate() {
    bool changed = false;
    // The older class name is replaced by the name of its base class, which does the same work.
    if (httpsRequestProcessor == "Vantrel.ServerTime.CoreWebRequestTimeRequest") {
        httpsRequestProcessor = "Vantrel.ServerTime.HttpClientTimeRequest";
        changed = true;
    }
    if (httpsRequestURL.find("https") == std::string::npos &&
        httpsRequestURL.find("http") != std::string::npos) {
        std::string fixed;
        for (std::size_t i = 0; i < httpsRequestURL.size();) {
            if (httpsRequestURL.compare(i, 4, "http") == 0) {
                fixed += "https";
                i += 4;
            } else {
                fixed += httpsRequestURL[i++];
            }
        }
        httpsRequestURL = fixed;
        Log::WarningFormat("{0} Service Date Time does not support http.", LogPrefix);
        changed = true;
    }
    return changed;
}

} // namespace Vantrel::ServerTime
