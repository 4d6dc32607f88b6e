#pragma once

#include "framework/analytics/crashlytics/IFirebaseCrashlyticsService.h"
#include "framework/consent/ConsentType.h"
#include "framework/kernel/services/CoreService.h"

#include <string_view>

namespace Vantrel::Privacy {
class IConsentService;
}

namespace Vantrel::Firebase {

// Crash reporting through the Java crash-reporting class. At start collection follows the legal consent
// of the crash-reporting template: Granted switches it on, Denied off; otherwise nothing is switched
// (the Java side keeps collection off) until a change of legal consent decides.
class AndroidFirebaseCrashlyticsService final : public CoreService, public IFirebaseCrashlyticsService {
public:
    static constexpr std::string_view UsercentricsID = "rkCrash-Rprt01";
    static constexpr std::string_view FirebaseCrashlyticsJavaClass = "com.orvik.sdk.firebase.FCrashlytics";

    ~AndroidFirebaseCrashlyticsService() override;

    using IFirebaseCrashlyticsService::SetCustomKey;
    void SetCustomKey(std::string_view key, const std::string& value) override;
    void SetCustomKey(std::string_view key, std::int32_t value) override;
    void SetCustomKey(std::string_view key, float value) override;
    void SetCustomKey(std::string_view key, bool value) override;
    void LogMessage(std::string_view message) override;
    void SetUserId(std::string_view identifier) override;
    void LogException(const std::exception& ex) override;
    void LogException(std::string_view exceptionMessage) override;
    void SetCrashlyticsCollectionEnabled(bool enabled) override;

protected:
    void Initialize() override;
    // Releases the Java class and stops following consent changes.
    void Deinitialize() override;

private:
    void OnConsentChanged(Privacy::ConsentType consentType);
    void ApplyConsentStatus(Privacy::ConsentStatus status);
    void Unsubscribe();

    Privacy::IConsentService* _subscribedConsentService = nullptr;
};

} // namespace Vantrel::Firebase
