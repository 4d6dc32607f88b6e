#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdvertisementsService.h"
#include "framework/ads/ISelector.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/ads/events/AdEvents.h"
#include "framework/ads/selectors/FirstReadySelector.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vantrel::Advertisements {

// The ads service: finds the ad-unit kinds of the application, creates and initializes one controller
// per kind, creates each kind's selector from the configured class, distributes the service-wide ad
// events to the controllers that handle them and tells listeners when a full-screen ad starts and ends.
class AdvertisementsService final : public IAdvertisementsService {
public:
    AdvertisementsService();
    ~AdvertisementsService() override;
    AdvertisementsService(const AdvertisementsService&) = delete;
    AdvertisementsService& operator=(const AdvertisementsService&) = delete;

    // The ad-unit kinds present: the registered interfaces derived from IAdResult for which a concrete
    // class derived from AdUnitController<kind> is registered, in registry order.
    static std::vector<const Engine::TypeInfo*> GetAdResultTypes();
    // "AdUnitController<IBannerAdResult>".
    static std::string GetTypeLabel(const Engine::TypeInfo* type) { return Advertisements::GetTypeLabel(type); }

    using IAdvertisementsService::GetAdUnitController;
    // Initializes the service first when it has never been initialized.
    IAdUnitControllerBase* GetAdUnitController(const Engine::TypeInfo& kind) override;

    CombinedCallback<const IAdImpressionInfo&> AdImpression() const override { return _adImpression; }
    void SetAdImpression(CombinedCallback<const IAdImpressionInfo&> value) override { _adImpression = std::move(value); }
    CombinedCallback<bool> FullscreenAdShown() const override { return _fullscreenAdShown; }
    void SetFullscreenAdShown(CombinedCallback<bool> value) override { _fullscreenAdShown = std::move(value); }

    bool IsInitialized() const override { return _isInitialized; }

    // A new selector for kind T, of the class its unit entry names; a first-ready selector (logged) when
    // that class makes none. Throws when the kind has no entry, the entry names no selector, or the
    // named class is no one-parameter generic class with a class for T.
    template <class T> std::shared_ptr<ISelector<T>> GetSelector();

    // Tells the controllers that handle events of class T (a class derived from IAdEvent), then the
    // full-screen listeners. For the ads module's controllers.
    template <class T> void RaiseEvent();

    // The controllers in creation order.
    std::vector<IAdUnitControllerBase*> Controllers() const;

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    struct EventListeners {
        CombinedCallback<> listeners;
        std::shared_ptr<Events::IAdEvent> adEvent; // the one object passed on every raise
    };

    std::unique_ptr<IAdUnitControllerBase> CreateControllerFor(const Engine::TypeInfo& kind);
    const Engine::TypeInfo* CloseSelectorType(const Engine::TypeInfo& selectorType, const Engine::TypeInfo& kind);
    template <class T> EventListeners& CreateAdEventHandlerDelegates();
    void InvokeFullscreenAdShown(bool shown);
    void OnApplicationQuit();
    void Unsubscribe();

    // One controller per kind in creation order; absent until the first Initialize.
    std::vector<std::pair<const Engine::TypeInfo*, std::unique_ptr<IAdUnitControllerBase>>> _controllerDict;
    bool _hasControllerDict = false;
    std::shared_ptr<Configuration::AdvertisementsConfigNode> _configNode;
    std::vector<std::pair<const Engine::TypeInfo*, EventListeners>> _adEventDelegates;
    bool _isInitialized = false;
    CombinedCallback<const IAdImpressionInfo&> _adImpression;
    CombinedCallback<bool> _fullscreenAdShown;
    bool _quitSubscribed = false;
};

template <class T> std::shared_ptr<ISelector<T>> AdvertisementsService::GetSelector() {
    const Engine::TypeInfo* kind = Engine::TypeOf<T>();
    if (!_configNode)
        _configNode = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey);
    const Engine::TypeInfo* selectorType = _configNode ? _configNode->GetSelectorTypeForAdUnit(*kind) : nullptr;
    if (!selectorType) {
        Log::ErrorFormat("[Advertisements:{0}] NO SELECTOR TYPE FOUND for {1}.", "GetSelector", SimpleName(kind));
    } else if (const Engine::TypeInfo* closed = CloseSelectorType(*selectorType, *kind)) {
        if (std::shared_ptr<ISelector<T>> created = closed->CreateAs<ISelector<T>>()) return created;
    }
    auto fallback = std::make_shared<Selectors::FirstReadySelector<T>>();
    Log::InfoFormat("[{0}:{1}] Failed creating selector instance of '{2}', using '{3}' as fallback.",
                    "AdvertisementsService", "GetSelector", FullName(selectorType), ClassNameOf(*fallback));
    return fallback;
}

template <class T> AdvertisementsService::EventListeners& AdvertisementsService::CreateAdEventHandlerDelegates() {
    EventListeners built;
    built.adEvent = std::make_shared<T>();
    const T* adEvent = static_cast<const T*>(built.adEvent.get());
    for (const auto& [kind, controller] : _controllerDict) {
        // The handler contract is contravariant: a handler of every ad event takes this one too.
        if (auto* handler = dynamic_cast<Events::IAdEventHandler<T>*>(controller.get())) {
            built.listeners = CombinedCallback<>::Combine(built.listeners, [handler, adEvent] { handler->OnAdEvent(*adEvent); },
                                                          built.adEvent);
        } else if (auto* any = dynamic_cast<Events::IAdEventHandler<Events::IAdEvent>*>(controller.get())) {
            built.listeners = CombinedCallback<>::Combine(built.listeners, [any, adEvent] { any->OnAdEvent(*adEvent); },
                                                          built.adEvent);
        }
    }
    _adEventDelegates.emplace_back(Engine::TypeOf<T>(), std::move(built));
    return _adEventDelegates.back().second;
}

template <class T> void AdvertisementsService::RaiseEvent() {
    static_assert(std::is_base_of_v<Events::IAdEvent, T> && std::is_default_constructible_v<T>,
                  "an ad event is a class derived from IAdEvent with a parameterless constructor");
    const Engine::TypeInfo* type = Engine::TypeOf<T>();
    EventListeners* entry = nullptr;
    for (auto& [eventType, listeners] : _adEventDelegates) {
        if (eventType == type) entry = &listeners;
    }
    if (!entry) entry = &CreateAdEventHandlerDelegates<T>();
    // A copy: a listener may raise again, which can grow the list of entries.
    const CombinedCallback<> listeners = entry->listeners;
    listeners.Invoke();
    if constexpr (std::is_same_v<T, Events::FullscreenAdShownEvent>) InvokeFullscreenAdShown(true);
    if constexpr (std::is_same_v<T, Events::FullscreenAdHiddenEvent>) InvokeFullscreenAdShown(false);
}

} // namespace Vantrel::Advertisements
