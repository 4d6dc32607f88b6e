#pragma once

#include "framework/kernel/services/ICoreService.h"

#include <string>

namespace Vantrel::Advertisements::UserJourney {

// Gives the mediation's ad-quality SDK a stable user id.
class IUserJourneyService : public virtual ICoreService {
public:
    virtual std::string UserId() const = 0;
    virtual void ChangeUserId(const std::string& userId) = 0;
};

} // namespace Vantrel::Advertisements::UserJourney
