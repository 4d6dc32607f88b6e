/*
 * Registers the node's fields for reflection and checks its invite settings. The link id matters
 * only while userInviteAttribution is on; otherwise the base class alone decides.
 */
#include "framework/attribution/AppsFlyerConfigNode.h"

#include "engine/core/Reflect.h"
#include "framework/kernel/logger/Log.h"

namespace Vantrel::Attribution::AppsFlyer::Configuration {

ENGINE_REFLECT_BASES(AppsFlyerConfigNode, "Vantrel.Attribution.AppsFlyer.Configuration.AppsFlyerConfigNode",
                     BASES(Config::ConfigNode), FIELD(devKey), FIELD(startAutomatically), FIELD(startRequiresCustomUserId),
                     FIELD(usePurchaseConnector), FIELD(userInviteAttribution), FIELD(oneLinkId), FIELD(debugMode),
                     FIELD(purchaseConnectorSandbox), FIELD(storeVariant));

bool AppsFlyerConfigNode::IsValid() const {
    if (userInviteAttribution) {
        // Tested apart from the length so that the log tells a missing id from a malformed one.
        if (oneLinkId.empty()) {
            Log::WarningFormat("{0} :: {1} :: one link ID is empty.", "AppsFlyerConfigNode", "IsValid");
            return false;
        }
        // The length is counted in bytes: "ab12" passes, "ab123" fails.
        if (oneLinkId.size() != 4) {
            Log::WarningFormat("{0} :: {1} :: one link ID didn't contain the correct format, and should have 4 characters.",
                               "AppsFlyerConfigNode", "IsValid");
            return false;
        }
    }
    // The base check still has to pass after the link id has been accepted.
    return ConfigNode::IsValid();
}

} // namespace Vantrel::Attribution::AppsFlyer::Configuration
