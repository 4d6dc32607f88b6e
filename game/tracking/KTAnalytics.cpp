/*
 * Wraps one analytics SDK object in static calls that share a process-wide State; the component
 * supplies settings and forwards engine callbacks. Init creates the SDK, settles the install time,
 * sends the launch events, opens a session and assigns A/B groups. Before that, tracking and user
 * calls throw, while focus, quit and time calibration do nothing. An event passes through Track,
 * which checks, logs, adds the common properties and hands it to the SDK. The hooks at the end let
 * game code ask for the distinct id and A/B groups without calling this class directly.
 */
#include "game/tracking/KTAnalytics.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/TimeZone.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/io/PreferenceStore.h"
#include "framework/kernel/Exception.h"
#include "framework/kernel/utility/Guid.h"
#include "game/core/helpers/SceneSearch.h"
#include "game/online/UserData.h"
#include "game/progression/Qualifying.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <random>

namespace Tamsol::KTA {

ENGINE_REFLECT(AbTest, "Tamsol.KTA.AbTest", FIELD(name), FIELD(amount));
ENGINE_REFLECT_BASES(KTAnalytics, "Tamsol.KTA.KTAnalytics", BASES(Engine::Component), FIELD(iOSAppId),
                     FIELD(androidAppId), FIELD(debugAppId), FIELD(serverUrl), FIELD(networkType), FIELD(mode),
                     FIELD(autoTrackEvents), FIELD(autoInit), FIELD(enableLog), FIELD(abTests));

namespace {

// These keys name data kept between runs: a mark of the first run, its UTC time as text, and the
// A/B groups as a JSON object. Changing one makes existing installs look new or draws their groups
// again.
constexpr std::string_view FirstActiveKey = "first_active";
constexpr std::string_view FirstActiveTimeKey = "first_active_time";
constexpr std::string_view AbVersionsKey = "ab_versions";

// The wrapper's process-wide state.
struct State {
    std::string appId;
    // The component last found by Instance(), held as a Ref because a scene change can destroy it
    // while this state lives on.
    Engine::Ref<KTAnalytics> component;
    std::unique_ptr<Sdk::Analytics::ProductAnalytics> sdk;
    std::map<std::string, int> abGroups;
    // In UTC; AddCommonProperties subtracts it from the current UTC time.
    Engine::DateTime installTime;
    bool initialized = false;
    // True between "app_start" and "app_end", which keeps the two in pairs.
    bool running = false;
};

State& Shared() {
    // Built on first use, so it is ready whatever the order in which other static objects are
    // initialised.
    static State state;
    return state;
}

// The settings the wrapper reads of its component: a new component's values when there is none.
struct Settings {
    std::string serverUrl = std::string(KTAnalytics::DefaultServerUrl);
    Sdk::Analytics::NetworkType networkType = Sdk::Analytics::NetworkType::ALL;
    Sdk::Analytics::SdkMode mode = Sdk::Analytics::SdkMode::NORMAL;
    Sdk::Analytics::AutoTrackEventType autoTrackEvents = Sdk::Analytics::AutoTrackEventType::All;
    bool enableLog = true;
    std::vector<AbTest> abTests;
};

// Copies the settings afresh on each call, so a change to `enableLog` counts from the next log
// line. The server address, mode, network type and auto-tracked events reach the SDK from here
// only in Init.
Settings CurrentSettings() {
    Settings settings;
    if (KTAnalytics* component = KTAnalytics::Instance()) {
        settings.serverUrl = component->serverUrl;
        settings.networkType = component->networkType;
        settings.mode = component->mode;
        settings.autoTrackEvents = component->autoTrackEvents;
        settings.enableLog = component->enableLog;
        settings.abTests = component->abTests;
    }
    return settings;
}

std::string FormatTime(Engine::DateTime time) {
    // The text has a fixed layout of 23 characters for four-digit years and carries no time zone,
    // so whoever reads it back has to know that it is UTC.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", time.Year(), time.Month(), time.Day(),
                  time.Hour(), time.Minute(), time.Second(), time.Millisecond());
    return text;
}

Engine::DateTime UtcNow() {
    return Engine::WallClock::UtcNow();
}

// The stored groups when the text is a JSON object of whole numbers (in its order); none otherwise.
std::optional<nlohmann::ordered_json> ReadStoredGroups(const std::string& text) {
    // The false argument turns off exceptions: malformed text gives a discarded value, which is
    // not an object and so fails the next test.
    auto stored = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!stored.is_object()) return std::nullopt;
    for (const auto& [name, value] : stored.items()) {
        if (!value.is_number()) return std::nullopt;
        // Read as double so that 2.0 passes as a whole number while 2.5 fails. The range check
        // makes the later casts to integers valid. One bad entry rejects the whole object, since
        // the caller treats it as all or nothing.
        const double number = value.get<double>();
        if (std::floor(number) != number || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
    }
    return stored;
}

int Draw(int amount) {
    // Seeded once per process; later draws continue the same sequence.
    static std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive: an amount of 3 gives 0, 1 or 2. The amount must be at least 1,
    // which AssignAbGroups ensures before calling.
    return std::uniform_int_distribution<int>(0, amount - 1)(generator);
}

} // namespace

