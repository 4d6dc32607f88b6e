// The game's Firebase side: the remote-value cache and its typed readers, and the level events that a
// race sends through the Firebase analytics service on the desktop analytics class.
#include "game/core/RaceFlowTestSupport.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/io/PreferenceStore.h"
#include "engine/io/TestFolder.h"
#include "framework/analytics/firebase/FirebaseService.h"
#include "framework/analytics/firebase/FirebaseWrapper.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "framework/remoteconfig/IFirebaseRemoteConfigService.h"
#include "game/progression/ChapterSystem.h"
#include "game/tracking/FirebaseEventManager.h"
#include "game/tracking/FirebaseManager.h"
#include "game/tracking/FirebaseRemoteConfigData.h"
#include "game/tracking/RemoteDataConvertor.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <thread>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Game::FirebaseManager;
using Game::FirebaseRemoteConfigData;
using Game::RemoteDataConvertor;
using Vantrel::Firebase::RemoteConfigValues;

// Answers fetches when the test says so; loaded when the test says so.
class ScriptedRemoteConfig final : public Vantrel::CoreService, public Vantrel::Firebase::IFirebaseRemoteConfigService {
public:
    // Reported by IsRemoteConfigLoaded. A test sets it to end the manager's wait.
    bool loaded = false;
    // Counts calls of the overload with callbacks; the other two ways to fetch leave it alone.
    int fetches = 0;
    SuccessCallback success;
    FailCallback fail;

    // The four events satisfy the interface, but nothing in this class raises them. A result
    // reaches the manager through the stored callbacks alone.
    Engine::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return _initialized; }
    Engine::Event<const RemoteConfigValues&>& RemoteConfigLoadingSucceeded() override { return _succeeded; }
    Engine::Event<>& RemoteConfigLoadingFailed() override { return _failed; }
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&>& RemoteConfigUpdated() override {
        return _updated;
    }
    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsRemoteConfigLoaded() const override { return loaded; }
    // A fetch counts as running for as long as its success callback is held.
    bool IsFetching() const override { return static_cast<bool>(success); }
    const RemoteConfigValues& RemoteConfig() const override { return _values; }
    void FetchRemoteConfig() override {}
    void FetchRemoteConfig(SuccessCallback successCallback, FailCallback failCallback) override {
        // Neither callback is invoked here. Both are kept, so that the test decides when the fetch
        // ends and whether it succeeds.
        ++fetches;
        success = std::move(successCallback);
        fail = std::move(failCallback);
    }
    Engine::Awaitable<std::shared_ptr<const RemoteConfigValues>> FetchRemoteConfigAsync() override {
        // Completes at once with a null pointer, so this path delivers no values.
        return Engine::FromResult(std::shared_ptr<const RemoteConfigValues>());
    }
    // Ends the pending fetch successfully, so a fetch must have stored its callback first. The
    // values are stored before the call, which keeps the reference passed to the callback valid
    // afterwards.
    void Answer(RemoteConfigValues values) {
        _values = std::move(values);
        // The exchange empties the member before the callback runs, so inside it IsFetching is
        // already false and a new fetch could store its callback without losing it.
        std::exchange(success, nullptr)(_values);
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    Engine::Event<> _initialized;
    Engine::Event<const RemoteConfigValues&> _succeeded;
    Engine::Event<> _failed;
    Engine::Event<const RemoteConfigValues&, const std::vector<std::string>&> _updated;
    RemoteConfigValues _values;
};

// Runs the manager against the scripted service. The manager's state is static and outlives a
// test, so it is reset on both sides of each one.
class RemoteValues : public ::testing::Test {
protected:
    void SetUp() override {
        FirebaseManager::ResetState();
        Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseRemoteConfigService>(&remoteConfig);
    }
    void TearDown() override {
        // The world goes first, taking its managers with it, so no manager is left when the
        // service is withdrawn and the static state is reset.
        world.reset();
        Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseRemoteConfigService>(nullptr);
        FirebaseManager::ResetState();
    }
    FirebaseManager* AddManager() {
        return Engine::GameObject::Create("Tracking")->AddComponent<FirebaseManager>();
    }
    // A manager that waits, sees the values loaded and fetches them.
    void Fill(RemoteConfigValues values) {
        // The manager is added while loaded is still false, so it goes through its wait before
        // fetching; three steps give it time to notice the change.
        AddManager();
        remoteConfig.loaded = true;
        world->Step(3);
        // A failure here leaves only this helper, not the calling test, but it does prevent Answer
        // from being called without a pending callback.
        ASSERT_EQ(remoteConfig.fetches, 1);
        remoteConfig.Answer(std::move(values));
    }

