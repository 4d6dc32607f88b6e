#pragma once

#include "framework/crosspromo/AdQueue.h"
#include "framework/crosspromo/IAdUnitController.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo {

// The base of the queue-based unit controllers: one placement queue per placement name, filled from
// the campaign source, answering availability and moving the rotation on. A derived controller names
// its format, its default placement and the files its ads need, and builds its ad from the campaign
// its queue hands out.
class AdUnitControllerBase : public IAdUnitController {
public:
    // The files a format's ads need: the host page, the content file.
    struct ContentRequirements {
        bool hostContent = false;
        bool assetContent = false;
    };

    explicit AdUnitControllerBase(std::shared_ptr<const AdQueueServices> services);

    bool IsAvailable() const override;
    void Initialize() override {}
    void Deinitialize() override {}
    virtual AdUnit SupportedAdUnit() const = 0;
    // The placement whose queue answers for a placement without one.
    virtual std::string DefaultPlacement() const = 0;
    // What GetAdForPlacement asks its queue for; availability asks the same.
    virtual ContentRequirements RequiredContent() const = 0;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

    bool IsAdAvailableForPlacement(const std::string& placement) const final;
    // An empty placement goes to the exceptions policy and changes nothing.
    void AdvanceQueue(const std::string& placement) final;

    // The queue of the placement, else of the default placement; null when neither exists.
    std::shared_ptr<AdQueue> FindQueue(const std::string& placement) const;
    // The queue of exactly that placement; null when it has none.
    std::shared_ptr<AdQueue> GetQueue(const std::string& placement) const;

protected:
    const std::shared_ptr<const AdQueueServices>& Services() const { return services; }
    // Every placement's queue, in the order the placements first came.
    std::vector<std::shared_ptr<AdQueue>> Queues() const;

private:
    std::shared_ptr<const AdQueueServices> services;
    // Guards the list itself; each queue guards its own content.
    mutable std::mutex queuesLock;
    std::vector<std::pair<std::string, std::shared_ptr<AdQueue>>> queues;
    bool isAvailable = false;
};

} // namespace Vantrel::CrossPromo
