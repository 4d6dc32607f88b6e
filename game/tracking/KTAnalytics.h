#pragma once
// The game's wrapper of the product-analytics SDK: a scene component carrying the settings, and a
// class-level facade that every caller uses. It starts the SDK once, records the install time and
// sends the launch events, adds four common properties to every event, times the foreground sessions,
// assigns the A/B-test groups, and passes the SDK's other operations through, each with an optional
// console line. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/analytics/ProductAnalytics.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Tamsol::KTA {

// An A/B test of the product and its number of groups.
struct AbTest {
    std::string name;
    std::int32_t amount = 0;
};

class KTAnalytics final : public Engine::Component {
public:
    using Properties = Sdk::Analytics::Properties;
    using NetworkType = Sdk::Analytics::NetworkType;
    using SdkMode = Sdk::Analytics::SdkMode;
    using AutoTrackEventType = Sdk::Analytics::AutoTrackEventType;

    static constexpr std::string_view TimeFormat = "yyyy-MM-dd HH:mm:ss.fff";
    static constexpr std::string_view DefaultServerUrl = "https://analytics.racer.example/collect";

    std::string iOSAppId;      // not read in this build
    std::string androidAppId;  // not read by the wrapper: the game's analytics component holds its own
    std::string debugAppId;    // the app id when the component starts the SDK by itself
    std::string serverUrl = std::string(DefaultServerUrl);
    NetworkType networkType = NetworkType::ALL;
    SdkMode mode = SdkMode::NORMAL;
    AutoTrackEventType autoTrackEvents = AutoTrackEventType::All;
    bool autoInit = true;
    bool enableLog = true;
    std::vector<AbTest> abTests;

    // Starts the SDK; the first call wins, later ones do nothing.
    static void Init(const std::string& appId);
    // Tracks one event; the common properties are added into `properties` itself (a null map is
    // replaced by an empty one).
    static void Track(const std::string& eventName, Properties* properties = nullptr);
    static void Track(const std::string& eventName, Properties* properties, Engine::DateTime eventTime);
    static void Track(Sdk::Analytics::EventRecord& record);
    static void TimeEvent(const std::string& eventName);

    // The group of the named test; throws when it has none.
    static int GetAbVersion(const std::string& name);
    static void ResetAbTests();
    static std::string GetDistinctId();
    static std::string GetDeviceId();

    // Names for the analytics stream: runs of digits and capitals become "_" + lower case, runs of
    // spaces and underscores one "_", leading underscores go ("FirstRace_0" -> "first_race_0").
    // Lower-casing is ASCII-only, so every device writes the same names.
    static std::string FormatField(std::string_view text);

    // The wrapper component in the loaded scenes, found again once the one found is destroyed.
    static KTAnalytics* Instance();
    static std::string AppId();
    static void SetAppId(std::string appId);

    static void Identify(const std::string& uniqueId);
    static void Login(const std::string& account);
    static void Logout();
    static void Flush();
    static void EnableAutoTrack(AutoTrackEventType events, const Properties& properties);
    static void SetAutoTrackProperties(AutoTrackEventType events, const Properties& properties);
    static void SetSuperProperties(const Properties& superProperties);
    static void UnsetSuperProperty(const std::string& property);
    static Properties GetSuperProperties();
    static void ClearSuperProperties();
    static Properties GetDynamicSuperProperties();
    static Properties GetPresetProperties();
    static void SetDynamicSuperProperties(std::function<Properties()> provider);
    static void UserSet(const Properties& properties);
    static void UserSet(const Properties& properties, Engine::DateTime dateTime);
    static void UserSet(const std::string& property, Sdk::Analytics::Value value);
    static void UserSetOnce(const Properties& properties);
    static void UserSetOnce(const Properties& properties, Engine::DateTime dateTime);
    static void UserAdd(const Properties& properties);
    static void UserAdd(const Properties& properties, Engine::DateTime dateTime);
    static void UserAdd(const std::string& property, Sdk::Analytics::Value value);
    static void UserAppend(const Properties& properties);
    static void UserAppend(const Properties& properties, Engine::DateTime dateTime);
    static void UserAppend(const std::string& property, Sdk::Analytics::Value value);
    static void UserUnset(const std::vector<std::string>& properties);
    static void UserUnset(const std::vector<std::string>& properties, Engine::DateTime dateTime);
    static void UserUnset(const std::string& property);
    static void UserDelete();
    static void UserDelete(Engine::DateTime dateTime);
    static void SetNetworkType(NetworkType networkType);
    static void OptOutTracking();
    static void OptOutTrackingAndDeleteUser();
    static void OptInTracking();
    static void EnableTracking(bool enabled);
    static void CalibrateTime(std::int64_t timestamp);
    static void CalibrateTimeWithNtp(const std::string& ntpServer);

    // The running SDK instance, or null before Init.
    static Sdk::Analytics::ProductAnalytics* Sdk();
    static bool IsInitialized();
    // Forgets the SDK and the wrapper's state, as in a new process (tests).
    static void ResetState();

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;

private:
    static void CheckInitialized();
    static void Log(std::string_view action, std::string_view information);
    static void Log(std::string_view action, const Properties& properties);
    static void AddCommonProperties(Properties& properties);
    static void HandleFocus(bool focus);
    static void HandleQuit();
    static void AssignAbGroups(bool reset);
};

} // namespace Tamsol::KTA
