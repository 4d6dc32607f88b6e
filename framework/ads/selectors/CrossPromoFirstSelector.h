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
        return FirstReadySelector<T>::SelectKindFirst(std::move(providers), std::move(placement), immediate,
                                                      cancellationToken, true,
                                                      "[Advertisements:CrossPromoFirstSelector] CrossPromo provider was "
                                                      "not ready, falling back to default provider.");
    }
};

} // namespace Vantrel::Advertisements::Selectors
