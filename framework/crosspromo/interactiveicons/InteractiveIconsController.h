#pragma once

#include "framework/crosspromo/AdUnitControllerBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::CrossPromo::InteractiveIcons {

class InteractiveIcon;

// The icons handed out and not yet destroyed, by id; icons reach it weakly, so an icon outliving its
// controller unloads harmlessly.
class IconRegistry {
public:
    std::vector<std::pair<std::string, std::shared_ptr<InteractiveIcon>>> icons;

    bool HasLiveIconOf(const std::string& appId) const;
    void OnAdUnloaded(const std::string& adId);
};

// Hands out one icon per request, never two live icons of the same promoted app: the queue is walked
// until a campaign whose app has no live icon comes up. Handing out an icon moves the queue on.
class InteractiveIconsController final : public AdUnitControllerBase {
public:
    using AdUnitControllerBase::AdUnitControllerBase;

    void Initialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
    AdUnit SupportedAdUnit() const override { return AdUnit::InteractiveIcon; }
    // The configured default placement; empty without the "CrossPromo" node.
    std::string DefaultPlacement() const override;
    ContentRequirements RequiredContent() const override { return {false, true}; }

    void OnAdUnloaded(const std::string& adId) { registry->OnAdUnloaded(adId); }
    std::size_t LiveIconCount() const { return registry->icons.size(); }

private:
    std::shared_ptr<IconRegistry> registry = std::make_shared<IconRegistry>();
};

} // namespace Vantrel::CrossPromo::InteractiveIcons