    ScriptedRemoteConfig remoteConfig;
    // Created together with the fixture, so it already exists when SetUp runs.
    std::unique_ptr<Engine::Testing::TestWorld> world = std::make_unique<Engine::Testing::TestWorld>();
};

TEST_F(RemoteValues, BeforeAnyFetchEveryValueIsItsDefault) {
    EXPECT_FALSE(FirebaseManager::IsFirebaseFetched());
    EXPECT_EQ(FirebaseRemoteConfigData::InterstitialDelayBetweenAds(), 120);
    EXPECT_EQ(FirebaseRemoteConfigData::InterstitialInitialDelay(), 300);
    EXPECT_TRUE(FirebaseRemoteConfigData::InterstitialActive());
    EXPECT_EQ(FirebaseRemoteConfigData::NoAdsPopupShowFrequency(), 1);
    EXPECT_FALSE(FirebaseRemoteConfigData::IsSkinTutorialActive());
    EXPECT_EQ(FirebaseRemoteConfigData::TestValue(), "firebaseOFF");
    EXPECT_EQ(FirebaseRemoteConfigData::ReviewModeVersion(), "0.0.0");
}

TEST_F(RemoteValues, TheCacheWaitsForTheLoadedConfigurationAndFillsOnce) {
    AddManager();
    // Ten steps without loaded values must not cause a fetch; the manager has to keep waiting.
    world->Step(10);
    EXPECT_EQ(remoteConfig.fetches, 0);
    remoteConfig.loaded = true;
    world->Step(2);
    ASSERT_EQ(remoteConfig.fetches, 1);
    int initialized = 0;
    // Set before the answer arrives, because the notification is sent while Answer runs.
    FirebaseManager::OnFirebaseInitialize() = [&] { ++initialized; };
    // Started just before the answer, so the exact comparison below sees nothing that was logged
    // during the wait.
    Engine::Testing::LogCapture console;
    // The values are raw texts chosen for the readers: upper case for a flag, spaces around a
    // number and an empty version.
    remoteConfig.Answer({{"INTERSTITIAL_ACTIVE", "FALSE"},
                         {"INTERSTITIAL_DELAY_BETWEEN_ADS", " -45 "},
                         {"REVIEW_MODE_VERSION", ""},
                         {"DENEME", "firebaseON"}});
    EXPECT_TRUE(FirebaseManager::IsFirebaseFetched());
    EXPECT_EQ(initialized, 1);
    // The lines come in the order of the keys, not in the order they are listed above, so DENEME
    // is first. Values are logged untrimmed, which is why two spaces precede -45.
    EXPECT_EQ(console.Logs(), (std::vector<std::string>{"key DENEME value firebaseON", "key INTERSTITIAL_ACTIVE value FALSE",
                                                        "key INTERSTITIAL_DELAY_BETWEEN_ADS value  -45 ",
                                                        "key REVIEW_MODE_VERSION value ",
                                                        "Remote config fetched successfully."}));
    EXPECT_FALSE(FirebaseRemoteConfigData::InterstitialActive());
    EXPECT_EQ(FirebaseRemoteConfigData::InterstitialDelayBetweenAds(), -45);
    // An empty text counts as no value, so the reader falls back to its default.
    EXPECT_EQ(FirebaseRemoteConfigData::ReviewModeVersion(), "0.0.0");
    EXPECT_EQ(FirebaseRemoteConfigData::TestValue(), "firebaseON");
    // The raw lookup has no default of its own and answers an unknown key with an empty text.
    EXPECT_EQ(FirebaseManager::GetRemoteParameter("MISSING"), "");

    // A later manager (a scene reload) finds the cache filled and fetches nothing.
    AddManager();
    world->Step(3);
    EXPECT_EQ(remoteConfig.fetches, 1);
}

