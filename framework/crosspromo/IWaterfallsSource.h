#pragma once

#include "engine/core/Awaitable.h"
#include "framework/crosspromo/AdUnit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vantrel::CrossPromo {

class IAdUnitController;
class IMoreGamesController;

// A store attribution signature for a promoted app.
class IAdSignature {
public:
    virtual ~IAdSignature() = default;

    virtual std::string Signature() const = 0;
    virtual std::string Nonce() const = 0;
    virtual std::int64_t Timestamp() const = 0;
    virtual std::uint16_t CampaignId() const = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string PromotingAppId() const = 0;
};

// Where campaigns come from: asked for one named queue at a time, it feeds the unit controllers.
class IWaterfallsSource {
public:
    using AdControllerLookup = std::function<IAdUnitController*(AdUnit)>;

    virtual ~IWaterfallsSource() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Initialize(AdControllerLookup getAdController) = 0;
    // Requests one named queue; with `cache` the reply is kept for later runs.
    virtual void PrepareQueueByName(const std::string& queueName, bool cache) = 0;
    virtual void Deinitialize() = 0;
    virtual Engine::Awaitable<std::shared_ptr<IAdSignature>>
    GetSkAdNetworkSignatureAsync(const std::string& promotedAppId, AdUnit adUnit, std::uint16_t fidelityType) = 0;
};

// A campaign source that also feeds the more-games page.
class IMoreGamesWaterfallSource {
public:
    virtual ~IMoreGamesWaterfallSource() = default;

    virtual void AttachMoreGamesController(IMoreGamesController* controller) = 0;
};

} // namespace Vantrel::CrossPromo
