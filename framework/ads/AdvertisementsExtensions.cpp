/*
 * Supplies the log time stamp, the time-out and the error text used by the PrepareAsync template
 * and its listener.
 */
#include "framework/ads/AdvertisementsExtensions.h"

#include "engine/core/StringFormat.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::Advertisements {

namespace {
std::weak_ptr<Configuration::AdvertisementsConfigNode> s_configNode;
} // namespace

std::string AdvertisementsExtensions::TimeSinceStartup() {
    return Engine::Format("(time={0:F2}s)", CoreSeam::RealtimeSinceStartup());
}

// The weak pointer does not keep the node alive, so an expired one is fetched again. Without a
// node, the current timeoutDelay comes back and PrepareAsync keeps its value, 10000 unless
// changed.
int AdvertisementsExtensions::ConfiguredTimeout() {
    auto node = s_configNode.lock();
    if (!node) {
        node = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey);
        s_configNode = node;
    }
    return node ? node->timeoutPrepareAfterMs : timeoutDelay;
}

std::string AdvertisementsExtensions::ExceptionText(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "unknown error";
}

} // namespace Vantrel::Advertisements
