#pragma once

#include "engine/core/Awaitable.h"
#include "engine/core/Event.h"
#include "framework/consent/ConsentType.h"
#include "framework/kernel/services/ICoreService.h"

#include <string>

namespace Vantrel::AdvertisingId {

// The device's advertising identifier and whether it may be used. Usable only when IsSupported,
// ErrorMessage is empty and Id is not.
struct AdvertisingIdInfo {
    bool IsSupported = false;
    std::string Id;
    Privacy::ConsentStatus ConsentStatus = Privacy::ConsentStatus::Unknown;
    std::string ErrorMessage;
};

class IAdvertisingIdService : public virtual ICoreService {
public:
    // Raised with the new status.
    virtual Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() = 0;
    virtual Engine::Awaitable<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() = 0;
    // The status last reported; Unknown before the first answer.
    virtual Privacy::ConsentStatus GetCachedConsentStatus() const = 0;
};

} // namespace Vantrel::AdvertisingId
