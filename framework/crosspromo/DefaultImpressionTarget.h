#pragma once

#include "framework/crosspromo/IClickTarget.h"

namespace Vantrel::CrossPromo {

// Reports an impression by calling its tracking addresses one after another, each through a fresh
// network handler; true when at least one was delivered.
class DefaultImpressionTarget final : public IImpressionTarget {
public:
    static constexpr const char* LogPrefix = "[CP]";

    int Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Sends the ad's completed impression addresses; empty ones are skipped.
    Engine::Awaitable<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) override;
    Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                              std::vector<std::string> impressionEndpoints) override;
    // Completes the addresses through the ad's tracking object first when `processUrls` is set.
    Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                              std::vector<std::string> impressionEndpoints,
                                              bool processUrls) override;

private:
    static Engine::Awaitable<bool> Send(std::vector<std::string> urls, bool skipEmpty);
};

} // namespace Vantrel::CrossPromo