// ----- component

void KTAnalytics::Awake() {
    if (autoInit) Init(debugAppId);
}

void KTAnalytics::Update() {
    // The SDK does not exist until Init has run, while the component may already be receiving
    // frames.
    if (Shared().sdk) Shared().sdk->Update();
}

void KTAnalytics::OnApplicationFocus(bool focus) {
    HandleFocus(focus);
}

void KTAnalytics::OnApplicationQuit() {
    HandleQuit();
}

KTAnalytics* KTAnalytics::Instance() {
    State& state = Shared();
    static Game::SceneSearchMiss miss;
    return Game::FindSceneSingleton(state.component, miss, true);
}

std::string KTAnalytics::AppId() {
    return Shared().appId;
}
void KTAnalytics::SetAppId(std::string appId) {
    // Changes only what AppId() reports. The SDK received its id in Init, which also overwrites
    // this value.
    Shared().appId = std::move(appId);
}

Sdk::Analytics::ProductAnalytics* KTAnalytics::Sdk() {
    // Null before Init. The state owns the object, so the pointer must not be kept across
    // ResetState.
    return Shared().sdk.get();
}
bool KTAnalytics::IsInitialized() {
    return Shared().initialized;
}

void KTAnalytics::ResetState() {
    State& state = Shared();
    // Assigning a fresh state destroys the SDK object and clears the flags, so Init can run again.
    // The preference store is left alone: the install time and the A/B groups survive.
    state = State{};
}

// ----- start

void KTAnalytics::Init(const std::string& appId) {
    State& state = Shared();
    // A second call, for instance from another component's Awake, changes nothing, not even the
    // app id.
    if (state.initialized) return;
    if (!Instance())
        Engine::Debug::LogWarning("KTA: no KTAnalytics component in the loaded scenes; default settings are used");
    const Settings settings = CurrentSettings();
    const Engine::DateTime now = UtcNow();
    // The time zone offset is the one in force now, daylight saving included.
    state.sdk = std::make_unique<Sdk::Analytics::ProductAnalytics>(
        appId, settings.serverUrl, settings.mode, Engine::TimeZone::Local().GetUtcOffset(now));
    state.sdk->Init();
    state.sdk->SetNetworkType(settings.networkType);
    state.sdk->EnableAutoTrack(settings.autoTrackEvents);
    // Must be set before the first Track or UserSet below, as both throw while it is false.
    state.initialized = true;
    state.appId = appId;

    Engine::PreferenceStore& preferences = Engine::PreferenceStore::Default();
    if (preferences.HasKey(FirstActiveKey)) {
        Engine::DateTime stored;
        if (Engine::TryParseDateTime(preferences.GetString(FirstActiveTimeKey), stored)) {
            // FormatTime writes no zone, so a time not marked as local is only relabelled as UTC:
            // 10:00 stays 10:00. Converting it would shift the install time by the local offset.
            state.installTime = stored.Kind() == Engine::DateTimeKind::Local ? stored.ToUniversalTime()
                                                                              : stored.WithKind(Engine::DateTimeKind::Utc);
        } else {
            // An unreadable install time restarts the count today, rather than from year 1.
            Engine::Debug::LogWarning("KTA: the stored install time is unreadable; it is now from now on");
            state.installTime = now;
            preferences.SetString(FirstActiveTimeKey, FormatTime(now));
            preferences.Save();
        }
    } else {
        // The install time has to be in place before any event is tracked, because
        // "installed_days" is computed from it.
        state.installTime = now;
        preferences.SetInt(FirstActiveKey, 1);
        preferences.SetString(FirstActiveTimeKey, FormatTime(now));
        // Saved before the event is tracked, so that later starts take the other branch and
        // "first_active" is not sent again.
        preferences.Save();
        Track("first_active");
    }
    Log("Init", appId);
    Track("app_launch");
    // Goes straight to the SDK, without a log line; HandleQuit tracks the matching "app_quit".
    state.sdk->TimeEvent("app_quit");
    UserSet("app_version", Engine::Application::version());
    // Opens the first session here. If the engine then reports focus as well, HandleFocus sees a
    // running session and ignores it.
    HandleFocus(true);
    // Comes after the SDK is ready because it sends a user property; false keeps groups drawn in
    // earlier runs.
    AssignAbGroups(false);
}