TEST_F(RemoteValues, AValueThatDoesNotConvertGivesTheDefault) {
    // Neither 0 is accepted as a flag nor 2.5 as an integer, so those two readers return their
    // defaults, true and 1. The third text has spaces and a capital letter but still converts,
    // which shows that one bad value does not affect the others.
    Fill({{"INTERSTITIAL_ACTIVE", "0"}, {"NO_ADS_POPUP_SHOW_FREQUENCY", "2.5"}, {"IS_SKIN_TUTORIAL_ACTIVE", " True "}});
    EXPECT_TRUE(FirebaseRemoteConfigData::InterstitialActive());
    EXPECT_EQ(FirebaseRemoteConfigData::NoAdsPopupShowFrequency(), 1);
    EXPECT_TRUE(FirebaseRemoteConfigData::IsSkinTutorialActive());
}

TEST_F(RemoteValues, AFailedFetchLeavesTheDefaultsForTheProcess) {
    AddManager();
    remoteConfig.loaded = true;
    world->Step(3);
    ASSERT_EQ(remoteConfig.fetches, 1);
    Engine::Testing::LogCapture console;
    // Ends the fetch as failed by calling the stored callback directly, emptying the member first
    // as Answer does.
    std::exchange(remoteConfig.fail, nullptr)();
    EXPECT_EQ(console.Logs(), (std::vector<std::string>{"Failed to fetch remote config."}));
    EXPECT_FALSE(FirebaseManager::IsFirebaseFetched());
    EXPECT_EQ(FirebaseRemoteConfigData::InterstitialDelayBetweenAds(), 120);
    // Thirty more steps would reveal a retry; the count must stay at one.
    world->Step(30);
    EXPECT_EQ(remoteConfig.fetches, 1);
}

TEST_F(RemoteValues, WithoutTheServiceNothingIsFetched) {
    // SetUp has registered the service, so it is withdrawn before the manager is added. The
    // manager then has to run without one, and the readers keep their defaults.
    Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseRemoteConfigService>(nullptr);
    AddManager();
    world->Step(10);
    EXPECT_EQ(remoteConfig.fetches, 0);
    EXPECT_EQ(FirebaseRemoteConfigData::TestValue(), "firebaseOFF");
}

// The conversions of the typed readers.
struct ConversionCase {
    // The same text goes to all four parsers. An empty optional means that the parser must refuse
    // it, while a value means that it must accept the text and yield exactly that.
    std::string text;
    std::optional<std::int32_t> asInt;
    std::optional<std::int64_t> asLong;
    std::optional<bool> asBool;
    std::optional<float> asFloat;
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, ReadsTheTextOrRefusesIt) {
    const ConversionCase& c = GetParam();
    std::int32_t i = 0;
    std::int64_t l = 0;
    bool b = false;
    float f = 0;
    // Folds the success flag and the output into one optional. After a refusal the output variable
    // is not looked at, so the test makes no demand on what the parser leaves in it.
    EXPECT_EQ(RemoteDataConvertor::TryParseInt32(c.text, i) ? std::optional(i) : std::nullopt, c.asInt);
    EXPECT_EQ(RemoteDataConvertor::TryParseInt64(c.text, l) ? std::optional(l) : std::nullopt, c.asLong);
    EXPECT_EQ(RemoteDataConvertor::TryParseBool(c.text, b) ? std::optional(b) : std::nullopt, c.asBool);
    EXPECT_EQ(RemoteDataConvertor::TryParseFloat(c.text, f) ? std::optional(f) : std::nullopt, c.asFloat);
}

// Expected, with a minus sign where needed, for the text of an infinity and for numbers too large
// for a float.
constexpr float Inf = std::numeric_limits<float>::infinity();

