#pragma once

#include "framework/ads/userjourney/IUserJourneyService.h"
#include "framework/kernel/services/CoreService.h"

#include <string>

namespace Vantrel::Advertisements::UserJourney::LevelPlay {

// Holds the ad-quality user id: empty until set, or until the start takes the attribution device id.
class LevelPlayUserJourneyService : public CoreService, public IUserJourneyService {
public:
    // Abstract: each platform has its own service.
    ~LevelPlayUserJourneyService() override = 0;

    std::string UserId() const override { return _userId; }
    void ChangeUserId(const std::string& userId) final { ChangeUserIdInternal(userId); }
    // Called by the mediation start-up just before the mediation SDK starts.
    virtual void StartUserJourney(const std::string& appKey);

protected:
    void Initialize() override {}
    void Deinitialize() override {}
    // Sets the id; overridable behind the contract's entry.
    virtual void ChangeUserIdInternal(const std::string& userId);

    bool levelPlayStarted = false;

private:
    std::string _userId;
};

} // namespace Vantrel::Advertisements::UserJourney::LevelPlay
