/*
 * Runs mediation code against fakes whose answers a test sets through public fields, and reads
 * back what the code did from a shared call log. The fixture's SetUp clears the process-wide
 * state, loads settings and config, and places the fakes on CoreSeam; TearDown steps the world and
 * then takes them out again. In between, a test may change the fakes, patch the settings or
 * replace the config node, then run its code and compare Steps, Count or ConsentSteps. Settings,
 * log, services and registered Java classes outlive a single test, so whatever SetUp adds has a
 * matching removal in TearDown.
 */
#pragma once
// Test support for the mediation start-up and its providers: scripted consent and attribution
// services, the desktop mediation SDK with quick ads, and the call log read as "sdk.call" steps.
#include "../../kernel/LogCapture.h"

#include "engine/core/Application.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaClassObject.h"
#include "engine/device/JavaBridge.h"
#include "engine/core/EngineTestWorld.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayConfigNode.h"
#include "framework/ads/levelplay/LevelPlayUtils.h"
#include "framework/ads/userjourney/AndroidLevelPlayUserJourneyService.h"
#include "framework/attribution/IAttributionService.h"
#include "framework/consent/IConsentService.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/services/CoreSeam.h"
#include "framework/kernel/services/CoreService.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/mediation/DesktopAdQuality.h"
#include "sdk/mediation/IronSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::LevelPlay::Testing {

using Privacy::ConsentStatus;
using Privacy::ConsentType;

// Answers consent queries from two independent sources: advertisingId feeds GetConsents, statuses
// feeds GetConsentStatus. Changing one leaves the other as it was, and no field change raises an
// event; a test raises it through the reference the accessor returns.
class ScriptedConsent final : public CoreService, public Privacy::IConsentService {
public:
    ConsentStatus advertisingId = ConsentStatus::Granted;
    // Keyed by service id; an id that is not in the map reads as Unknown, not as Denied.
    std::map<std::string, ConsentStatus> statuses;
    bool legalAsked = false;

    ::Engine::Event<ConsentType>& ConsentChanged() override { return _changed; }
    ::Engine::Event<ConsentType, std::string, ConsentStatus>& ConsentStatusChanged() override { return _statusChanged; }
    ::Engine::Event<std::string>& AskForConsentFailed() override { return _failed; }
    // Unknown is reported as an empty list, not as an entry with that status. With the default
    // Granted, AdvertisingIdentifier gives one consent and Legal gives none.
    std::vector<Privacy::Consent> GetConsents(ConsentType type) const override {
        if (type != ConsentType::AdvertisingIdentifier || advertisingId == ConsentStatus::Unknown) return {};
        return {Privacy::Consent(ConsentType::AdvertisingIdentifier, advertisingId)};
    }
    ConsentStatus GetConsentStatus(std::string_view serviceId) const override {
        // The map's default ordering has no lookup by string_view, hence the temporary string.
        const auto at = statuses.find(std::string(serviceId));
        return at == statuses.end() ? ConsentStatus::Unknown : at->second;
    }
    // Only the Legal type can ever read as asked here; other types stay false even with legalAsked
    // set.
    bool DidAskForConsent(ConsentType type) const override { return type == ConsentType::Legal && legalAsked; }
    ::Engine::Awaitable<Privacy::ConsentViewResult> AskForConsentAsync(ConsentType) override {
        return ::Engine::FromResult(Privacy::ConsentViewResult());
    }
    ::Engine::Awaitable<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        return ::Engine::FromResult(Privacy::ConsentViewResult());
    }

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    ::Engine::Event<ConsentType> _changed;
    ::Engine::Event<ConsentType, std::string, ConsentStatus> _statusChanged;
    ::Engine::Event<std::string> _failed;
};

// Starts out as an already running provider. To test a late start, set started to false before
// running the code, then call Start.
class ScriptedAttribution final : public CoreService, public Attribution::IAttributionService {
public:
    bool started = true;
    std::string deviceId = "device-1";

    void Start() {
        // Set before the event goes out, so a handler that asks IsAttributionProviderStarted
        // already gets true.
        started = true;
        _started.Invoke();
    }