// ----- events

void KTAnalytics::CheckInitialized() {
    // Guards the uses of `sdk` that follow in each caller: once this passes, Init has created it.
    if (!Shared().initialized) throw Vantrel::Exception("KTA SDK not initialized!");
}

void KTAnalytics::Log(std::string_view action, std::string_view information) {
    if (!CurrentSettings().enableLog) return;
    Engine::Debug::Log("KTA: " + std::string(action) + "\n" + std::string(information));
}

void KTAnalytics::Log(std::string_view action, const Properties& properties) {
    // Empty properties are logged as blank text rather than as JSON.
    Log(action, properties.empty() ? std::string() : properties.ToJson().dump());
}

void KTAnalytics::AddCommonProperties(Properties& properties) {
    const Engine::DateTime now = UtcNow();
    // Whole days only: 47 hours after the install gives 1.
    const auto days = (now - Shared().installTime).count() / (Engine::TicksPerSecond * 86400);
    // Beijing time is UTC plus 8 hours all year, so a fixed shift is enough: 18:00 UTC becomes
    // 02:00 on the next day. The guid is new for each event. Both times are those of this call,
    // even when the caller gives the event another time.
    const std::pair<const char*, Sdk::Analytics::Value> common[] = {
        {"installed_days", static_cast<std::int32_t>(days)},
        {"event_time_utc", FormatTime(now)},
        {"event_time_beijing", FormatTime(now.AddHours(8))},
        {"guid", Vantrel::Utility::Guid::NewGuid()},
    };
    for (const auto& [name, value] : common) {
        // TryAdd refuses a name that is already there. The common value then wins, so these four
        // names mean the same in every event.
        if (!properties.TryAdd(name, value)) {
            Engine::Debug::LogWarning(std::string("KTA: the event's own \"") + name +
                                      "\" is replaced by the common property");
            properties.Set(name, value);
        }
    }
}

void KTAnalytics::Track(const std::string& eventName, Properties* properties) {
    CheckInitialized();
    Properties empty;
    // Works on the caller's own map when there is one, so the common properties remain in it
    // afterwards. Reusing that map for a second event brings four replacement warnings.
    Properties& map = properties ? *properties : empty;
    // Logged before the common properties go in, so the log shows just what the caller passed.
    Log("Track (" + eventName + ")", map);
    AddCommonProperties(map);
    Shared().sdk->Track(eventName, map);
}

void KTAnalytics::Track(const std::string& eventName, Properties* properties, Engine::DateTime eventTime) {
    CheckInitialized();
    Properties empty;
    Properties& map = properties ? *properties : empty;
    Log("Track (" + eventName + ")", map);
    AddCommonProperties(map);
    // The given time goes to the SDK as the event's time; "event_time_utc" still holds the moment
    // of the call.
    Shared().sdk->Track(eventName, map, eventTime);
}

void KTAnalytics::Track(Sdk::Analytics::EventRecord& record) {
    CheckInitialized();
    Log("Track (" + record.eventName + ")", record.properties);
    // Changes the caller's record in place, as with the map above.
    AddCommonProperties(record.properties);
    Shared().sdk->Track(record);
}

void KTAnalytics::TimeEvent(const std::string& eventName) {
    CheckInitialized();
    Log("TimeEvent (" + eventName + ")", "");
    Shared().sdk->TimeEvent(eventName);
}

// ----- sessions

