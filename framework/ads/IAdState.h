#pragma once

#include "framework/ads/AdState.h"
#include "framework/ads/CombinedCallback.h"

namespace Vantrel::Advertisements {

using AdStateCallback = CombinedCallback<AdState>;

// The state that every provider and every controller exposes, with its listeners.
class IAdState {
public:
    virtual ~IAdState() = default;

    virtual AdState State() const = 0;
    virtual AdStateCallback StateChanged() const = 0;
    // Replaces the listeners.
    virtual void SetStateChanged(AdStateCallback value) = 0;
};

} // namespace Vantrel::Advertisements
