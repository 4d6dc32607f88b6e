#pragma once

#include "framework/ads/AdImpressionInfo.h"
#include "framework/ads/CombinedCallback.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/kernel/services/ICoreService.h"

#include "engine/core/TypeRegistry.h"

namespace Vantrel::Advertisements {

// The ads service: one controller per ad-unit kind, the impression callback and the full-screen
// callback.
class IAdvertisementsService : public virtual ICoreService {
public:
    // The controller of kind T; null when there is none.
    template <class T> IAdUnitController<T>* GetAdUnitController() {
        const Engine::TypeInfo* kind = Engine::TypeOf<T>();
        return kind ? dynamic_cast<IAdUnitController<T>*>(GetAdUnitController(*kind)) : nullptr;
    }
    template <class T> IAdUnitController<T>* GetController() { return GetAdUnitController<T>(); }
    // The controller created for a kind; null (logged) when there is none.
    virtual IAdUnitControllerBase* GetAdUnitController(const Engine::TypeInfo& kind) = 0;

    // Whoever learns of a paid impression invokes it; revenue tracking attaches to it.
    virtual CombinedCallback<const IAdImpressionInfo&> AdImpression() const = 0;
    virtual void SetAdImpression(CombinedCallback<const IAdImpressionInfo&> value) = 0;
    // True when a full-screen ad is about to appear, false when it has ended.
    virtual CombinedCallback<bool> FullscreenAdShown() const = 0;
    virtual void SetFullscreenAdShown(CombinedCallback<bool> value) = 0;
};

// The typed controllers of a service; null when it has no controller of that kind or the controller
// does not implement that contract.
struct AdvertisementsServiceExtensions {
    static IInterstitialController* GetInterstitialController(IAdvertisementsService& service);
    static IRewardedController* GetRewardedController(IAdvertisementsService& service);
    static IBannerController* GetBannerController(IAdvertisementsService& service);
};

} // namespace Vantrel::Advertisements
