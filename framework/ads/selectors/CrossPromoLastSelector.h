#pragma once

#include "framework/ads/selectors/FirstReadySelector.h"

namespace Vantrel::Advertisements::Selectors {

// Tries the first mediation provider alone; when it does not get ready, selects the first ready of
// the whole list.
template <class T> class CrossPromoLastSelector : public FirstReadySelector<T> {
public:
    Engine::Awaitable<ProviderPtr<T>> SelectProvider(std::vector<ProviderPtr<T>> providers, std::string placement,
                                                    bool immediate,
                                                    Engine::CancellationToken cancellationToken) override {
        return Select(std::move(providers), std::move(placement), immediate, cancellationToken);
    }

private:
    static Engine::Awaitable<ProviderPtr<T>> Select(std::vector<ProviderPtr<T>> providers, std::string placement,
                                                   bool immediate, Engine::CancellationToken cancellationToken) {
        const std::vector<ProviderPtr<T>> copy = providers;
        ProviderPtr<T> mediation;
        for (const auto& provider : copy) {
            if (provider && !dynamic_cast<ICrossPromoProvider*>(provider.get())) {
                mediation = provider;
                break;
            }
        }
        if (mediation) {
            if (co_await AdvertisementsExtensions::PrepareAsync<T>(mediation, placement, cancellationToken))
                co_return mediation;
        }
        co_return co_await FirstReadySelector<T>::SelectFirstReady(copy, placement, immediate, cancellationToken);
    }
};

} // namespace Vantrel::Advertisements::Selectors
