/*
 * Passes analytics calls to static methods of a Java class and keeps the framework's view of
 * consent. After the set-up in Initialize, calls go through CallJava, which needs the handle that
 * Initialize opens. RunConsentChecks reads the consent service, directly or once Core has started,
 * and subscribes to its changes. The app instance id travels the other way: Initialize registers a
 * proxy and asks for the id, and the proxy stores it through the Firebase service. Deinitialize
 * and the destructor both take back the event handlers, which point at this object.
 */
#include "framework/analytics/firebase/AndroidFirebase.h"

#include "engine/core/Reflect.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaClass.h"
#include "engine/device/JavaValue.h"
#include "engine/io/PreferenceStore.h"
#include "framework/analytics/firebase/AndroidFirebaseNativeProxy.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/Core.h"
#include "framework/kernel/logger/Log.h"
#include "framework/kernel/services/CoreSeam.h"

#include <variant>

namespace Vantrel::Firebase {

ENGINE_REFLECT_INTERFACE(IFirebase, "Vantrel.Firebase.IFirebase", BASES(Privacy::IConsentConsumer));
// FirebaseWrapper searches the type registry for implementations of IFirebase, so this entry with
// its base is how the class is found and created.
ENGINE_REFLECT_BASES(AndroidFirebase, "Vantrel.Firebase.AndroidFirebase", BASES(IFirebase));

namespace {

// The Java analytics class, open between Initialize and Deinitialize; one per process.
std::optional<Engine::JavaClass>& JavaClassHandle() {
    // A function-local static is built on first use, so it does not depend on the start-up order
    // of other files' statics.
    static std::optional<Engine::JavaClass> handle;
    return handle;
}

// Whether the framework has finished starting; a framework without Core (tests, tools) counts as started.
bool CoreIsUp() {
    return !CoreSeam::IsLinkedToCore() || Core::IsInitialized();
}

} // namespace

AndroidFirebase::AndroidFirebase() = default;

AndroidFirebase::~AndroidFirebase() {
    // The handlers point at this object, so they must leave both events before its memory goes.
    Unsubscribe();
}

void AndroidFirebase::Initialize() {
    if (_isInitialized) return;
    std::optional<Engine::JavaClass>& handle = JavaClassHandle();
    handle.emplace(std::string(FirebaseAnalyticsJavaClass));
    Engine::JavaValue instance = handle->CallStatic("getInstance");
    const Engine::JavaObject javaObject = instance.As<Engine::JavaObject>();
    // The listener is set before the id is requested, so an answer that comes at once already
    // finds it. The id is not read from the call's return value.
    javaObject.Call("setEngineProxyListener", Engine::JavaArgsOf(std::make_shared<AndroidFirebaseNativeProxy>()));
    javaObject.Call("getAppInstanceId");
    if (CoreIsUp()) {
        RunConsentChecks();
    } else if (!_waitingForCore) {
        // The flag records that a handler sits in Core's event, so Unsubscribe and
        // OnCoreInitialized know there is one to remove.
        _waitingForCore = true;
        Core::InitializationSucceeded().Add(Engine::Event<>::Handler(this, &AndroidFirebase::OnCoreInitialized));
    }
    _isInitialized = true;
}

void AndroidFirebase::Deinitialize() {
    // From here CallJava warns and drops its calls. The last consent value and the app instance id
    // are kept.
    _isInitialized = false;
    JavaClassHandle().reset();
    // The consent service may stop with us: no subscription is left in its event. The next Initialize
    // subscribes again.
    Unsubscribe();
}

// Each part runs only when its flag or pointer says a handler is in place, so Deinitialize
// followed by the destructor removes nothing twice.
void AndroidFirebase::Unsubscribe() {
    if (_waitingForCore) {
        _waitingForCore = false;
        Core::InitializationSucceeded().Remove(Engine::Event<>::Handler(this, &AndroidFirebase::OnCoreInitialized));
    }
    // Removal goes to the service that holds the handler, which can differ from the one last
    // looked up in _consentService.
    if (_subscribedConsentService != nullptr) {
        _subscribedConsentService->ConsentChanged().Remove(
            Engine::Event<Privacy::ConsentType>::Handler(this, &AndroidFirebase::OnConsentChanged));
        _subscribedConsentService = nullptr;
    }
    // Forgetting the pointer makes ConsentService() look the service up again instead of using one
    // that may have stopped.
    _consentService = nullptr;
}

void AndroidFirebase::OnCoreInitialized() {
    // The handler takes itself out, so the deferred checks run once for each wait.
    if (_waitingForCore) {
        _waitingForCore = false;
        Core::InitializationSucceeded().Remove(Engine::Event<>::Handler(this, &AndroidFirebase::OnCoreInitialized));
    }
    RunConsentChecks();
}

Privacy::IConsentService* AndroidFirebase::ConsentService() {
    // Only a found service is remembered. While there is none, each call repeats the lookup, so a
    // service registered later is still picked up.
    if (_consentService == nullptr) _consentService = CoreSeam::GetService<Privacy::IConsentService>();
    return _consentService;
}

void AndroidFirebase::RunConsentChecks() {
    // Looks the service up afresh, past the cached pointer, so that a replaced service is noticed
    // below.
    _consentService = CoreSeam::GetService<Privacy::IConsentService>();
    ApplyFirebaseConsent();
    // Running again with the same service adds no second handler. With a different one the handler
    // moves over, and the earlier service must still exist at that moment.
    if (_consentService != nullptr && _subscribedConsentService != _consentService) {
        const Engine::Event<Privacy::ConsentType>::Handler handler(this, &AndroidFirebase::OnConsentChanged);
        if (_subscribedConsentService != nullptr) _subscribedConsentService->ConsentChanged().Remove(handler);
        _consentService->ConsentChanged().Add(handler);
        _subscribedConsentService = _consentService;
    }
    CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::ApplyFirebaseConsent() {
    Privacy::IConsentService* service = ConsentService();
    if (service == nullptr) return;
    switch (service->GetConsentStatus(UsercentricsID)) {
    case Privacy::ConsentStatus::Granted:
        SetConsent(true);
        break;
    case Privacy::ConsentStatus::Denied:
    case Privacy::ConsentStatus::Unavailable:
        SetConsent(false);
        break;
    // No decision yet: _hasConsent keeps its value, which is false until a first grant, and a
    // later change event can settle it.
    case Privacy::ConsentStatus::Unknown:
        break;
    }
}

// Works on its own consent template and never touches _hasConsent, so the two statuses can differ,
// for example analytics granted and personalized ads denied.
void AndroidFirebase::CheckGoogleAnalyticsConsent() {
    Privacy::IConsentService* service = ConsentService();
    if (service == nullptr) return;
    const Privacy::ConsentStatus status = service->GetConsentStatus(GoogleAnalyticsUsercentricsID);
    switch (status) {
    case Privacy::ConsentStatus::Unknown:
        return;
    case Privacy::ConsentStatus::Granted:
        CallJava("setUserProperty", Engine::JavaArgsOf("allow_personalized_ads", "true"));
        Log::Info("Google Analytics for Firebase consent status granted.");
        return;
    case Privacy::ConsentStatus::Denied:
        CallJava("setUserProperty", Engine::JavaArgsOf("allow_personalized_ads", "false"));
        Log::Info("Google Analytics for Firebase consent status denied.");
        return;
    // The user property is left as it was; only Granted and Denied write it.
    case Privacy::ConsentStatus::Unavailable:
        Log::Warning("Google Analytics for Firebase consent status is unavailable.");
        return;
    }
    // Every named status returns above, so only a value outside the enumeration gets here.
    throw ArgumentOutOfRangeException("status", Privacy::ToString(status));
}

void AndroidFirebase::OnConsentChanged(Privacy::ConsentType type) {
    // The event carries the kind of consent and not its new status, so a Legal change makes both
    // methods below ask the service again.
    if (!Privacy::SharesAny(type, Privacy::ConsentType::Legal)) return;
    ApplyFirebaseConsent();
    CheckGoogleAnalyticsConsent();
}

void AndroidFirebase::WarnWithoutConsent() {
    Privacy::IConsentService* service = ConsentService();
    // Reads the service and not _hasConsent, so the warning can appear even after a caller has
    // used SetConsent(true). Without a service the status counts as Unknown and also warns.
    const Privacy::ConsentStatus status =
        service != nullptr ? service->GetConsentStatus(UsercentricsID) : Privacy::ConsentStatus::Unknown;
    if (status != Privacy::ConsentStatus::Granted)
        Log::WarningFormat("Firebase Consent Status is '{0}'. Won't log Firebase events.", Privacy::ToString(status));
}

void AndroidFirebase::CallJava(std::string_view method, const Engine::JavaArgs& args) {
    const std::optional<Engine::JavaClass>& handle = JavaClassHandle();
    // The flag belongs to this object and the handle to the whole process, so one does not imply
    // the other and both are tested.
    if (!_isInitialized || !handle) {
        Log::WarningFormat("Firebase is not initialized: '{0}' is not sent.", std::string(method));
        return;
    }
    handle->CallStatic(method, args);
}

void AndroidFirebase::LogEvent(std::string_view eventName) {
    WarnWithoutConsent();
    CallJava("logEvent", Engine::JavaArgsOf(eventName));
}

void AndroidFirebase::LogEvent(std::string_view eventName, const FirebaseEventParameters& parameters) {
    WarnWithoutConsent();
    // The arguments are built before CallJava can refuse them. This branch avoids creating a Java
    // bundle for an event that will be dropped and uses the call only for its warning.
    if (!_isInitialized) {
        CallJava("logEvent", Engine::JavaArgsOf(eventName));
        return;
    }
    CallJava("logEvent", Engine::JavaArgsOf(eventName, CreateAndroidBundleFromDictionary(parameters)));
}

void AndroidFirebase::LogEventOnce(std::string_view eventName) {
    // For "install" the key is "event_install_tracked". The mark lives in the preference store, so
    // neither Deinitialize nor a new object clears it.
    const std::string key = "event_" + std::string(eventName) + "_tracked";
    Engine::PreferenceStore& preferences = Engine::PreferenceStore::Default();
    if (preferences.GetInt(key) != 0) return;
    // Reaches the file with the next save of the store.
    preferences.SetInt(key, 1);
    WarnWithoutConsent();
    CallJava("logEvent", Engine::JavaArgsOf(eventName));
}

void AndroidFirebase::SetConsent(bool hasConsent) {
    // The event is raised only on a change, and after the store, so a handler that asks
    // HasConsent() sees the new value. The Java call is made either way: two SetConsent(true)
    // calls in a row raise one event but reach CallJava twice.
    if (_hasConsent.load() != hasConsent) {
        _hasConsent.store(hasConsent);
        _hasConsentChanged(hasConsent);
    }
    CallJava("setConsent", Engine::JavaArgsOf(hasConsent));
}

void AndroidFirebase::SetUserId(std::string_view userID) {
    CallJava("setUserId", Engine::JavaArgsOf(userID));
}

void AndroidFirebase::SetUserPropertyString(std::string_view name, const std::optional<std::string>& value) {
    // None is passed as an empty JavaValue, not as an empty text, which keeps clearing a property
    // apart from setting it to "".
    CallJava("setUserProperty", Engine::JavaArgsOf(name, value ? Engine::JavaValue(*value) : Engine::JavaValue()));
}

void AndroidFirebase::SetSessionTimeoutDuration(std::int64_t seconds) {
    CallJava("setSessionTimeoutDuration", Engine::JavaArgsOf(seconds));
}

std::optional<std::string> AndroidFirebase::AppInstanceId() const {
    // One load gives both the test and the copy the same string, even when another thread stores a
    // new id in between.
    std::shared_ptr<const std::string> id = _appInstanceId.load();
    if (!id) return std::nullopt;
    return *id;
}

void AndroidFirebase::SetAppInstanceId(std::optional<std::string> appInstanceId) {
    // Stores a new immutable string and never edits the old one, so readers holding it are
    // undisturbed. An empty text counts as an id; only nullopt brings back none.
    _appInstanceId.store(appInstanceId ? std::make_shared<const std::string>(std::move(*appInstanceId)) : nullptr);
}

Engine::JavaObject AndroidFirebase::CreateAndroidBundleFromDictionary(const FirebaseEventParameters& parameters) {
    Engine::JavaObject bundle = Engine::JavaObject::New(Engine::JavaBundle::ClassName, {});
    for (const auto& [name, value] : parameters) {
        // The exact stored type picks the Java method: 1.0f goes to putFloat, 1.0 to putDouble and
        // a 32-bit 15 to putInt. A null still puts its name, with a null string, while an unsigned
        // 7 was stored as Unsupported and leaves no entry at all.
        std::visit(
            [&bundle, &name](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    bundle.Call("putString", Engine::JavaArgsOf(name, Engine::JavaValue()));
                else if constexpr (std::is_same_v<V, bool>)
                    bundle.Call("putBoolean", Engine::JavaArgsOf(name, v));
                else if constexpr (std::is_same_v<V, std::int32_t>)
                    bundle.Call("putInt", Engine::JavaArgsOf(name, v));
                else if constexpr (std::is_same_v<V, std::int64_t>)
                    bundle.Call("putLong", Engine::JavaArgsOf(name, v));
                else if constexpr (std::is_same_v<V, float>)
                    bundle.Call("putFloat", Engine::JavaArgsOf(name, v));
                else if constexpr (std::is_same_v<V, double>)
                    bundle.Call("putDouble", Engine::JavaArgsOf(name, v));
                else if constexpr (std::is_same_v<V, std::string>)
                    bundle.Call("putString", Engine::JavaArgsOf(name, v));
                // Other kinds are not sent.
            },
            value.storage());
    }
    return bundle;
}

} // namespace Vantrel::Firebase
