/*
 * Keeps one queue per placement name and routes campaign entries, availability questions and
 * rotation to the right one. SetWaterfallsData creates queues on demand, fills them and starts
 * their downloads; until it has run once, availability answers false. A lookup tries the asked
 * placement first, then the default placement. The list lock is released before a queue's own
 * methods are called.
 */
#include "framework/crosspromo/AdUnitControllerBase.h"

#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"

namespace Vantrel::CrossPromo {

AdUnitControllerBase::AdUnitControllerBase(std::shared_ptr<const AdQueueServices> services)
    : services(std::move(services)) {}

bool AdUnitControllerBase::IsAvailable() const {
    std::lock_guard lock(queuesLock);
    return isAvailable;
}

std::shared_ptr<IAd> AdUnitControllerBase::GetAdForPlacement(const std::string&) { return nullptr; }

std::shared_ptr<AdQueue> AdUnitControllerBase::GetQueue(const std::string& placement) const {
    std::lock_guard lock(queuesLock);
    for (const auto& [name, queue] : queues)
        if (name == placement) return queue;
    return nullptr;
}

std::vector<std::shared_ptr<AdQueue>> AdUnitControllerBase::Queues() const {
    std::lock_guard lock(queuesLock);
    std::vector<std::shared_ptr<AdQueue>> all;
    all.reserve(queues.size());
    for (const auto& [name, queue] : queues)
        all.push_back(queue);
    return all;
}

// GetQueue takes the lock itself, and the mutex is not re-entrant, so this must not be called with
// queuesLock held.
std::shared_ptr<AdQueue> AdUnitControllerBase::FindQueue(const std::string& placement) const {
    if (auto queue = GetQueue(placement)) return queue;
    return GetQueue(DefaultPlacement());
}

void AdUnitControllerBase::SetWaterfallsData(const std::vector<WaterfallEntry>& entries) {
    for (const WaterfallEntry& entry : entries) {
        // Two entries for one placement share a queue: the first creates it, the second finds it
        // in the list.
        std::shared_ptr<AdQueue> queue;
        {
            std::lock_guard lock(queuesLock);
            for (const auto& [name, existing] : queues)
                if (name == entry.targetPlacement) queue = existing;
            if (!queue) {
                queue = std::make_shared<AdQueue>(services);
                queue->placementId = entry.targetPlacement;
                queues.emplace_back(entry.targetPlacement, queue);
            }
        }
        queue->Add(AdData::FromWaterfallEntry(entry));
    }
    // Without services or without the callback, one ad per queue is fetched ahead.
    const int inAdvance =
        services && services->adsDownloadedInAdvance ? services->adsDownloadedInAdvance(SupportedAdUnit()) : 1;
    // Works on a copy of the list so that downloads start outside the lock; the shared pointers
    // keep the queues alive meanwhile.
    std::vector<std::pair<std::string, std::shared_ptr<AdQueue>>> all;
    {
        std::lock_guard lock(queuesLock);
        all = queues;
    }
    // The offline queue asks for everything it holds: with 5 ads queued and inAdvance 2, it asks
    // for 5 where another queue asks for 2.
    for (const auto& [name, queue] : all)
        queue->StartDownloadingAssets(name == CrossPromoConfigNode::OfflineQueueName ? queue->Size() : inAdvance);
    std::lock_guard lock(queuesLock);
    isAvailable = true;
}

bool AdUnitControllerBase::IsAdAvailableForPlacement(const std::string& placement) const {
    if (!IsAvailable()) return false;
    const std::shared_ptr<AdQueue> queue = FindQueue(placement);
    if (!queue) return false;
    const ContentRequirements required = RequiredContent();
    return queue->IsNextAdAvailable(required.hostContent, required.assetContent);
}

void AdUnitControllerBase::AdvanceQueue(const std::string& placement) {
    if (placement.empty()) {
        Exceptions::Throw(ArgumentNullException("placement"));
        return;
    }
    if (const std::shared_ptr<AdQueue> queue = FindQueue(placement)) queue->Advance();
}

} // namespace Vantrel::CrossPromo
