#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/CancellationToken.h"
#include "framework/ads/IAdUnitProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements {

// Every selector implements it.
class ISelectorMarker {
public:
    virtual ~ISelectorMarker() = default;
};

// Picks the provider a unit of kind T prepares and uses for one request.
template <class T> class ISelector : public virtual ISelectorMarker {
public:
    // Ends with the chosen provider, or with null when none got ready. `immediate` is true when a show
    // request prepares. The list is the controller's, in its order; it is not changed.
    virtual Engine::Awaitable<ProviderPtr<T>> SelectProvider(std::vector<ProviderPtr<T>> providers,
                                                            std::string placement, bool immediate,
                                                            Engine::CancellationToken cancellationToken) = 0;
    // The result of a finished show of this unit.
    virtual void OnFinished(std::shared_ptr<T> result) = 0;
};

} // namespace Vantrel::Advertisements
