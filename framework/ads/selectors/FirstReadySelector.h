#pragma once

#include "framework/ads/AdvertisementsExtensions.h"
#include "framework/ads/ISelector.h"

#include <algorithm>

namespace Vantrel::Advertisements::Selectors {

// The first provider of the list that is ready; when none is, every provider prepares at once and
// the first to get ready wins.
template <class T> class FirstReadySelector : public ISelector<T> {
public:
    Engine::Awaitable<ProviderPtr<T>> SelectProvider(std::vector<ProviderPtr<T>> providers, std::string placement,
                                                    bool immediate,
                                                    Engine::CancellationToken cancellationToken) override {
        return SelectFirstReady(std::move(providers), std::move(placement), immediate, cancellationToken);
    }
    void OnFinished(std::shared_ptr<T>) override {}

protected:
    // The selection itself, without the selector object: it may outlive the selector.
    static Engine::Awaitable<ProviderPtr<T>> SelectFirstReady(std::vector<ProviderPtr<T>> providers,
                                                             std::string placement, bool /*immediate*/,
                                                             Engine::CancellationToken cancellationToken) {
        for (const auto& provider : providers) {
            if (provider && provider->IsReady()) co_return provider;
        }
        std::vector<Engine::Awaitable<ProviderPtr<T>>> pending;
        pending.reserve(providers.size());
        for (const auto& provider : providers)
            pending.push_back(AdvertisementsExtensions::PrepareAsync<T>(provider, placement, cancellationToken));
        while (!pending.empty()) {
            // Among operations already ended, the earliest listed counts first.
            const Engine::Awaitable<ProviderPtr<T>> ended = co_await Engine::WhenAny(pending);
            if (ProviderPtr<T> ready = ended.Result()) co_return ready;
            pending.erase(std::find(pending.begin(), pending.end(), ended));
        }
        co_return nullptr;
    }

    // The first provider of one kind (cross-promotion, or mediation when `crossPromo` is false) alone;
    // when it does not get ready, the first ready of the whole list. `fallbackNote`, when given, is
    // logged on that fall-back.
    static Engine::Awaitable<ProviderPtr<T>> SelectKindFirst(std::vector<ProviderPtr<T>> providers,
                                                            std::string placement, bool immediate,
                                                            Engine::CancellationToken cancellationToken,
                                                            bool crossPromo, const char* fallbackNote) {
        ProviderPtr<T> preferred;
        for (const auto& provider : providers) {
            if (provider && (dynamic_cast<ICrossPromoProvider*>(provider.get()) != nullptr) == crossPromo) {
                preferred = provider;
                break;
            }
        }
        if (preferred) {
            if (co_await AdvertisementsExtensions::PrepareAsync<T>(preferred, placement, cancellationToken))
                co_return preferred;
            if (fallbackNote) Log::Info(fallbackNote);
        }
        co_return co_await SelectFirstReady(std::move(providers), std::move(placement), immediate, cancellationToken);
    }
};

} // namespace Vantrel::Advertisements::Selectors
