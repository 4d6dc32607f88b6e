/*
 * Builds an embedded square from the next ready campaign of a placement, giving null when the
 * controller is unavailable, the placement has no queue or no campaign is ready. The square gets
 * its own info made from that campaign and placement, and the placement is what it later uses to
 * ask for its successor.
 */
#include "framework/crosspromo/EmbeddedSquareController.h"

#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/EmbeddedSquare.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

namespace Vantrel::CrossPromo {

std::string EmbeddedSquareController::DefaultPlacement() const {
    const std::shared_ptr<Config::Config> config = CoreSeam::Config();
    const auto node = config ? config->GetConfigNode<CrossPromoConfigNode>(CrossPromoConfigNode::ConfigKey) : nullptr;
    return node ? node->embeddedSquareConfiguration.defaultPlacementIdentifier : std::string();
}

std::shared_ptr<IAd> EmbeddedSquareController::GetAdForPlacement(const std::string& placement) {
    if (!IsAvailable()) return nullptr;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return nullptr;
    const std::shared_ptr<AdData> element = queue->GetNextReadyQueueElement(false, true);
    if (!element) return nullptr;
    // The index counts from 0 and is logged from 1: index 0 of three contents reads "1 out of 3".
    Log::InfoFormat("[CP] Created embedded square ad with content at index {0} out of {1}.", element->ContentIndex + 1,
                    static_cast<int>(element->contents.size()));
    return std::make_shared<EmbeddedSquare>(element->localContentAssetUrl().value_or(std::string()), true,
                                            DisplayedAdInfo::FromAdData(element, placement));
}

} // namespace Vantrel::CrossPromo
