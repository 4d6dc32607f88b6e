/*
 * Stands in for the consent service in tests that need fixed answers: a test writes the public
 * fields, and the queries read them afresh at each call. Changing a field raises no event, so a
 * test that wants listeners to react must also raise the matching event through its accessor. Both
 * asking calls return an already completed, default result and leave the fields as they are.
 */
#pragma once
// A consent service whose answers a test sets: a status per service id, the advertising-identifier
// consent, and whether the player was asked. It never shows a view.
#include "framework/consent/IConsentService.h"
#include "framework/kernel/services/CoreService.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrel::Testing {

class ScriptedConsent final : public CoreService, public Privacy::IConsentService {
public:
    bool asked = true;
    // Unknown: no advertising-identifier consent is given out at all.
    Privacy::ConsentStatus advertisingId = Privacy::ConsentStatus::Unknown;
    // The transparent comparator lets GetConsentStatus search with a string_view without building
    // a string. An id that is not in the map reads as Unknown.
    std::map<std::string, Privacy::ConsentStatus, std::less<>> statuses;

    Engine::Event<Privacy::ConsentType>& ConsentChanged() override { return _changed; }
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus>& ConsentStatusChanged() override {
        return _statusChanged;
    }
    Engine::Event<std::string>& AskForConsentFailed() override { return _failed; }
    std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType type) const override {
        // Only one type ever has an entry here. With advertisingId Granted, asking for
        // AdvertisingIdentifier gives one consent, while asking for Legal gives an empty list.
        if (type != Privacy::ConsentType::AdvertisingIdentifier || advertisingId == Privacy::ConsentStatus::Unknown)
            return {};
        return {Privacy::Consent(Privacy::ConsentType::AdvertisingIdentifier, advertisingId)};
    }
    Privacy::ConsentStatus GetConsentStatus(std::string_view serviceId) const override {
        auto found = statuses.find(serviceId);
        return found == statuses.end() ? Privacy::ConsentStatus::Unknown : found->second;
    }
    bool DidAskForConsent(Privacy::ConsentType) const override { return asked; }
    Engine::Awaitable<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType) override {
        return Engine::FromResult(Privacy::ConsentViewResult());
    }
    Engine::Awaitable<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        return Engine::FromResult(Privacy::ConsentViewResult());
    }
    // Who listens for consent changes.
    std::size_t Subscribers() const { return _changed.Count(); }

protected:
    // Start and stop do nothing, so the fields a test sets beforehand survive both.
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<Privacy::ConsentType> _changed;
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus> _statusChanged;
    Engine::Event<std::string> _failed;
};

} // namespace Vantrel::Testing
