#pragma once

#include "framework/ads/IAdResult.h"
#include "framework/ads/IAdState.h"

#include <memory>
#include <string>

namespace Vantrel::Advertisements {

// One ad source of one kind. A provider class has a constructor without arguments: the controllers
// create every provider class they find.
template <class TResult> class IAdUnitProvider : public virtual IAdState {
public:
    // The result of the current or latest display, made by the provider for the request's placement.
    virtual std::shared_ptr<TResult> CurrentResult() const = 0;
    // Called once, right after construction and before any other call.
    virtual void Initialize() = 0;
    // The provider stops listening to its SDK.
    virtual void Deinitialize() = 0;
    // Starts loading an ad and reports Preparing, then Ready or PrepareFailed.
    virtual void Prepare(const std::string& placement) = 0;
    // Shows the loaded ad and reports its life: WillShow, Showing, Clicked, Finished; or ShowFailed.
    virtual void Show(const std::string& placement) = 0;
    // An ad is loaded and Show would display it now.
    virtual bool IsReady() const = 0;
    // What the loaded ad is expected to earn, in US dollars; 0 when the SDK reports none.
    virtual double ExpectedRevenue() const = 0;
};

// Providers are shared: the controller that built them and the selections that run on them hold them.
template <class TResult> using ProviderPtr = std::shared_ptr<IAdUnitProvider<TResult>>;

// Optional capabilities a provider implements beside IAdUnitProvider<T>; users test for them.

// Removes the provider's visible ad from the screen.
class IHideableAdProvider {
public:
    virtual ~IHideableAdProvider() = default;
    virtual void Hide() = 0;
};

// Destroys the provider's ad and its view.
class IDestroyableAdProvider {
public:
    virtual ~IDestroyableAdProvider() = default;
    virtual void Destroy() = 0;
};

// Implemented only by cross-promotion providers, which is how selectors tell them from mediation ones.
class ICrossPromoProvider {
public:
    virtual ~ICrossPromoProvider() = default;
    // Adds a parameter to the tracking of the provider's next impression.
    virtual void AddTrackingParameter(const std::string& key, const std::string& value) = 0;
};

// The provider may not show an ad for the placement now.
class IPlacementCap {
public:
    virtual ~IPlacementCap() = default;
    virtual bool IsCapped(const std::string& placement) const = 0;
};

// Marks a test provider, created only when the configuration allows it.
class IDummyProvider {
public:
    virtual ~IDummyProvider() = default;
};

} // namespace Vantrel::Advertisements