void KTAnalytics::HandleFocus(bool focus) {
    // Called on engine focus changes and also by Init and HandleQuit, so repeats are expected.
    // Focus true, true, false, false sends one "app_start" and one "app_end".
    State& state = Shared();
    if (!state.initialized) return;
    if (focus) {
        if (state.running) return;
        state.running = true;
        Track("app_start");
        state.sdk->TimeEvent("app_end");
    } else if (state.running) {
        state.running = false;
        Track("app_end");
    }
}

void KTAnalytics::HandleQuit() {
    // Returns quietly instead of throwing, because the application may quit without Init ever
    // having run.
    if (!Shared().initialized) return;
    // Closes an open session first, so "app_end" comes before "app_quit"; if focus was already
    // lost, no second "app_end" is sent.
    HandleFocus(false);
    Track("app_quit");
}

// ----- A/B tests

void KTAnalytics::AssignAbGroups(bool reset) {
    // Gives each configured test a group from 0 to amount - 1. Without reset, a stored group is
    // kept while it is still in range: a stored 2 stays with an amount of 3, but is drawn again as
    // 0 or 1 once the amount drops to 2. With reset, each configured test is drawn anew.
    State& state = Shared();
    Engine::PreferenceStore& preferences = Engine::PreferenceStore::Default();
    // The ordered type keeps entries in the order they were added, which is also the order of the
    // "ab_versions" list.
    nlohmann::ordered_json stored = nlohmann::ordered_json::object();
    if (preferences.HasKey(AbVersionsKey)) {
        if (auto read = ReadStoredGroups(preferences.GetString(AbVersionsKey))) {
            stored = std::move(*read);
        } else {
            Engine::Debug::LogWarning("KTA: the stored A/B groups are unreadable; every test is drawn again");
        }
    }
    // Only configured tests come back into this map. A test that was removed from the settings
    // keeps its stored entry and is still reported below, but GetAbVersion no longer knows it.
    state.abGroups.clear();
    for (const AbTest& test : CurrentSettings().abTests) {
        // No group can be drawn from an empty range, so such a test gets none and GetAbVersion
        // throws for it.
        if (test.amount < 1) continue;
        int group = -1;
        if (stored.contains(test.name)) {
            if (reset) {
                // `group` stays -1, which leads to the draw below.
                stored.erase(test.name);
            } else {
                // Read as double first because ReadStoredGroups also accepts whole numbers written
                // like 2.0.
                const auto value = static_cast<long long>(stored[test.name].get<double>());
                if (value >= 0 && value < test.amount) group = static_cast<int>(value);
            }
        }
        if (group < 0) {
            group = Draw(test.amount);
            stored[test.name] = group;
        }
        state.abGroups[test.name] = group;
    }
    if (!stored.empty()) {
        std::vector<std::string> versions;
        // A test "shop" in group 1 is reported as "shop_1".
        for (const auto& [name, value] : stored.items())
            versions.push_back(FormatField(name + "_" + std::to_string(static_cast<long long>(value.get<double>()))));
        UserSet("ab_versions", versions);
    }
    // Also replaces text that could not be read; with no groups at all it stores an empty object.
    preferences.SetString(AbVersionsKey, stored.dump());
}

int KTAnalytics::GetAbVersion(const std::string& name) {
    CheckInitialized();
    const auto& groups = Shared().abGroups;
    const auto it = groups.find(name);
    // An unknown name is an error rather than group 0, which is a real group.
    if (it == groups.end()) throw Vantrel::Exception("AB test `" + name + "` does not exists.");
    return it->second;
}

void KTAnalytics::ResetAbTests() {
    CheckInitialized();
    Log("ResetAbTests", "");
    AssignAbGroups(true);
}

std::string KTAnalytics::GetDistinctId() {
    CheckInitialized();
    return Shared().sdk->GetDistinctId();
}

std::string KTAnalytics::GetDeviceId() {
    CheckInitialized();
    return Shared().sdk->GetDeviceId();
}

// ----- formatting

