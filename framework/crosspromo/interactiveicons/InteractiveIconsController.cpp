/*
 * Picks the next campaign for a placement whose app has no live icon, wraps it in an
 * InteractiveIcon and records that icon in the registry. The registry holds strong references,
 * while each icon holds the registry weakly, so the two form no ownership cycle. An icon stays
 * listed until its Destroy calls OnAdUnloaded, and until then its app is passed over.
 */
#include "framework/crosspromo/interactiveicons/InteractiveIconsController.h"

#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/utility/Guid.h"

#include <algorithm>

namespace Vantrel::CrossPromo::InteractiveIcons {

bool IconRegistry::HasLiveIconOf(const std::string& appId) const {
    return std::any_of(icons.begin(), icons.end(),
                       [&](const auto& entry) { return entry.second && entry.second->PromotedAppId() == appId; });
}

void IconRegistry::OnAdUnloaded(const std::string& adId) {
    Log::InfoFormat("[CP] Icon with id {0} has been unloaded.", adId);
    // Drops the registry's share of the icon; an id that is not listed changes nothing.
    std::erase_if(icons, [&](const auto& entry) { return entry.first == adId; });
}

void InteractiveIconsController::Initialize() { AdUnitControllerBase::Initialize(); }

std::string InteractiveIconsController::DefaultPlacement() const {
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    const auto node = config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr;
    return node ? node->interactiveIconsConfiguration.defaultPlacementIdentifier : std::string();
}

std::shared_ptr<IAd> InteractiveIconsController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    std::shared_ptr<AdData> next = queue->GetNextReadyQueueElement(false, true);
    if (!next) return nullptr;
    // Marks where the walk began. If the queue yields A, B and then A again, and both have live
    // icons, the second A ends the walk with null.
    const std::string first = next->internalIdentifier;
    for (;;) {
        if (!registry->HasLiveIconOf(next->internalIdentifier)) {
            const std::string id = Utility::Guid::NewGuid();
            const std::string asset = next->localContentAssetUrl().value_or(std::string());
            auto icon = std::make_shared<InteractiveIcon>(id, asset, DisplayedAdInfo::FromAdData(next, placement),
                                                          registry);
            // Listed before it is returned, so the next request already sees this app as taken.
            registry->icons.emplace_back(id, icon);
            Log::InfoFormat("[CP] Add icon id to icons. Id: {0} Uri: {1}.", id, asset);
            AdvanceQueue(placement);
            // The log counts from one: a ContentIndex of 0 among 3 contents reads as 1 out of 3.
            Log::InfoFormat("[CP] Created interactive icon ad with content at index {0} out of {1}.",
                            next->ContentIndex + 1, static_cast<int>(next->contents.size()));
            return icon;
        }
        // The queue moves past the skipped campaign for good, even when the walk ends without an
        // icon.
        AdvanceQueue(placement);
        next = queue->GetNextReadyQueueElement(false, true);
        if (!next || next->internalIdentifier == first) return nullptr;
    }
}

} // namespace Vantrel::CrossPromo::InteractiveIcons