    ::Engine::Event<Attribution::ConversionMap>& ConversionDataReceived() override { return _received; }
    ::Engine::Event<std::string>& ConversionDataFailed() override { return _failed; }
    ::Engine::Event<>& AttributionProviderStarted() override { return _started; }
    Attribution::ConversionStatus ConversionDataStatus() const override { return Attribution::ConversionStatus::Unspecified; }
    bool IsAttributionProviderStarted() const override { return started; }
    std::string UniqueDeviceId() const override { return deviceId; }
    std::optional<Attribution::ConversionMap> ConversionData() const override { return std::nullopt; }
    // Asking for the start changes nothing: started and the event move only through Start, which
    // keeps the moment in the test's hands.
    void StartAttributionProvider() override {}
    void SetCustomUserId(const std::string&) override {}
    // Events, purchases and revenue are dropped without a record, so nothing can be asserted about
    // them through this fake.
    void SendEvent(const std::string&) override {}
    void SendEvent(const std::string&, const std::optional<Attribution::StringMap>&) override {}
    void TrackPurchase(double, const std::string&, const std::string&) override {}
    void LogAdRevenue(const std::string&, Attribution::AdRevenueMediation, double, const std::string&,
                      const Attribution::StringMap&) override {}
    void SetAdditionalData(const Attribution::StringMap&) override {}

protected:
    void Initialize() override {}
    void Deinitialize() override {}

private:
    ::Engine::Event<Attribution::ConversionMap> _received;
    ::Engine::Event<std::string> _failed;
    ::Engine::Event<> _started;
};

// Quick ads: no load delay, shows that end on the frame after they start.
inline const char* QuickAds() {
    // Has to stay valid JSON, because SetUp parses it. The two fullscreen kinds differ only in
    // revenue, 0.01 against 0.02; the banner has no show outcome, show time or click.
    return R"({"levelPlay": {
        "interstitial": {"fill": ["fill"], "loadDelaySeconds": 0, "revenue": 0.01, "network": "DesktopTestNetwork",
                         "showOutcome": "complete", "showSeconds": 0, "click": false},
        "rewarded": {"fill": ["fill"], "loadDelaySeconds": 0, "revenue": 0.02, "network": "DesktopTestNetwork",
                     "showOutcome": "complete", "showSeconds": 0, "click": false},
        "banner": {"fill": ["fill"], "loadDelaySeconds": 0, "revenue": 0.0005, "network": "DesktopTestNetwork"}}})";
}

class LevelPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to run before the Register calls below. Afterwards every class registered there
        // would look as if it had been present from the start, and TearDown would leave it behind.
        for (const char* name : JavaClasses())
            if (::Engine::JavaBridge::IsRegistered(name)) _registeredBefore.insert(name);
        ::Engine::JavaActivity::Register();
        ::Engine::JavaBundle::Register();
        ::Engine::JavaClassObject::Register();
        Sdk::Mediation::DesktopAdQuality::Register();
        LevelPlayUtils::ResetProcessState();
        Sdk::Mediation::IronSource::Reset();
        Sdk::CallLog::Reset();
        // Kept as a parsed tree so that later Settings calls can patch it.
        _settings = nlohmann::json::parse(QuickAds());
        Sdk::StandInSettings::Load(_settings.dump());
        UseNode(R"({"appKey": "app-key", "segmentName": "seg", "enableTestSuite": false})");
        // These are plain pointers to the fixture's own members, so TearDown must clear them
        // before the members are destroyed.
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
        CoreSeam::SetService<Attribution::IAttributionService>(&attribution);
        CoreSeam::SetService<UserJourney::IUserJourneyService>(&journey);
        CoreSeam::SetService<IAdvertisementsService>(&ads);
        // One service starts out granted; a test for refusal or a missing answer overwrites or
        // erases this entry.
        consent.statuses["rkLvlPly1"] = ConsentStatus::Granted;
    }
    void TearDown() override {
        // Work still waiting for a frame gets two more while the services and config are still
        // set. Clearing them first would let that work meet null services.
        world.Step(2);
        LevelPlayUtils::ResetProcessState();
        Sdk::Mediation::IronSource::Reset();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetService<Attribution::IAttributionService>(nullptr);
        CoreSeam::SetService<UserJourney::IUserJourneyService>(nullptr);
        CoreSeam::SetService<IAdvertisementsService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        ::Engine::Application::SetPlatform(_platform);
        Sdk::StandInSettings::Reset();
        Sdk::CallLog::Reset();
        // Removes only what this test added; a class registered before SetUp stays for whoever
        // registered it.
        for (const char* name : JavaClasses())
            if (!_registeredBefore.contains(name)) ::Engine::JavaBridge::Unregister(name);
    }

    // Wraps the node under its config name, so {"appKey": "x"} becomes {"LevelPlayConfigNode":
    // {"appKey": "x"}}. The whole config is replaced: keys set by SetUp and left out here are
    // gone.
    static void UseNode(const std::string& node) {
        auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(R"({"LevelPlayConfigNode": )" + node + "}");
        CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    }
    // Merged over the quick ads member by member at every depth; a null member is removed.
    void Settings(const std::string& json) {
        // Patches add up within a test, since the merged tree is kept. Arrays are replaced whole:
        // a patch with "fill": [] for the banner empties that list and leaves its revenue at
        // 0.0005.
        _settings.merge_patch(nlohmann::json::parse(json));
        Sdk::StandInSettings::Load(_settings.dump());
    }

    // The calls of the mediation, ad-quality and audience-network stand-ins, as "sdk.call(args)"; only
    // those whose call is in `calls` when given.
    static std::vector<std::string> Steps(const std::set<std::string>& calls = {}) {
        // Log order is kept, so comparing the whole vector also checks the order of calls across
        // the three SDKs.
        std::vector<std::string> steps;
        for (const Sdk::CallLogEntry& entry : Sdk::CallLog::Entries()) {
            if (entry.sdk != "levelPlay" && entry.sdk != "adQuality" && entry.sdk != "audienceNetwork") continue;
            if (!calls.empty() && !calls.contains(entry.call)) continue;
            std::string args = entry.args.dump();
            // Cuts the outer brackets off the dumped arguments: ["a",1] becomes "a",1 and []
            // becomes nothing, giving a step such as sdk.call(). The size check keeps substr in
            // range.
            args = args.size() >= 2 ? args.substr(1, args.size() - 2) : args;
            steps.push_back(entry.sdk + "." + entry.call + "(" + args + ")");
        }
        return steps;
    }
    // Matches a single SDK by name and is not limited to the three that Steps reads.
    static int Count(const std::string& sdk, const std::string& call) {
        int count = 0;
        for (const Sdk::CallLogEntry& entry : Sdk::CallLog::Entries(sdk))
            if (entry.call == call) ++count;
        return count;
    }
    static std::vector<std::string> ConsentSteps() {
        return Steps({"setMetaData", "setConsent", "setDataProcessingOptions"});
    }

    ::Engine::Testing::TestWorld world;
    // Declared after the world, so these services are built after it and destroyed before it.
    ScriptedConsent consent;
    ScriptedAttribution attribution;
    UserJourney::LevelPlay::Android::AndroidLevelPlayUserJourneyService journey;
    AdvertisementsService ads;

private:
    // Serves both the scan in SetUp and the removal in TearDown. A class that a test registers but
    // that is missing here stays registered for later tests.
    static std::vector<const char*> JavaClasses() {
        return {"com.ironsource.adqualitysdk.sdk.IronSourceAdQuality", "com.ironsource.adqualitysdk.sdk.ISAdQualityConfig$Builder",
                "com.facebook.ads.AdSettings", "java.lang.reflect.Array", "java.lang.Class", "android.os.Bundle", "java.util.Set",
                "[Ljava.lang.Object;", "java.lang.Object", "com.racer.engine.Player", "android.app.Activity"};
    }
    std::set<std::string> _registeredBefore;
    nlohmann::json _settings;
    ::Engine::RuntimePlatform _platform = ::Engine::Application::platform();
};

} // namespace Vantrel::Advertisements::LevelPlay::Testing
