#pragma once

#include "engine/core/Event.h"
#include "framework/crosspromo/IAdInfo.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::CrossPromo {

// One cross-promotion ad of any format, from creation to destruction.
class IAd {
public:
    virtual ~IAd() = default;

    virtual Engine::Event<>& Shown() = 0;
    virtual Engine::Event<>& Hidden() = 0;
    virtual Engine::Event<>& ShowFailed() = 0;
    virtual Engine::Event<>& Clicked() = 0;
    // A copy of what the ad knows about itself.
    virtual std::shared_ptr<IAdInfo> DisplayedAdInfo() const = 0;
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
    // A parameter appended to the ad's tracking addresses.
    virtual void AddTrackingParam(const std::string& key, const std::string& value) = 0;
};

// An ad whose page promotes several apps at once.
class ISplitAd {
public:
    virtual ~ISplitAd() = default;

    // A click on one of the apps, with the tracking addresses the page reports for it.
    virtual void Click(const std::string& appId, const std::vector<std::string>& clickEndpoints) = 0;
    virtual void Impress(const std::string& appId, const std::vector<std::string>& impressionEndpoints) = 0;
};

} // namespace Vantrel::CrossPromo
