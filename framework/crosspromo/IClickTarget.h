#pragma once

#include "engine/core/Awaitable.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAdInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// A way of carrying out a click; higher priorities are tried first.
class IClickTarget {
public:
    virtual ~IClickTarget() = default;

    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // True when the click was carried out.
    virtual Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
    // A click on one app of a split ad, with its completed tracking addresses.
    virtual Engine::Awaitable<bool> ExecuteClick(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo, std::string appId,
                                                 std::vector<std::string> trackingEndpoints) = 0;
};

// A way of reporting an impression; true when it was reported.
class IImpressionTarget {
public:
    virtual ~IImpressionTarget() = default;

    virtual int Priority() const = 0;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    virtual Engine::Awaitable<bool> ExecuteImpression(AdUnit adUnit, std::shared_ptr<IAdInfo> adInfo) = 0;
    virtual Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                      std::vector<std::string> impressionEndpoints) = 0;
    virtual Engine::Awaitable<bool> ExecuteImpression(std::shared_ptr<IAdInfo> adInfo,
                                                      std::vector<std::string> impressionEndpoints,
                                                      bool processUrls) = 0;
};

} // namespace Vantrel::CrossPromo