std::string KTAnalytics::FormatField(std::string_view text) {
    // Turns a name into lower case words joined by underscores. "LevelTest_0" becomes
    // "_level_test__0" in the first pass, "_level_test_0" in the second and "level_test_0" at the
    // end.
    auto capitalOrDigit = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    std::string runs;
    runs.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        if (!capitalOrDigit(text[i])) {
            runs += text[i++];
            continue;
        }
        // One underscore per run, not per letter, so "ABTest" gives "abtest": the T belongs to the
        // run of capitals.
        runs += '_';
        for (; i < text.size() && capitalOrDigit(text[i]); ++i)
            runs += (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    }
    std::string collapsed;
    collapsed.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size();) {
        if (runs[i] != ' ' && runs[i] != '_') {
            collapsed += runs[i++];
            continue;
        }
        // A run of spaces and underscores becomes a single underscore, including the doubles made
        // by the first pass.
        collapsed += '_';
        while (i < runs.size() && (runs[i] == ' ' || runs[i] == '_')) ++i;
    }
    // Only leading underscores are cut; a trailing one stays. Text that is empty or made only of
    // separators gives "".
    const std::size_t start = collapsed.find_first_not_of('_');
    return start == std::string::npos ? std::string() : collapsed.substr(start);
}

// ----- pass-through operations

