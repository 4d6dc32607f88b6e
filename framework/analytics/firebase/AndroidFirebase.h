#pragma once

#include "engine/core/Event.h"
#include "engine/device/JavaObject.h"
#include "framework/analytics/firebase/IFirebase.h"
#include "framework/consent/ConsentType.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Vantrel::Privacy {
class IConsentService;
}

namespace Vantrel::Firebase {

// Firebase analytics through the platform's Java analytics class. Consent reaches the Java side only
// through "setConsent"; events without consent are still handed over, with a warning.
class AndroidFirebase final : public IFirebase {
public:
    // Consent-template ids under which the consent platform reports Firebase analytics and Google
    // Analytics for Firebase.
    static constexpr std::string_view UsercentricsID = "rkFbAnalytic01";
    static constexpr std::string_view GoogleAnalyticsUsercentricsID = "rkGoogleAnly01";
    static constexpr std::string_view FirebaseAnalyticsJavaClass = "com.orvik.sdk.firebase.core.Analytics";

    AndroidFirebase();
    ~AndroidFirebase() override;
    AndroidFirebase(const AndroidFirebase&) = delete;
    AndroidFirebase& operator=(const AndroidFirebase&) = delete;

    bool HasConsent() const override { return _hasConsent.load(); }
    Engine::Event<bool>& HasConsentChanged() override { return _hasConsentChanged; }

    void LogEvent(std::string_view eventName) override;
    void LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) override;
    void LogEventOnce(std::string_view eventName) override;
    void SetConsent(bool hasConsent) override;
    void SetUserId(std::string_view userID) override;
    void SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) override;
    void SetSessionTimeoutDuration(std::int64_t seconds) override;
    std::optional<std::string> AppInstanceId() const override;
    void SetAppInstanceId(std::optional<std::string> appInstanceId) override;
    bool IsInitialized() const override { return _isInitialized; }
    void Initialize() override;
    void Deinitialize() override;

    // A Java "android.os.Bundle" with the parameters Firebase takes, in the parameters' order.
    static Engine::JavaObject CreateAndroidBundleFromDictionary(const FirebaseEventParameters& parameters);

private:
    void OnCoreInitialized();
    void RunConsentChecks();
    void ApplyFirebaseConsent();
    void CheckGoogleAnalyticsConsent();
    void OnConsentChanged(Privacy::ConsentType type);
    void WarnWithoutConsent();
    Privacy::IConsentService* ConsentService();
    void Unsubscribe();
    // Calls a static method of the Java class; dropped with a warning while not initialized.
    void CallJava(std::string_view method, const Engine::JavaArgs& args);

    std::atomic<bool> _hasConsent{false}; // read by fetches waiting on worker threads
    Engine::Event<bool> _hasConsentChanged;
    std::atomic<bool> _isInitialized{false}; // read by events sent from other threads
    std::atomic<std::shared_ptr<const std::string>> _appInstanceId;
    Privacy::IConsentService* _consentService = nullptr;
    Privacy::IConsentService* _subscribedConsentService = nullptr;
    bool _waitingForCore = false;
};

} // namespace Vantrel::Firebase
