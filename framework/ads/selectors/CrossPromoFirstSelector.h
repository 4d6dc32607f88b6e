#pragma once

#include "framework/ads/selectors/FirstReadySelector.h"

namespace Vantrel::Advertisements::Selectors {

// Tries the first cross-promotion provider alone; when it does not get ready, selects the first
// ready of the whole list.
template <class T> class CrossPromoFirstSelector : public FirstReadySelector<T> {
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
        ProviderPtr<T> crossPromo;
        for (const auto& provider : copy) {
            if (dynamic_cast<ICrossPromoProvider*>(provider.get())) {
                crossPromo = provider;
                break;
            }
        }
        if (crossPromo) {
            if (co_await AdvertisementsExtensions::PrepareAsync<T>(crossPromo, placement, cancellationToken))
                co_return crossPromo;
            Log::Info("[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to "
                      "default provider.");
        }
        co_return co_await FirstReadySelector<T>::SelectFirstReady(copy, placement, immediate, cancellationToken);
    }
};

} // namespace Vantrel::Advertisements::Selectors
