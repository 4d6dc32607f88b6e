#pragma once

#include "framework/consent/Consent.h"

#include <functional>

namespace Vantrel::Privacy::Usercentrics {

// The consent platform behind the view.
class UsercentricsNativeProxyWrapper {
public:
    using Callback = std::function<void(const ConsentViewResult&)>;
    virtual ~UsercentricsNativeProxyWrapper() = default;
    virtual void ShowFirstLayerIfNeeded(Callback callback) = 0;
    virtual void ShowSecondLayer(Callback callback) = 0;
    virtual void ReinitializeConsent() = 0;
};

} // namespace Vantrel::Privacy::Usercentrics
