#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/AdvertisementsTypes.h"
#include "framework/ads/IAdUnitController.h"
#include "framework/ads/ISelector.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements {

// The base of every ad-unit controller of kind T: its providers, its selector, its current provider
// and the state derived from it. The ads service creates one per kind with no arguments, then calls
// Initialize; Deinitialize ends what the controller started.
template <class T> class AdUnitControllerBase : public virtual IAdUnitController<T> {
public:
    static constexpr const char* Advertisements = "Advertisements";

    ~AdUnitControllerBase() override { _cancelTokenSource.Cancel(); }

    const std::vector<ProviderPtr<T>>& Providers() const override { return providers; }
    CombinedCallback<bool> AvailabilityChanged() const override { return _availabilityChanged; }
    void SetAvailabilityChanged(CombinedCallback<bool> value) override { _availabilityChanged = std::move(value); }
    ProviderPtr<T> CurrentProvider() const override { return _currentProvider; }
    AdStateCallback StateChanged() const override { return _stateChanged; }
    void SetStateChanged(AdStateCallback value) override { _stateChanged = std::move(value); }
    // The current provider's state; Default while there is none.
    AdState State() const override { return _currentProvider ? _currentProvider->State() : AdState::Default; }
    bool IsShowing() const override { return isCurrentlyShowing; }

    // Takes the unit's selector from the service and the ads configuration. Throws when the
    // configuration has no entry for the unit, or the entry names no selector.
    void Initialize() override {
        providers.clear();
        AdvertisementsService* service = CoreSeam::GetService<AdvertisementsService>();
        currentSelector = service ? service->GetSelector<T>() : nullptr;
        configNode = CoreSeam::GetConfig().GetConfigNode<Configuration::AdvertisementsConfigNode>(
            Configuration::AdvertisementsConfigNode::ConfigKey);
        if (!currentSelector)
            Log::ErrorFormat("[{0}:{1}:{2}] Selector returned from service was null.", Advertisements, ClassNameOf(*this),
                             "Initialize");
    }
    // Deinitializes the providers, drops them and cancels the running selection or preparation.
    void Deinitialize() override {
        for (const auto& provider : providers)
            provider->Deinitialize();
        providers.clear();
        _cancelTokenSource.Cancel();
        _cancelTokenSource = Engine::CancellationSource();
        prepareOnFinished = false;
    }

    const std::shared_ptr<ISelector<T>>& CurrentSelector() const { return currentSelector; }

protected:
    AdUnitControllerBase() = default;

    // A fresh result of the unit's kind for the latest placement.
    virtual std::shared_ptr<T> GetDefaultResult() = 0;

    void SetCurrentProvider(ProviderPtr<T> provider) {
        const auto node = configNode.lock();
        if (node && node->debugProviderStateChanges && provider != _currentProvider) {
            Log::Info("[" + ClassNameOf(*this) + "] Changing current provider to " +
                      (provider ? ClassNameOf(*provider) : std::string("null")));
        }
        _currentProvider = std::move(provider);
    }

    // The ads configuration, one per kind, taken by Initialize; held by the configuration's owner.
    static inline std::weak_ptr<Configuration::AdvertisementsConfigNode> configNode;

    std::vector<ProviderPtr<T>> providers;
    bool prepareOnFinished = false;
    std::string currentPlacement;
    bool isCurrentlyShowing = false;
    std::shared_ptr<ISelector<T>> currentSelector;
    Engine::CancellationSource _cancelTokenSource;

private:
    CombinedCallback<bool> _availabilityChanged;
    ProviderPtr<T> _currentProvider;
    AdStateCallback _stateChanged;
};

} // namespace Vantrel::Advertisements
