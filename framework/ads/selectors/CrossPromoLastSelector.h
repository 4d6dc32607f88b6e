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
        return FirstReadySelector<T>::SelectKindFirst(std::move(providers), std::move(placement), immediate,
                                                      cancellationToken, false, nullptr);
    }
};

} // namespace Vantrel::Advertisements::Selectors