// The integer limits are tested on both sides: 2147483648 is one too many for 32 bits and fits 64,
// and 9223372036854775808 is one too many for 64 and is read as a float only. The float parser
// also takes group commas, parentheses or a trailing minus for negatives, and exponents; 1e40
// becomes infinity instead of being refused. One literal is written in two parts because the hex
// escape would otherwise take the following 3 as another digit.
INSTANTIATE_TEST_SUITE_P(
    , Conversion,
    ::testing::Values(ConversionCase{"42", 42, 42, std::nullopt, 42.0f},
                      ConversionCase{"  -7\t", -7, -7, std::nullopt, -7.0f},
                      ConversionCase{"+8", 8, 8, std::nullopt, 8.0f},
                      ConversionCase{"2147483647", 2147483647, 2147483647, std::nullopt, 2147483647.0f},
                      ConversionCase{"-2147483648", std::numeric_limits<std::int32_t>::min(), -2147483648LL,
                                     std::nullopt, -2147483648.0f},
                      ConversionCase{"2147483648", std::nullopt, 2147483648LL, std::nullopt, 2147483648.0f},
                      ConversionCase{"9223372036854775808", std::nullopt, std::nullopt, std::nullopt,
                                     9223372036854775808.0f},
                      ConversionCase{"", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"-", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"1 2", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"0x10", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{" TRUE ", std::nullopt, std::nullopt, true, std::nullopt},
                      ConversionCase{"fAlSe", std::nullopt, std::nullopt, false, std::nullopt},
                      ConversionCase{"yes", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"1,234.5", std::nullopt, std::nullopt, std::nullopt, 1234.5f},
                      ConversionCase{"(1.5)", std::nullopt, std::nullopt, std::nullopt, -1.5f},
                      ConversionCase{"2.5-", std::nullopt, std::nullopt, std::nullopt, -2.5f},
                      ConversionCase{"1e3", std::nullopt, std::nullopt, std::nullopt, 1000.0f},
                      ConversionCase{".5", std::nullopt, std::nullopt, std::nullopt, 0.5f},
                      ConversionCase{"\xC2\xA4" "3", std::nullopt, std::nullopt, std::nullopt, 3.0f},
                      ConversionCase{"1e", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{",5", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"1.2.3", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"(1", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      ConversionCase{"-Infinity", std::nullopt, std::nullopt, std::nullopt, -Inf},
                      ConversionCase{"1e40", std::nullopt, std::nullopt, std::nullopt, Inf}));

// A race with the game manager, reported through the Firebase analytics service on the desktop class
// once consent is granted.
class FirebaseLevelEvents : public RaceFlowTesting::RaceFlow {
protected:
    // The bridge, the call log and the wrapper are cleared before the service starts, so nothing
    // from an earlier test is counted. The desktop class is registered before Initialize, and
    // consent comes last, once the service is initialised and can be looked up.
    void SetUp() override {
        RaceFlow::SetUp();
        Engine::JavaBridge::Reset();
        Engine::JavaBundle::Register();
        Sdk::CallLog::Reset();
        // A delay of zero makes the app instance id arrive as soon as possible, since TearDown
        // waits for it.
        Sdk::StandInSettings::Load(R"({"firebaseAnalytics": {"appInstanceIdDelaySeconds": 0}})");
        Sdk::Firebase::DesktopFirebaseAnalytics::Register();
        Vantrel::Firebase::FirebaseWrapper::Reset();
        // The test drives the service's lifetime itself, through the base interface; TearDown
        // makes the matching Deinitialize call.
        static_cast<Vantrel::ICoreServiceBase&>(firebase).Initialize();
        Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseService>(&firebase);
        firebase.SetConsent(true);
    }
    void TearDown() override {
        // The app instance id is answered from a worker thread: it lands before the class goes.
        for (int i = 0; i < 2000 && !Answered(); ++i) {
            // Up to 2000 rounds of at least a millisecond each bound the wait to a little over two
            // seconds when steps are quick. After that the teardown goes on even without an
            // answer.
            world->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The service is withdrawn before it is deinitialised, so no lookup can return it in a
        // stopped state.
        Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseService>(nullptr);
        static_cast<Vantrel::ICoreServiceBase&>(firebase).Deinitialize();
        Vantrel::Firebase::FirebaseWrapper::Reset();
        // The latest chapter is static and would otherwise be seen by the next test.
        Game::ChapterSystem::SetLatestChapter(nullptr);
        Engine::JavaBridge::Reset();
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        RaceFlow::TearDown();
    }
    // The call log is the only sign of the answer: an AppInstanceIdReceived entry appears once the
    // id has arrived.
    static bool Answered() {
        for (const auto& entry : Sdk::CallLog::Entries("firebaseAnalytics"))
            if (entry.call == "AppInstanceIdReceived") return true;
        return false;
    }
    // The events the analytics class delivered, with their parameters.
    static std::vector<nlohmann::json> LoggedEvents() {
        // Collects the arguments of each logEvent call in log order. Each is an array of the
        // event's name followed by an object with its parameters, which is the form the tests
        // compare against.
        std::vector<nlohmann::json> events;
        for (const auto& entry : Sdk::CallLog::Entries("firebaseAnalytics"))
            if (entry.call == "logEvent") events.push_back(entry.args);
        return events;
    }

    // Registered by address, so it belongs to the fixture and has to be withdrawn in TearDown
    // before it is destroyed.
    Vantrel::Firebase::FirebaseService firebase;
};

TEST_F(FirebaseLevelEvents, AWonRaceSendsStartAndCompletionOfTheLatestChapterAsTexts) {
    auto chapter = std::make_shared<Game::ChapterSystem::Chapter>();
    // Ids count from 0 and the reported number from 1, so id 2 is sent as chapter 3. The stage is
    // sent as it stands: topStage 3 becomes the text 3.
    chapter->id = 2;
    chapter->stages = 5;
    chapter->State().topStage = 3;
    // Has to happen before the race starts, because the start event takes its numbers from the
    // latest chapter.
    Game::ChapterSystem::SetLatestChapter(chapter);
    CreateGame();
    manager->StartRace(Game::GameMode::None, Game::GameRule::Standard, 0, 0);
    ASSERT_TRUE(StepUntil(Game::GameState::Gameplay));
    manager->WinRace();
    ASSERT_TRUE(StepUntil(Game::GameState::Menu));
    // Comparing the whole list also fixes the number and order of the events. Numbers and flags
    // travel as texts, the flag with a capital letter.
    EXPECT_EQ(LoggedEvents(),
              (std::vector<nlohmann::json>{
                  nlohmann::json::parse(
                      R"(["start_level", {"chapter_no": "3", "current_stage": "3", "total_stage": "5"}])"),
                  nlohmann::json::parse(R"(["level_complete", {"chapter_no": "3", "current_stage": "3",
                      "total_stage": "5", "result": "win", "revive_used": "False"}])")}));
}

TEST_F(FirebaseLevelEvents, ARevivedLossSaysSoAndWithoutTheServiceNothingIsSent) {
    // The first chapter, never raced.
    auto chapter = std::make_shared<Game::ChapterSystem::Chapter>();
    // A fresh state stands for a chapter without progress. With the other fields left at their
    // defaults, the event reports chapter 1, stage 0 and a total of 0.
    chapter->_state = std::make_shared<Game::ChapterSystem::ChapterState>();
    Game::ChapterSystem::SetLatestChapter(chapter);
    // Called directly, without a race, so the result text and the revive flag can be chosen here.
    Game::FirebaseEventManager::LevelComplete("lose", true);
    ASSERT_EQ(LoggedEvents().size(), 1u);
    EXPECT_EQ(LoggedEvents()[0], nlohmann::json::parse(R"(["level_complete", {"chapter_no": "1", "current_stage": "0",
        "total_stage": "0", "result": "lose", "revive_used": "True"}])"));
    Vantrel::CoreSeam::SetService<Vantrel::Firebase::IFirebaseService>(nullptr);
    Game::FirebaseEventManager::StartLevel();
    // The count is still the one from before, so the call without a service neither failed nor
    // logged an event.
    EXPECT_EQ(LoggedEvents().size(), 1u);
}

class FirebaseTutorials : public EngineTests::TestFolder {};

TEST_F(FirebaseTutorials, ACompletedTutorialIsOneInThePreferenceStore) {
    Engine::PreferenceStore& preferences = Engine::PreferenceStore::Default();
    EXPECT_FALSE(Game::FirebaseEventManager::isTutorialCompleted("tutorial_test_drift"));
    // Only the value 1 means completed: a missing key and a stored 2 both read as not completed,
    // so the check is not simply for a non-zero value.
    preferences.SetInt("tutorial_test_drift", 2);
    EXPECT_FALSE(Game::FirebaseEventManager::isTutorialCompleted("tutorial_test_drift"));
    // Has to overwrite the 2 stored above for the next check to pass.
    Game::FirebaseEventManager::CompleteTutorial("tutorial_test_drift");
    EXPECT_TRUE(Game::FirebaseEventManager::isTutorialCompleted("tutorial_test_drift"));
    // The default store is shared, so the key is removed to keep it from reaching another test.
    preferences.DeleteKey("tutorial_test_drift");
}

} // namespace