void KTAnalytics::Identify(const std::string& uniqueId) {
    // The operations below follow one pattern: check first, so that a call before Init throws
    // instead of using a null SDK, then log, then forward.
    CheckInitialized();
    Log("Identify", uniqueId);
    Shared().sdk->Identify(uniqueId);
}
void KTAnalytics::Login(const std::string& account) {
    CheckInitialized();
    Log("Login", account);
    Shared().sdk->Login(account);
}
void KTAnalytics::Logout() {
    CheckInitialized();
    Log("Logout", "");
    Shared().sdk->Logout();
}
void KTAnalytics::Flush() {
    CheckInitialized();
    Log("Flush", "");
    Shared().sdk->Flush();
}
void KTAnalytics::EnableAutoTrack(AutoTrackEventType events, const Properties& properties) {
    CheckInitialized();
    Log("EnableAutoTrack", properties);
    Shared().sdk->EnableAutoTrack(events, properties);
}
void KTAnalytics::SetAutoTrackProperties(AutoTrackEventType events, const Properties& properties) {
    CheckInitialized();
    Log("SetAutoTrackProperties", properties);
    Shared().sdk->SetAutoTrackProperties(events, properties);
}
void KTAnalytics::SetSuperProperties(const Properties& superProperties) {
    CheckInitialized();
    Log("SetSuperProperties", superProperties);
    Shared().sdk->SetSuperProperties(superProperties);
}
void KTAnalytics::UnsetSuperProperty(const std::string& property) {
    CheckInitialized();
    Log("UnsetSuperProperty", "");
    Shared().sdk->UnsetSuperProperty(property);
}
KTAnalytics::Properties KTAnalytics::GetSuperProperties() {
    CheckInitialized();
    return Shared().sdk->GetSuperProperties();
}
void KTAnalytics::ClearSuperProperties() {
    CheckInitialized();
    Log("ClearSuperProperties", "");
    Shared().sdk->ClearSuperProperties();
}
KTAnalytics::Properties KTAnalytics::GetDynamicSuperProperties() {
    CheckInitialized();
    Log("GetDynamicSuperProperties", "");
    return Shared().sdk->GetDynamicSuperProperties();
}
KTAnalytics::Properties KTAnalytics::GetPresetProperties() {
    CheckInitialized();
    Log("GetPresetProperties", "");
    return Shared().sdk->GetPresetProperties();
}
void KTAnalytics::SetDynamicSuperProperties(std::function<Properties()> provider) {
    CheckInitialized();
    // The provider is called once right here for the log, whether or not logging is on, so it must
    // be ready to run when it is passed in. This has to come before the move on the next line,
    // which gives it away.
    Log("SetDynamicSuperProperties", provider ? provider() : Properties{});
    Shared().sdk->SetDynamicSuperProperties(std::move(provider));
}
void KTAnalytics::UserSet(const Properties& properties) {
    CheckInitialized();
    Log("UserSet", properties);
    Shared().sdk->UserSet(properties);
}
void KTAnalytics::UserSet(const Properties& properties, Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserSet", properties);
    Shared().sdk->UserSet(properties, dateTime);
}
void KTAnalytics::UserSet(const std::string& property, Sdk::Analytics::Value value) {
    // Wraps the single value in a one-entry map; the map overload does the check and the logging.
    // The other single-property overloads work the same way.
    UserSet(Properties{{property, std::move(value)}});
}
void KTAnalytics::UserSetOnce(const Properties& properties) {
    CheckInitialized();
    Log("UserSetOnce", properties);
    Shared().sdk->UserSetOnce(properties);
}
void KTAnalytics::UserSetOnce(const Properties& properties, Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserSetOnce", properties);
    Shared().sdk->UserSetOnce(properties, dateTime);
}
void KTAnalytics::UserAdd(const Properties& properties) {
    CheckInitialized();
    Log("UserAdd", properties);
    Shared().sdk->UserAdd(properties);
}
void KTAnalytics::UserAdd(const Properties& properties, Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserAdd", properties);
    Shared().sdk->UserAdd(properties, dateTime);
}
void KTAnalytics::UserAdd(const std::string& property, Sdk::Analytics::Value value) {
    UserAdd(Properties{{property, std::move(value)}});
}
void KTAnalytics::UserAppend(const Properties& properties) {
    CheckInitialized();
    Log("UserAppend", properties);
    Shared().sdk->UserAppend(properties);
}
void KTAnalytics::UserAppend(const Properties& properties, Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserAppend", properties);
    Shared().sdk->UserAppend(properties, dateTime);
}
void KTAnalytics::UserAppend(const std::string& property, Sdk::Analytics::Value value) {
    UserAppend(Properties{{property, std::move(value)}});
}
void KTAnalytics::UserUnset(const std::vector<std::string>& properties) {
    CheckInitialized();
    // An empty list is logged as blank text, but it is still passed on to the SDK.
    Log("UserUnset", properties.empty() ? std::string() : nlohmann::json(properties).dump());
    Shared().sdk->UserUnset(properties);
}
void KTAnalytics::UserUnset(const std::vector<std::string>& properties, Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserUnset", properties.empty() ? std::string() : nlohmann::json(properties).dump());
    Shared().sdk->UserUnset(properties, dateTime);
}
void KTAnalytics::UserUnset(const std::string& property) {
    UserUnset(std::vector<std::string>{property});
}
void KTAnalytics::UserDelete() {
    CheckInitialized();
    Log("UserDelete", "");
    Shared().sdk->UserDelete();
}
void KTAnalytics::UserDelete(Engine::DateTime dateTime) {
    CheckInitialized();
    Log("UserDelete", "");
    Shared().sdk->UserDelete(dateTime);
}
void KTAnalytics::SetNetworkType(NetworkType networkType) {
    CheckInitialized();
    Log("SetNetworkType", Sdk::Analytics::NetworkTypeName(networkType));
    // Tells the SDK only; the component's `networkType` keeps its value and is not read again for
    // this.
    Shared().sdk->SetNetworkType(networkType);
}
void KTAnalytics::OptOutTracking() {
    CheckInitialized();
    Log("OptOutTracking", "");
    Shared().sdk->OptOutTracking();
}
void KTAnalytics::OptOutTrackingAndDeleteUser() {
    CheckInitialized();
    Log("OptOutTrackingAndDeleteUser", "");
    Shared().sdk->OptOutTrackingAndDeleteUser();
}
void KTAnalytics::OptInTracking() {
    CheckInitialized();
    Log("OptInTracking", "");
    Shared().sdk->OptInTracking();
}
void KTAnalytics::EnableTracking(bool enabled) {
    CheckInitialized();
    Log("EnableTracking", enabled ? "True" : "False");
    Shared().sdk->EnableTracking(enabled);
}
// The two calibrations need no started wrapper: before Init there is no SDK to tell.
void KTAnalytics::CalibrateTime(std::int64_t timestamp) {
    if (Shared().sdk) Shared().sdk->CalibrateTime(timestamp);
}
void KTAnalytics::CalibrateTimeWithNtp(const std::string& ntpServer) {
    if (Shared().sdk) Shared().sdk->CalibrateTimeWithNtp(ntpServer);
}

// What the lower layers ask of this part: filled when the program starts.
namespace {
// The constant exists only for its initialiser, which fills the hooks during static
// initialisation. Nothing is asked of the analytics then, only when a hook is called.
[[maybe_unused]] const bool kAnalyticsHooksFilled = [] {
    Game::UserData::AnalyticsDistinctId = []() -> std::string {
        // GetDistinctId throws before Init; callers of this hook get an empty id instead.
        try {
            return KTAnalytics::GetDistinctId();
        } catch (...) {
            return {}; // the analytics have not started
        }
    };
    // Unlike the hook above, this one lets exceptions through: both an early call and an unknown
    // test name reach the caller.
    Game::Qualifying::AbVersion = [](const std::string& name) { return KTAnalytics::GetAbVersion(name); };
    return true;
}();
} // namespace

} // namespace Tamsol::KTA
