/*
 * Holds the platform-independent half of the user-journey service: choosing the id and remembering
 * that the start has happened. Platform classes call these methods first and then talk to their
 * SDK.
 */
#include "framework/ads/userjourney/LevelPlayUserJourneyService.h"

#include "engine/core/Reflect.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/ServiceIdentifyingTypeAttribute.h"

namespace Vantrel::Advertisements::UserJourney {

ENGINE_REFLECT_INTERFACE(IUserJourneyService, "Vantrel.Advertisements.UserJourney.IUserJourneyService",
                         BASES(ICoreService), ATTR(ServiceIdentifyingTypeAttribute()));

namespace LevelPlay {

ENGINE_REFLECT_BASES(LevelPlayUserJourneyService, "Vantrel.Advertisements.UserJourney.LevelPlay.LevelPlayUserJourneyService",
                     BASES(CoreService, IUserJourneyService));

// A pure virtual destructor still needs a body, because the destructors of derived classes call
// it.
LevelPlayUserJourneyService::~LevelPlayUserJourneyService() = default;

void LevelPlayUserJourneyService::StartUserJourney(const std::string&) {
    // An id set earlier wins over the device id. Without an attribution service the id stays empty
    // and the start still goes on.
    if (_userId.empty()) {
        if (const auto* attribution = CoreSeam::GetService<Attribution::IAttributionService>())
            _userId = attribution->UniqueDeviceId();
    }
    // Derived classes read this flag to decide whether an id change must reach the SDK.
    levelPlayStarted = true;
}

void LevelPlayUserJourneyService::ChangeUserIdInternal(const std::string& userId) {
    _userId = userId;
}

} // namespace LevelPlay

} // namespace Vantrel::Advertisements::UserJourney
