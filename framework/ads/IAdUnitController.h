#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "framework/ads/CombinedCallback.h"
#include "framework/ads/IAdResult.h"
#include "framework/ads/IAdState.h"
#include "framework/ads/IAdUnitProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements {

// The placement of requests that name none.
inline constexpr const char* DefaultPlacement = "default";

// What the ads service needs of every controller, whatever its kind.
class IAdUnitControllerBase : public virtual IAdState {
public:
    // Called once by the service after creating the controller.
    virtual void Initialize() = 0;
    // Called when the service is deinitialized.
    virtual void Deinitialize() = 0;
    virtual void Prepare(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;
    // The same with the "default" placement.
    virtual void Prepare() = 0;
    virtual void Show() = 0;
};

// A controller's events; when each is raised is fixed by the controller.
template <class T> class IAdStateChangeEvents {
public:
    virtual ~IAdStateChangeEvents() = default;

    virtual Engine::Event<>& Ready() = 0;
    virtual Engine::Event<>& PrepareFailed() = 0;
    virtual Engine::Event<>& WillShow() = 0;
    virtual Engine::Event<>& Showing() = 0;
    virtual Engine::Event<>& ShowFailed() = 0;
    virtual Engine::Event<>& Clicked() = 0;
    virtual Engine::Event<std::shared_ptr<T>>& Finished() = 0;
};

// The controller of one ad-unit kind T.
template <class T> class IAdUnitController : public virtual IAdUnitControllerBase, public virtual IAdStateChangeEvents<T> {
public:
    using PrepareCallback = Engine::Delegate<void(bool)>;
    using ResultCallback = Engine::Delegate<void(std::shared_ptr<T>)>;

    using IAdUnitControllerBase::Prepare;
    using IAdUnitControllerBase::Show;

    // The provider in use; null when there is none.
    virtual ProviderPtr<T> CurrentProvider() const = 0;
    // One-shot: true when the unit is ready, false when the preparation failed.
    virtual void Prepare(PrepareCallback prepareCallback, const std::string& placement) = 0;
    // One-shot: the result of the display.
    virtual void Show(ResultCallback resultCallback, const std::string& placement) = 0;
    virtual void Prepare(PrepareCallback prepareCallback) = 0;
    virtual void Show(ResultCallback resultCallback) = 0;
    virtual bool IsReady() const = 0;
    virtual bool IsShowing() const = 0;
    // Told every prepare outcome.
    virtual CombinedCallback<bool> AvailabilityChanged() const = 0;
    virtual void SetAvailabilityChanged(CombinedCallback<bool> value) = 0;
    virtual const std::vector<ProviderPtr<T>>& Providers() const = 0;
};

class IInterstitialController : public virtual IAdUnitController<IInterstitialAdResult> {};
class IRewardedController : public virtual IAdUnitController<IRewardedAdResult> {};

class IBannerController : public virtual IAdUnitController<IBannerAdResult> {
public:
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

} // namespace Vantrel::Advertisements
