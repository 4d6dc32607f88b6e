// The campaign-server records and helpers, and both campaign sources against the loopback campaign server.
#include "../kernel/LogCapture.h"
#include "CrossPromoNetworkTest.h"

#include "engine/core/Application.h"
#include "engine/device/Device.h"
#include "engine/render/Screen.h"
#include "framework/advertisingid/IAdvertisingIdService.h"
#include "framework/consent/Consent.h"
#include "framework/consent/IConsentService.h"
#include "framework/crosspromo/CrossPromoService.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSource.h"
#include "framework/crosspromo/waterfallsource/CrossPromoWaterfallSourceUtils.h"
#include "framework/kernel/Application.h"
#include "framework/kernel/config/Config.h"
#include "framework/kernel/files/FileUtility.h"
#include "framework/kernel/json/Json.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"
#include "framework/kernel/services/CoreSeam.h"
#include "tools/servers/CampaignRoutes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace Vantrel::CrossPromo::WaterfallSource::Testing {
namespace {

using CrossPromo::Testing::CrossPromoNetworkTest;
using FilteredLogger::Severity;
using Servers::CampaignRoutes;
using Vantrel::Testing::LogCapture;
using Vantrel::Testing::LoggedLine;
using Step = Servers::ScriptedRoutes::Step;

// FixtureDevice installs this as the application identifier, and it comes back as productId in the
// query bodies that are compared as literal text further down, so a change here must be made in
// those strings too.
constexpr const char* AppId = "com.vantrel.racer";

// Splices node, unescaped, into a one-member JSON object and installs the parsed tree as the
// process-wide config. The argument must therefore be a complete JSON object of its own, such as
// "{}". The tests that start a source call this first, and the fixtures' TearDown removes the
// config again.
void Configure(const std::string& node) {
    const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
        std::string(R"({"CrossPromoWaterfallSourceConfigNode": )") + node + "}");
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
}

// The device the queries are checked on: a 1080 x 1920 phone in the US, installed from Google Play.
struct FixtureDevice {
    // These settings are process-wide, so the object works as a guard: the constructor overwrites
    // them and the destructor undoes it. As a fixture member it is built before SetUp and
    // destroyed after TearDown, so both of those still run on this device.
    FixtureDevice() {
        Engine::Screen::SetSize(1080, 1920);
        Engine::Device::SetDeviceModel("Loopback Phone");
        Engine::Device::SetOperatingSystem("Android OS 14 / API-34");
        Engine::Application::SetIdentifier(AppId);
        Engine::Application::SetInstallerName("com.android.vending");
        // Must be read before the next statement replaces it, otherwise the destructor would hand
        // "US" on to later tests.
        savedRegion = Metadata::SystemLocaleProvider::RegionInfo();
        Metadata::SystemLocaleProvider::SetRegionInfo(*Metadata::RegionInfo::FromCode("US"));
    }
    // Region and platform return to the values read at construction; the other settings go back
    // through the engine's own reset calls. The platform is written after ResetIdentity, so the
    // saved value is the one that stands.
    ~FixtureDevice() {
        Metadata::SystemLocaleProvider::SetRegionInfo(savedRegion);
        Engine::Application::ResetIdentity();
        Engine::Application::SetPlatform(savedPlatform);
        Engine::Device::Reset();
        Engine::Screen::ResetToDefaults();
    }
    Metadata::RegionInfo savedRegion;
    // The initializer runs ahead of the constructor body. The constructor itself leaves the
    // platform alone, but PlatformIds changes it in its test body, and this value undoes that.
    Engine::RuntimePlatform savedPlatform = Engine::Application::platform();
};

// Stands in for an ad unit that has nothing to show. Each SetWaterfallsData call appends a copy of
// its entries, so received.size() counts deliveries and received[0] is the first one, even if that
// delivery held no entries.
class RecordingController final : public IAdUnitController {
public:
    bool IsAvailable() const override { return false; }
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<IAd> GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override { received.push_back(entries); }
    bool IsAdAvailableForPlacement(const std::string&) const override { return false; }
    void AdvanceQueue(const std::string&) override {}

    std::vector<std::vector<WaterfallEntry>> received;
};

// Each call adds one element to both vectors, so they stay equally long and their size is the
// number of calls.
class RecordingMoreGames final : public IMoreGamesController {
public:
    void SetMoreGamesData(const std::string& contentUrl, const OrderedMap<std::shared_ptr<IAdInfo>>& adInfos) override {
        urls.push_back(contentUrl);
        // Keeps the address instead of a copy so that tests can check that the map handed over is
        // the very one the source exposes through AdInfos(). The pointer is good only while that
        // source lives.
        maps.push_back(&adInfos);
    }
    void SetClickTarget(std::shared_ptr<IClickTarget>) override {}

    std::vector<std::string> urls;
    std::vector<const OrderedMap<std::shared_ptr<IAdInfo>>*> maps;
};

// A consent service whose answer the test sets through status. Asking for consent or opening the
// management view returns a default result and changes nothing; a status change with its event
// comes from Change.
class FakeConsent final : public Privacy::IConsentService {
public:
    bool IsInitialized() const override { return true; }
    Engine::Event<Privacy::ConsentType>& ConsentChanged() override { return changed; }
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus>& ConsentStatusChanged() override {
        return statusChanged;
    }
    Engine::Event<std::string>& AskForConsentFailed() override { return failed; }
    // Produces one record, carrying the current status, for the advertising identifier and an
    // empty list for other consent types.
    std::vector<Privacy::Consent> GetConsents(Privacy::ConsentType type) const override {
        if (type != Privacy::ConsentType::AdvertisingIdentifier) return {};
        return {Privacy::Consent(type, "ids", status)};
    }
    Privacy::ConsentStatus GetConsentStatus(std::string_view) const override { return status; }
    bool DidAskForConsent(Privacy::ConsentType) const override { return true; }
    Engine::Awaitable<Privacy::ConsentViewResult> AskForConsentAsync(Privacy::ConsentType) override {
        co_return Privacy::ConsentViewResult{};
    }
    Engine::Awaitable<Privacy::ConsentViewResult> OpenConsentManagementAsync() override {
        co_return Privacy::ConsentViewResult{};
    }
    // Stores the status before raising the event, so a handler that calls GetConsentStatus already
    // sees the new value. The event is raised even if next equals the current status, which
    // ConsentGate uses to check that a repeated status sends no query. ConsentStatusChanged is not
    // raised.
    void Change(Privacy::ConsentStatus next) {
        status = next;
        changed.Invoke(Privacy::ConsentType::AdvertisingIdentifier);
    }

    Privacy::ConsentStatus status = Privacy::ConsentStatus::Unknown;

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Engine::Event<Privacy::ConsentType> changed;
    Engine::Event<Privacy::ConsentType, std::string, Privacy::ConsentStatus> statusChanged;
    Engine::Event<std::string> failed;
};

// Answers with the same identifier and Granted whatever FakeConsent says. When a query carries the
// zero identifier in the Denied and Unavailable cases, that result therefore can't come from this
// service.
class FakeIds final : public AdvertisingId::IAdvertisingIdService {
public:
    bool IsInitialized() const override { return true; }
    Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return changed; }
    Engine::Awaitable<AdvertisingId::AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override {
        // Must stay equal to GrantedId, which the sent queries are compared with, and must keep
        // the beginning that ConsentGate searches the log for.
        co_return AdvertisingId::AdvertisingIdInfo{true, "11111111-2222-3333-4444-555555555555",
                                                   Privacy::ConsentStatus::Granted, {}};
    }
    Privacy::ConsentStatus GetCachedConsentStatus() const override { return Privacy::ConsentStatus::Granted; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}

private:
    Engine::Event<Privacy::ConsentStatus> changed;
};

// ---------------------------------------------------------------------------------------------------
// Records and helpers, no network.

class CampaignRecordsTest : public ::testing::Test {
protected:
    // PlatformIds inherits this and installs a config per case, so it is dropped here before the
    // next test runs.
    void TearDown() override { CoreSeam::SetConfig(nullptr); }
    FixtureDevice device;
};

// Covers both directions of the JSON mapping: reading a reply with unknown, missing and null
// members, and writing records whose JSON names differ from the C++ member names.
TEST_F(CampaignRecordsTest, RepliesAreReadByNameWithDefaultsAndSignaturesKeepTheirJsonNames) {
    // "extra" has no matching member and must be ignored, productId is missing and must become an
    // empty string, amazonStore is absent and analytics is an explicit null; the last two must
    // both end as unset pointers.
    const auto reply = Serialization::Json::Json::DeserializeFromString<CrossPromoWaterfallResponse>(
        R"({"waterfallId":"w1","extra":5,"queues":[{"adUnit":"banner","queue":[{"productName":"P",)"
        R"("clickTargets":{"googlePlay":{"bundleId":"b","utmSource":"u"}},"analytics":null}]}]})");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->waterfallId, "w1");
    EXPECT_EQ(reply->productId, "");
    ASSERT_EQ(reply->queues.size(), 1u);
    const QueueItem& item = reply->queues[0].queue.at(0);
    ASSERT_TRUE(item.clickTargets.googlePlay);
    EXPECT_EQ(item.clickTargets.googlePlay->bundleId, "b");
    EXPECT_FALSE(item.clickTargets.amazonStore);
    EXPECT_FALSE(item.analytics);

    // The written names are a contract with the server and can't be derived from the members:
    // promotedAppId becomes promoted_app, and in the event below adUnitType becomes placement_name
    // and idfa becomes tracking_idfa. A member that was never set, such as source_app, is still
    // written.
    SignResponse signature;
    signature.promotedAppId = "p";
    signature.campaignId = 7;
    const nlohmann::json written = nlohmann::json::parse(signature.ToString());
    EXPECT_EQ(written["promoted_app"], "p");
    EXPECT_EQ(written["campaign_id"], 7);
    EXPECT_TRUE(written.contains("source_app"));
    EventPayload event;
    event.adUnitType = "banner";
    event.idfa = "i";
    const nlohmann::json payload = nlohmann::json::parse(Serialization::Json::Json::SerializeToString(event));
    EXPECT_EQ(payload["placement_name"], "banner");
    EXPECT_EQ(payload["tracking_idfa"], "i");
    EXPECT_EQ(nlohmann::json::parse(SignRequest{}.ToString())["api_version"], "2.1");
}

struct UnitsCase {
    const char* name;
    std::string node;
    // Compared as a whole vector, so the order of the units counts as well as which ones are
    // present.
    std::vector<std::string> units;
};

class SupportedAdUnits : public ::testing::TestWithParam<UnitsCase> {};

// Reads the node straight from JSON without installing a config, so the suite needs no clean-up.
TEST_P(SupportedAdUnits, FollowTheSwitches) {
    const auto node = Serialization::Json::Json::DeserializeFromString<CrossPromoWaterfallSourceConfigNode>(GetParam().node);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->GetSupportedAdUnits(), GetParam().units);
}

// An empty node turns on all five units, so a switch left out means on: BannersOnly gets "banner"
// without naming queryForBanners. AllOff sets queryForMoreGames to true and still expects an empty
// list, because more games is not one of the queue's units.
INSTANTIATE_TEST_SUITE_P(
    Switches, SupportedAdUnits,
    ::testing::Values(
        UnitsCase{"Defaults", "{}", {"banner", "embedded", "rewarded", "interstitial", "interactiveIcons"}},
        UnitsCase{"AllOff",
                  R"({"queryForBanners":false,"queryForEmbeddedSquare":false,"queryForInterstitials":false,)"
                  R"("queryForRewarded":false,"queryForInteractiveIcons":false,"queryForMoreGames":true})",
                  {}},
        UnitsCase{"BannersOnly",
                  R"({"queryForEmbeddedSquare":false,"queryForInterstitials":false,"queryForRewarded":false,)"
                  R"("queryForInteractiveIcons":false})",
                  {"banner"}}),
    [](const auto& param) { return std::string(param.param.name); });

struct PlatformCase {
    const char* name;
    Engine::RuntimePlatform platform;
    bool debug;
    std::string installer;
    std::string node;
    std::string id;
    std::vector<std::string> targets;
};

// Takes FixtureDevice and the config clean-up from CampaignRecordsTest. The body then overrides
// platform, build type and installer, so those come from the case and not from the fixture's
// phone.
class PlatformIds : public CampaignRecordsTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(PlatformIds, FollowTheInstallerAndTheEmulatedStore) {
    const PlatformCase& c = GetParam();
    Engine::Application::SetPlatform(c.platform);
    Engine::Application::SetIsDebugBuild(c.debug);
    Engine::Application::SetInstallerName(c.installer);
    Configure(c.node);
    EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetPlatformID(), c.id);
    EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetSupportedClickTargets(), c.targets);
}

// Shared by three cases that differ in platform and build type, so the different results come from
// those and not from the node.
const std::string SamsungEmulated = R"({"emulateTargetStore":true,"emulatedTargetStore":2})";

// "android" opens and "web" closes each list, with the store's own target between them when it has
// one. The Samsung installer alone still gives "android"; "samsung" needs the emulation node, a
// debug build and the Android platform together. Dropping either of the last two, as the release
// and Linux rows do, makes the node have no effect.
INSTANTIATE_TEST_SUITE_P(
    Stores, PlatformIds,
    ::testing::Values(
        PlatformCase{"GooglePlay", Engine::RuntimePlatform::Android, false, "com.android.vending", "{}", "android",
                     {"android", "web"}},
        PlatformCase{"Amazon", Engine::RuntimePlatform::Android, false, "com.amazon.venezia", "{}", "amazon",
                     {"android", "amazon", "web"}},
        PlatformCase{"SamsungWithoutEmulation", Engine::RuntimePlatform::Android, false,
                     "com.sec.android.app.samsungapps", "{}", "android", {"android", "web"}},
        PlatformCase{"SamsungEmulatedInDebugAndroid", Engine::RuntimePlatform::Android, true, "", SamsungEmulated,
                     "samsung", {"android", "samsung", "web"}},
        PlatformCase{"EmulationIgnoredInRelease", Engine::RuntimePlatform::Android, false, "", SamsungEmulated,
                     "android", {"android", "web"}},
        PlatformCase{"DesktopPlaysAndroid", Engine::RuntimePlatform::LinuxPlayer, true, "", SamsungEmulated,
                     "android", {"android", "web"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Covers the small helpers that need neither a server nor a started source.
TEST_F(CampaignRecordsTest, HelpersMatchQueuesAndFallBackToProduction) {
    CrossPromoWaterfallResponse response;
    // Two queues carry the same unit and the first is empty. The expected result is the first one,
    // so the match goes by unit alone and does not look for a queue with items. Comparing
    // addresses also shows that the helper points into response rather than at a copy, so the
    // result must not outlive response.
    response.queues = {{"banner", {}}, {"banner", {QueueItem{}}}};
    EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetQueueForAdUnit(response, AdUnit::Banner), &response.queues[0]);
    EXPECT_EQ(CrossPromoWaterfallSourceUtils::GetAdUnitTypeString(AdUnit::MoreGames), "unknown");

    CrossPromoWaterfallSourceConfigNode node;
    // Production is switched off while customServerUrl is still empty: the node falls back to the
    // production address and logs it. Once a custom address is set, as happens next, that address
    // is returned unchanged.
    node.useProductionServer = false;
    LogCapture logs;
    EXPECT_EQ(node.ServiceUrl(), CrossPromoWaterfallSourceConfigNode::ProductionServerUrl);
    EXPECT_TRUE(logs.Contains("Custom server url is empty. Will use production server url instead."));
    node.customServerUrl = "http://127.0.0.1:1";
    EXPECT_EQ(node.ServiceUrl(), "http://127.0.0.1:1");

    EXPECT_TRUE(CrossPromoWaterfallSource::IsCacheableQueueName("offline"));
    // The accepted names become part of a file name. Empty names, path separators and dots are
    // refused, the dot even without a separator as in "a.b". The 65 letters are refused for their
    // length alone, since plain letters pass in "offline".
    for (const std::string& refused : std::vector<std::string>{"", "../x", "a/b", "a.b", std::string(65, 'a')})
        EXPECT_FALSE(CrossPromoWaterfallSource::IsCacheableQueueName(refused)) << refused;
}

// ---------------------------------------------------------------------------------------------------
// Against the loopback campaign server.

const std::string ZeroIdfa = "00000000-0000-0000-0000-000000000000";

// One loopback server serves a whole test suite, while scripts, cached replies, the persistent
// folder and the controllers are fresh for each test. Sources started in a test share the same set
// of controllers, so deliveries from several sources add up in one record.
class CampaignSourceTest : public CrossPromoNetworkTest {
protected:
    // The routes are added before the server starts, so no request can meet a server without them.
    // ConsentGate derives from this class and is a suite of its own, so this runs again for it and
    // fills the same static pointers.
    static void SetUpTestSuite() {
        CrossPromoNetworkTest::SetUpTestSuite();
        _campaignServer = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{});
        _campaign = std::make_unique<CampaignRoutes>(CampaignRoutes::DefaultFolder(RACER_SOURCE_DIR));
        _campaign->AddTo(*_campaignServer);
        _campaignServer->Start();
    }
    // The server goes first, so it never outlives the routes registered on it. The base class is
    // torn down last, mirroring the set-up.
    static void TearDownTestSuite() {
        _campaignServer.reset();
        _campaign.reset();
        CrossPromoNetworkTest::TearDownTestSuite();
    }

    // Replies are kept per process, beyond the life of a source, so both caches are emptied here.
    // Otherwise a source could use a reply from an earlier test, send nothing, and upset the query
    // counts.
    void SetUp() override {
        CrossPromoNetworkTest::SetUp();
        _campaign->Reset();
        CrossPromoWaterfallSource::ForgetCachedResponses();
        MoreGamesWaterfallSource::ForgetCachedResponse();
        std::string pattern = (std::filesystem::temp_directory_path() / "racer-campaign-XXXXXX").string();
        // mkdtemp replaces the X's in place and so needs a writable buffer, which is why pattern
        // is a non-const string. A failed assertion here ends the set-up and the test body is not
        // run.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        // Read before the path is redirected into the temporary folder, because TearDown has to
        // put it back.
        savedPersistent = Vantrel::Application::PersistentDataPath();
        Vantrel::Application::SetPersistentDataPath((folder / "persistent").string());
        // Covers the AdUnit values 0 to 5. Controller dereferences the map entry without a check,
        // so a unit added to the enumeration needs this bound raised.
        for (int unit = 0; unit < 6; ++unit)
            controllers[static_cast<AdUnit>(unit)] = std::make_unique<RecordingController>();
    }
    // The order matters. Exchanges under way finish while their sources still exist, then the
    // sources go, and only after that the services they subscribe to and the config they were
    // started with.
    void TearDown() override {
        PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 0; });
        sources.clear();
        CoreSeam::SetService<Privacy::IConsentService>(nullptr);
        CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(nullptr);
        CoreSeam::SetConfig(nullptr);
        CrossPromoWaterfallSource::ForgetCachedResponses();
        MoreGamesWaterfallSource::ForgetCachedResponse();
        CrossPromoNetworkTest::TearDown();
        // Restored before the folder is deleted, so the application's path never names a folder
        // that is gone.
        Vantrel::Application::SetPersistentDataPath(savedPersistent);
        std::error_code error;
        // This overload reports a file system failure through error instead of throwing. The value
        // is not looked at, so a leftover temporary folder doesn't fail the test.
        std::filesystem::remove_all(folder, error);
    }

    static std::string Base() { return _campaignServer->BaseUrl(); }
    static const CampaignRoutes& Campaign() { return *_campaign; }
    // The node pointing the sources at the loopback server, with more members after a comma.
    static std::string Node(const std::string& extra = "") {
        // extra is placed directly before the closing brace, so a non-empty value has to start
        // with its own comma, as FormatsOff does. The container page set here is the address that
        // banners and interactive icons are expected to carry.
        return R"({"useProductionServer": false, "customServerUrl": ")" + Base() +
               R"(", "bannerHtmlContainer": ")" + Base() + R"(/templates/banner-container.html")" + extra + "}";
    }
    // Leaves queryForBanners out, so banners stay on by default and are the one format left. That
    // combination sends no automatic query, which lets tests call ConvertToWaterfallEntry or
    // PrepareQueueByName without other traffic. Appending "queryForBanners": false switches off
    // the last one as well.
    static constexpr const char* FormatsOff = R"(, "queryForEmbeddedSquare": false, "queryForInterstitials": false,
        "queryForRewarded": false, "queryForInteractiveIcons": false)";

    // The vector holds pointers, so a returned reference stays valid when further sources are
    // added. It ends when sources is cleared.
    CrossPromoWaterfallSource& NewSource() {
        sources.push_back(std::make_unique<CrossPromoWaterfallSource>());
        return *sources.back();
    }
    // The lookup given to Initialize captures the fixture and hands out raw pointers into
    // controllers, so the source must not outlive them. Configure has to come first, and so does
    // any Script meant for the default queue, because queries can go out as a result of this call.
    CrossPromoWaterfallSource& Started() {
        CrossPromoWaterfallSource& source = NewSource();
        source.Initialize([this](AdUnit unit) -> IAdUnitController* { return controllers[unit].get(); });
        return source;
    }
    RecordingController& Controller(AdUnit unit) { return *controllers[unit]; }
    std::size_t QueueQueries() const { return Campaign().Queries(CampaignRoutes::QueueRoute).size(); }
    std::size_t MoreGamesQueries() const { return Campaign().Queries(CampaignRoutes::MoreGamesRoute).size(); }
    // The result depends on the persistent path set in SetUp. The returned optional is
    // dereferenced unchecked, so this suits names for which a path is expected to exist.
    std::filesystem::path CacheFile(const std::string& queue) const {
        return *Utility::FileUtility::GetGlobalPathToFile(CrossPromoWaterfallSource::CacheFileName(queue),
                                                         Utility::TargetDirectory::PersistentDataPath);
    }
    // Binary mode keeps the bytes as they are, which the exact comparison with a cached reply
    // needs. A missing file reads as an empty string rather than an error, so existence is checked
    // separately where it matters.
    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Rebuilds the text the server sends for an unscripted queue: the file in the campaign folder
    // with the placeholder replaced by the server's address. The cache test compares the stored
    // file with it byte for byte.
    std::string FixtureQueue() const {
        std::string text = ReadFile(Campaign().Folder() / "queue.json");
        // 6 is the length of "{base}". The search resumes at the start of the text just inserted:
        // with "{base}/x" the match is at 0, the address goes in, and the next search runs over it
        // from 0. It ends because the address does not itself contain the placeholder.
        for (std::size_t at = text.find("{base}"); at != std::string::npos; at = text.find("{base}", at))
            text.replace(at, 6, Base());
        return text;
    }
    // When the exchanges are over, five more frames run so that work following a reply can finish;
    // the comma expression then yields true. If PlayUntil gives up, the frames are skipped and the
    // result is false. With nothing in flight the wait is already satisfied.
    bool Settled() {
        return PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 0; }) && (PlayFrames(5), true);
    }

    FixtureDevice device;
    std::filesystem::path folder;
    std::string savedPersistent;
    std::map<AdUnit, std::unique_ptr<RecordingController>> controllers;
    // Declared after controllers, so it is destroyed before them; the sources hold pointers to
    // those controllers.
    std::vector<std::unique_ptr<CrossPromoWaterfallSource>> sources;

private:
    static inline std::unique_ptr<Servers::HttpServer> _campaignServer;
    static inline std::unique_ptr<CampaignRoutes> _campaign;
};

// Compares the bodies as raw text, so member order, explicit nulls and number formats are all part
// of what is checked. Adding or reordering a member of the query record changes both literals.
TEST_F(CampaignSourceTest, QueriesOfTheFixtureDeviceAreTheServersJson) {
    Configure(Node(R"(, "queryForMoreGames": true)"));
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    Started();
    ASSERT_TRUE(PlayUntil([&] { return QueueQueries() == 1 && MoreGamesQueries() == 1; }));
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] Consent Service implementation is not available in project. App "
                              "might be liable for using IDFA w/o consent."));
    EXPECT_EQ(Campaign().Queries(CampaignRoutes::QueueRoute)[0].body,
              R"({"productId":"com.vantrel.racer","queueName":"default",)"
              R"("idfa":"00000000-0000-0000-0000-000000000000","idfv":null,"gaid":null,"userCountry":"US",)"
              R"("userRegion":"US","resolution":{"width":1080,"height":1920},"osType":"android",)"
              R"("osVersion":"Android OS 14 / API-34","deviceMemory":0,"userAgent":null,)"
              R"("supportedClickTargets":["android","web"],)"
              R"("adUnits":["banner","embedded","rewarded","interstitial","interactiveIcons"],)"
              R"("deviceModel":"Loopback Phone"})");
    // Shares the device fields with the queue query but differs in three places: queueName and
    // osVersion are null, and adUnits holds just "moreGames".
    EXPECT_EQ(Campaign().Queries(CampaignRoutes::MoreGamesRoute)[0].body,
              R"({"productId":"com.vantrel.racer","queueName":null,)"
              R"("idfa":"00000000-0000-0000-0000-000000000000","idfv":null,"gaid":null,"userCountry":"US",)"
              R"("userRegion":"US","resolution":{"width":1080,"height":1920},"osType":"android",)"
              R"("osVersion":null,"deviceMemory":0,"userAgent":null,"supportedClickTargets":["android","web"],)"
              R"("adUnits":["moreGames"],"deviceModel":"Loopback Phone"})");
}

// Runs the unchanged fixture reply through a started source and checks what reaches the
// controllers, from the tracking addresses to the log lines.
TEST_F(CampaignSourceTest, EveryControllerReceivesTheEntriesOfItsFormat) {
    Configure(Node());
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    CrossPromoWaterfallSource& source = Started();
    ASSERT_TRUE(PlayUntil([&] { return source.IsInitialized(); }));
    for (const AdUnit unit : {AdUnit::Banner, AdUnit::EmbeddedSquare, AdUnit::InteractiveIcon, AdUnit::Interstitial,
                              AdUnit::Rewarded}) {
        // One delivery holding one entry is asserted, not merely expected, because the following
        // lines index into both levels.
        ASSERT_EQ(Controller(unit).received.size(), 1u) << static_cast<int>(unit);
        ASSERT_EQ(Controller(unit).received[0].size(), 1u) << static_cast<int>(unit);
        const WaterfallEntry& entry = Controller(unit).received[0][0];
        EXPECT_EQ(entry.campaignId, "loopback-waterfall");
        EXPECT_EQ(entry.targetPlacement, "default");
        EXPECT_EQ(entry.utmSource, "orvik_crosspromo");
        EXPECT_EQ(entry.vendorBundleId, "com.android.vending");
        EXPECT_EQ(entry.internalId, entry.bundleId);
        EXPECT_EQ(entry.mediaType, "app");
        ASSERT_TRUE(entry.clickUrls && entry.impressionUrls);
        EXPECT_EQ(entry.clickUrls->size(), 1u);
        EXPECT_TRUE(entry.impressionUrls->at(0).starts_with(Base() + "/track/"));
        ASSERT_EQ(entry.contents.size(), 1u);
    }
    EXPECT_TRUE(Controller(AdUnit::MoreGames).received.empty());
    const WaterfallEntry& banner = Controller(AdUnit::Banner).received[0][0];
    // Banners and interactive icons differ here even though both are shown in the container page:
    // a banner names the page as its creationId, while an icon's creationId stays empty. An
    // embedded square has a video and no HTML at all.
    EXPECT_EQ(banner.creationId, Base() + "/templates/banner-container.html");
    EXPECT_EQ(banner.contents[0].HtmlAsset()->RemoteUri, Base() + "/templates/banner-container.html");
    EXPECT_EQ(banner.contents[0].VideoAsset()->AssetInfo->adUnitFormat, "hdBannerFormat");
    EXPECT_EQ(Controller(AdUnit::InteractiveIcon).received[0][0].creationId, "");
    EXPECT_EQ(Controller(AdUnit::EmbeddedSquare).received[0][0].contents[0].HtmlAsset(), nullptr);
    for (const char* line : {"[CPWaterfallSource] Querying for ad units, queueName: default.",
                             "[CPWaterfallSource] processing Banner response 1 count.",
                             "[CPWaterfallSource] processing Rewarded response 1 count.",
                             "[CPWaterfallSource] Interstitial processing queue of items 1 found 1 waterfall items."})
        EXPECT_TRUE(logs.Contains(line)) << line;
}

TEST_F(CampaignSourceTest, OnlyBannersSendsNoAutomaticQueryButAPreparedQueueAsksForBanners) {
    Configure(Node(FormatsOff));
    CrossPromoWaterfallSource& source = Started();
    // The frames give an unwanted query time to show up. Checking for zero straight after the
    // start would pass even if one were about to be sent.
    PlayFrames(20);
    EXPECT_EQ(QueueQueries(), 0u);
    // Asking for a queue by name goes out although banners alone triggered nothing, and its
    // adUnits member lists that one enabled format.
    source.PrepareQueueByName("offline", true);
    ASSERT_TRUE(PlayUntil([&] { return source.IsInitialized(); }));
    const auto queries = Campaign().Queries(CampaignRoutes::QueueRoute);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(queries[0].body)["adUnits"], nlohmann::json::array({"banner"}));
    EXPECT_EQ(Controller(AdUnit::Banner).received.size(), 1u);
    EXPECT_TRUE(Controller(AdUnit::Rewarded).received.empty());
}

// The name goes into the address and also serves as the asset id, so the short names in the test
// tables are what Pairs reports back.
QueueAsset Made(const std::string& format, const std::string& name, bool split = false) {
    return QueueAsset{"http://127.0.0.1/" + name, format, name, name, "1", split};
}

// Builds an item that lacks nothing but what the caller leaves out, so a test can remove one part
// and know why the item was refused. The utmSource is set so that the item's own tag can be told
// apart from a default one.
QueueItem ItemWith(std::vector<QueueAsset> assets) {
    QueueItem item;
    item.productName = "P";
    item.productId = "p";
    item.assets = std::move(assets);
    item.clickTargets.googlePlay = std::make_shared<CrossPromoAndroidTarget>();
    item.clickTargets.googlePlay->bundleId = "com.p";
    item.clickTargets.googlePlay->utmSource = "mine";
    return item;
}

// The addresses of each content: "html|video".
std::vector<std::string> Pairs(const WaterfallEntry& entry) {
    std::vector<std::string> pairs;
    for (const Content& content : entry.contents) {
        const auto html = content.HtmlAsset();
        const auto video = content.VideoAsset();
        // HTML with asset details shows its id; HTML without them is the container page and shows
        // its address; no HTML shows "-". An icon in the container with video "g" thus reads as
        // the page address, "|", then "g". A video is expected to carry its details and is read
        // without a check.
        pairs.push_back((html ? html->AssetInfo ? html->AssetInfo->assetId : html->RemoteUri : "-") + "|" +
                        (video ? video->AssetInfo->assetId : "-"));
    }
    return pairs;
}

// Calls ConvertToWaterfallEntry directly on hand-made items, so selection and pairing are tested
// without a reply from the server.
TEST_F(CampaignSourceTest, ItemsBecomeContentsByFormatAndOrientation) {
    Configure(Node(FormatsOff));
    CrossPromoWaterfallSource& source = Started();
    const std::string container = Base() + "/templates/banner-container.html";
    struct Case {
        const char* name;
        AdUnit unit;
        // The screen size decides the orientation: 1920 x 1080 counts as landscape and 1080 x 1920
        // as portrait.
        int width, height;
        std::vector<QueueAsset> assets;
        std::vector<std::string> pairs; // empty: no entry
    };
    // In landscape, "hl" wins over "hp", and "vp" is still used because there is no landscape
    // video. In portrait, the landscape assets are ignored. HTML and videos pair by position, so
    // h1 goes with v1 and h2 with v2, while h3, marked as split, stands without a video. For icons
    // a gif beats a big one and a big one beats a small one, whatever their order in the list. An
    // embedded square gives one content per video and drops the interstitial HTML.
    const std::vector<Case> cases = {
        {"LandscapeHtmlWithPortraitVideos", AdUnit::Interstitial, 1920, 1080,
         {Made("htmlInterstitialFormatLandscape", "hl"), Made("htmlInterstitialFormat", "hp"),
          Made("videoInterstitialFormat", "vp")},
         {"hl|vp"}},
        {"PortraitIgnoresLandscape", AdUnit::Rewarded, 1080, 1920,
         {Made("htmlRewardedFormatLandscape", "hl"), Made("htmlRewardedFormat", "hp"),
          Made("videoRewardedFormatLandscape", "vl"), Made("videoRewardedFormat", "vp")},
         {"hp|vp"}},
        {"ThreeHtmlOneSplitTwoVideos", AdUnit::Interstitial, 1080, 1920,
         {Made("htmlInterstitialFormat", "h1"), Made("htmlInterstitialFormat", "h2"),
          Made("htmlInterstitialFormat", "h3", true), Made("videoInterstitialFormat", "v1"),
          Made("videoInterstitialFormat", "v2")},
         {"h1|v1", "h2|v2", "h3|-"}},
        {"IconsGifBeforeBig", AdUnit::InteractiveIcon, 1080, 1920,
         {Made("smallInteractiveIconsFormat", "s"), Made("bigInteractiveIconsFormat", "b"),
          Made("gifInteractiveIconFormat", "g")},
         {container + "|g"}},
        {"IconsBigBeforeSmall", AdUnit::InteractiveIcon, 1080, 1920,
         {Made("smallInteractiveIconsFormat", "s"), Made("bigInteractiveIconsFormat", "b")},
         {container + "|b"}},
        {"BannerSdWithoutHd", AdUnit::Banner, 1080, 1920, {Made("sdBannerFormat", "sd")}, {container + "|sd"}},
        {"EmbeddedVideosOnly", AdUnit::EmbeddedSquare, 1080, 1920,
         {Made("hdEmbeddedFormat", "e1"), Made("htmlInterstitialFormat", "h"), Made("hdEmbeddedFormat", "e2")},
         {"-|e1", "-|e2"}},
        {"NoMatchingFormat", AdUnit::Rewarded, 1080, 1920, {Made("hdEmbeddedFormat", "e")}, {}},
        {"NoAssets", AdUnit::Banner, 1080, 1920, {}, {}},
        {"MoreGamesGivesNothing", AdUnit::MoreGames, 1080, 1920, {Made("hdEmbeddedFormat", "e")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the conversion, since the orientation is judged when the item is converted.
        // FixtureDevice restores the screen afterwards.
        Engine::Screen::SetSize(c.width, c.height);
        LogCapture quiet;
        // The item is a temporary that is destroyed at the end of this statement, while the entry
        // is examined afterwards. The entry must therefore own its data or share ownership of it,
        // and not point into the item.
        const std::optional<WaterfallEntry> entry =
            source.ConvertToWaterfallEntry(std::make_unique<QueueItem>(ItemWith(c.assets)).get(), c.unit, "w", "q");
        // An empty list stands for "no entry", and the case stops here because there is nothing to
        // dereference.
        if (c.pairs.empty()) {
            EXPECT_FALSE(entry);
            continue;
        }
        ASSERT_TRUE(entry);
        EXPECT_EQ(Pairs(*entry), c.pairs);
        EXPECT_EQ(entry->utmSource, "mine");
    }
}

// With equal width and height the size can't settle the orientation. Under auto rotation the
// device's position decides, giving "hl". With the screen fixed to portrait that setting decides,
// giving "hp", although the device is still turned to landscape.
TEST_F(CampaignSourceTest, SquareScreensUseTheOrientationSettings) {
    Configure(Node(FormatsOff));
    CrossPromoWaterfallSource& source = Started();
    const QueueItem item = ItemWith({Made("htmlInterstitialFormatLandscape", "hl"), Made("htmlInterstitialFormat", "hp"),
                                     Made("videoInterstitialFormat", "vp")});
    Engine::Screen::SetSize(1000, 1000);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::AutoRotation);
    Engine::Screen::SetDeviceOrientation(Engine::DeviceOrientation::LandscapeRight);
    EXPECT_EQ(Pairs(*source.ConvertToWaterfallEntry(&item, AdUnit::Interstitial, "w", "q")),
              std::vector<std::string>{"hl|vp"});
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Pairs(*source.ConvertToWaterfallEntry(&item, AdUnit::Interstitial, "w", "q")),
              std::vector<std::string>{"hp|vp"});
}

// Adds one broken item to each of three queues that also hold a good one. A delivery of size 1
// then shows that the broken item was dropped without losing its neighbour or the whole queue.
TEST_F(CampaignSourceTest, MalformedItemsAreSkippedWithTheirWarnings) {
    Configure(Node());
    QueueItem noTarget = ItemWith({Made("hdEmbeddedFormat", "e")});
    noTarget.clickTargets.googlePlay.reset();
    QueueItem noAssets = ItemWith({});
    // HTML that is not marked as split needs a video beside it, so this item has nothing that can
    // be shown.
    QueueItem noVideo = ItemWith({Made("htmlRewardedFormat", "h")});
    nlohmann::json reply = nlohmann::json::parse(FixtureQueue());
    for (auto& queue : reply["queues"]) {
        if (queue["adUnit"] == "embedded")
            queue["queue"].push_back(nlohmann::json::parse(Serialization::Json::Json::SerializeToString(noTarget)));
        if (queue["adUnit"] == "banner")
            queue["queue"].push_back(nlohmann::json::parse(Serialization::Json::Json::SerializeToString(noAssets)));
        if (queue["adUnit"] == "rewarded")
            queue["queue"].push_back(nlohmann::json::parse(Serialization::Json::Json::SerializeToString(noVideo)));
    }
    // Has to be in place before the source starts, because the default queue is asked for without
    // a further call.
    Campaign().Script("default", {Step::Answer(200, reply.dump())});
    LogCapture logs;
    CrossPromoWaterfallSource& source = Started();
    ASSERT_TRUE(PlayUntil([&] { return source.IsInitialized(); }));
    for (const AdUnit unit : {AdUnit::Banner, AdUnit::EmbeddedSquare, AdUnit::Rewarded}) {
        ASSERT_EQ(Controller(unit).received.size(), 1u);
        EXPECT_EQ(Controller(unit).received[0].size(), 1u);
    }
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] There is missing a click target. The entry will be skipped! "
                              "ProductName: P. ProductId: p"));
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] Malformed ad during processing id: p. The ad does not contain "
                              "assets, therefore it cannot be displayed and will be skipped."));
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] The entry does not have video content! The entry will be "
                              "skipped. ProductName: P. ProductId: p "));
}

// ---------------------------------------------------------------------------------------------------
// Consent.

enum class ConsentStart { None, Unknown, Granted, Denied, Unavailable };

struct ConsentCase {
    const char* name;
    ConsentStart start;
    // Counted after the start has settled and before any consent change: 0 means the query is
    // being held back.
    std::size_t queriesAtStart;
    std::string idfaSent; // of the first query
};

class ConsentGate : public CampaignSourceTest, public ::testing::WithParamInterface<ConsentCase> {};

// Takes one source through its life: start, a status that really changes, a repeated status, and a
// change after Deinitialize. The number of queries must stay at one from the first query on.
TEST_P(ConsentGate, DecidesWhenTheQueryGoesAndWhichIdentifierItCarries) {
    const ConsentCase& c = GetParam();
    // Leaves embedded squares as the one enabled format, which is enough for an automatic query,
    // unlike banners alone.
    Configure(Node(R"(, "queryForBanners": false, "queryForInterstitials": false, "queryForRewarded": false,
                      "queryForInteractiveIcons": false)"));
    // These fakes are locals, so they die when the body ends, before TearDown runs. That is why
    // the body clears sources itself at the end instead of leaving it to the fixture.
    FakeConsent consent;
    FakeIds ids;
    if (c.start != ConsentStart::None) {
        consent.status = c.start == ConsentStart::Unknown   ? Privacy::ConsentStatus::Unknown
                         : c.start == ConsentStart::Granted ? Privacy::ConsentStatus::Granted
                         : c.start == ConsentStart::Denied  ? Privacy::ConsentStatus::Denied
                                                            : Privacy::ConsentStatus::Unavailable;
        CoreSeam::SetService<Privacy::IConsentService>(&consent);
        CoreSeam::SetService<AdvertisingId::IAdvertisingIdService>(&ids);
    }
    LogCapture sent(Severity::Info | Severity::Warning | Severity::Error);
    Started();
    Settled();
    ASSERT_EQ(QueueQueries(), c.queriesAtStart);
    // Only an undecided consent holds the query back. Granting it must release exactly one query,
    // and that query must already carry the identifier.
    if (c.start == ConsentStart::Unknown) {
        consent.Change(Privacy::ConsentStatus::Granted);
        ASSERT_TRUE(PlayUntil([&] { return QueueQueries() == 1; }));
    }
    Settled();
    ASSERT_EQ(QueueQueries(), 1u);
    EXPECT_EQ(nlohmann::json::parse(Campaign().Queries()[0].body)["idfa"], c.idfaSent);
    // The identifier goes to the server only; the logged payload shows that one is set.
    for (const std::string& text : sent.Texts())
        EXPECT_EQ(text.find("11111111-2222"), std::string::npos) << text;
    if (c.start != ConsentStart::None) {
        LogCapture logs(Severity::Info);
        // Raises the event with the status unchanged. The source has to compare it with what it
        // already knows and send nothing.
        consent.Change(consent.status);
        Settled();
        EXPECT_TRUE(logs.Contains("[CPWaterfallSource] consent status not actually changed"));
        EXPECT_EQ(QueueQueries(), 1u);
    }
    sources.back()->Deinitialize();
    if (c.start != ConsentStart::None) {
        // Picks a status that differs from the current one, Unavailable after Denied and Denied
        // after the rest, so that the missing query is due to Deinitialize and not to an unchanged
        // status.
        consent.Change(consent.status == Privacy::ConsentStatus::Denied ? Privacy::ConsentStatus::Unavailable
                                                                         : Privacy::ConsentStatus::Denied);
        Settled();
        EXPECT_EQ(QueueQueries(), 1u);
    }
    // The subscription goes with the source, before the fake service does.
    sources.clear();
}

const std::string GrantedId = "11111111-2222-3333-4444-555555555555";

// Denied and Unavailable don't stop the query; they make it carry the zero identifier. A project
// without a consent service behaves the same way and asks at once.
INSTANTIATE_TEST_SUITE_P(Statuses, ConsentGate,
                         ::testing::Values(ConsentCase{"UnknownWaitsForGranted", ConsentStart::Unknown, 0, GrantedId},
                                           ConsentCase{"Granted", ConsentStart::Granted, 1, GrantedId},
                                           ConsentCase{"Denied", ConsentStart::Denied, 1, ZeroIdfa},
                                           ConsentCase{"Unavailable", ConsentStart::Unavailable, 1, ZeroIdfa},
                                           ConsentCase{"NoConsentService", ConsentStart::None, 1, ZeroIdfa}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---------------------------------------------------------------------------------------------------
// More games.

TEST_F(CampaignSourceTest, MoreGamesAsksOnceAndEitherAttachOrderGivesOneCall) {
    // With the five queue formats off, any traffic seen here belongs to more games.
    Configure(Node(std::string(FormatsOff) + R"(, "queryForBanners": false, "queryForMoreGames": true)"));
    RecordingMoreGames before;
    CrossPromoWaterfallSource& first = Started();
    // Attached before the reply is in, so the data has to be delivered later, when it arrives.
    first.AttachMoreGamesController(&before);
    ASSERT_TRUE(PlayUntil([&] { return !before.urls.empty(); }));
    Settled();
    EXPECT_EQ(MoreGamesQueries(), 1u);
    EXPECT_EQ(QueueQueries(), 0u);
    ASSERT_EQ(before.urls.size(), 1u);
    EXPECT_EQ(before.urls[0], Base() + "/campaign/more-games.html");
    // The controller receives the source's own map, not a copy.
    EXPECT_EQ(before.maps[0], &first.MoreGames()->AdInfos());
    ASSERT_EQ(first.MoreGames()->AdInfos().Count(), 2u);
    const auto* firstApp = first.MoreGames()->AdInfos().Find("com.loopback.first");
    ASSERT_TRUE(firstApp);
    EXPECT_EQ((*firstApp)->VendorBundleId(), "com.android.vending");
    EXPECT_EQ((*firstApp)->UtmSource(), ""); // no default tag on the more-games page
    // The cast to a reference throws std::bad_cast if the entry has another type, which fails the
    // test. The tracking lists must exist even when the reply gives no addresses, so empty is told
    // apart from missing.
    const auto& second = dynamic_cast<const DisplayedAdInfo&>(**first.MoreGames()->AdInfos().Find("com.loopback.second"));
    ASSERT_TRUE(second.clickTrackingUrls && second.impressionTrackingUrls);
    EXPECT_TRUE(second.clickTrackingUrls->empty());

    // A second source of the process reuses the reply: nothing is sent, the late controller gets the data.
    CrossPromoWaterfallSource& later = Started();
    Settled();
    EXPECT_EQ(MoreGamesQueries(), 1u);
    RecordingMoreGames after;
    later.AttachMoreGamesController(&after);
    // No frame has been played since the attach, so the delivery must have happened inside that
    // call. The frames that follow show that it isn't repeated.
    ASSERT_EQ(after.urls.size(), 1u);
    EXPECT_EQ(after.maps[0], &later.MoreGames()->AdInfos());
    PlayFrames(10);
    EXPECT_EQ(after.urls.size(), 1u);
    EXPECT_EQ(before.urls.size(), 1u);
}

TEST_F(CampaignSourceTest, MoreGamesOnAmazonTakesTheAmazonTargetOrFallsBackToGooglePlay) {
    Engine::Application::SetInstallerName("com.amazon.venezia");
    nlohmann::json reply = nlohmann::json::parse(ReadFile(Campaign().Folder() / "more-games.json"));
    // Removes the Amazon target from the second app alone, so one reply covers both paths: the
    // first app keeps the Amazon store and the second falls back to Google Play with a log line.
    reply["clickTargets"]["com.loopback.second"]["amazonStore"] = nullptr;
    Campaign().Script(CampaignRoutes::MoreGamesScript, {Step::Answer(200, reply.dump())});
    Configure(Node(std::string(FormatsOff) + R"(, "queryForBanners": false, "queryForMoreGames": true)"));
    LogCapture logs(Severity::Info);
    RecordingMoreGames controller;
    CrossPromoWaterfallSource& source = Started();
    source.AttachMoreGamesController(&controller);
    ASSERT_TRUE(PlayUntil([&] { return !controller.urls.empty(); }));
    EXPECT_EQ((*source.MoreGames()->AdInfos().Find("com.loopback.first"))->VendorBundleId(), "com.amazon.venezia");
    EXPECT_EQ((*source.MoreGames()->AdInfos().Find("com.loopback.second"))->VendorBundleId(), "com.android.vending");
    EXPECT_TRUE(logs.Contains("[MoreGames Waterfall Source]  Source platform is amazon, but click targets for this "
                              "platform were not included. Defaulting to Google Play Store."));
}

TEST_F(CampaignSourceTest, AnUnparsableMoreGamesReplyIsNotKept) {
    // The steps are used up in order: the first query gets text that isn't JSON, the second gets
    // the good reply.
    Campaign().Script(CampaignRoutes::MoreGamesScript,
                      {Step::Answer(200, "<html>not json"), Step::Answer(200, ReadFile(Campaign().Folder() / "more-games.json"))});
    Configure(Node(std::string(FormatsOff) + R"(, "queryForBanners": false, "queryForMoreGames": true)"));
    RecordingMoreGames controller;
    {
        LogCapture logs(Severity::Error);
        CrossPromoWaterfallSource& first = Started();
        first.AttachMoreGamesController(&controller);
        ASSERT_TRUE(PlayUntil([&] { return MoreGamesQueries() == 1; }));
        // The count reaches 1 when the request arrives at the server, before its answer has been
        // handled. Without this wait the checks below could pass too early.
        Settled();
        EXPECT_TRUE(controller.urls.empty());
        EXPECT_FALSE(MoreGamesWaterfallSource::CachedWaterfallsResponse());
        EXPECT_FALSE(logs.Lines().empty());
    }
    CrossPromoWaterfallSource& second = Started();
    second.AttachMoreGamesController(&controller);
    // Since nothing was kept from the bad reply, the second source has to ask again. Had the
    // failure been cached, the controller would never be called and the count would stay at 1.
    ASSERT_TRUE(PlayUntil([&] { return !controller.urls.empty(); }));
    EXPECT_EQ(MoreGamesQueries(), 2u);
    EXPECT_TRUE(MoreGamesWaterfallSource::CachedWaterfallsResponse());
}

// ---------------------------------------------------------------------------------------------------
// The offline cache.

TEST_F(CampaignSourceTest, TheOfflineQueueIsCachedAndServedFromTheFileWhenTheServerFails) {
    Configure(Node());
    // The default queue gives nothing here, so the single banner delivery below must come from the
    // offline queue.
    Campaign().Script("default", {Step::Answer(204)});
    const std::filesystem::path file = CacheFile("offline");
    EXPECT_EQ(file.filename(), "cross-promo-offline-cached-response.json");
    {
        CrossPromoWaterfallSource& source = Started();
        source.PrepareQueueByName("offline", true);
        ASSERT_TRUE(PlayUntil([&] { return source.IsInitialized(); }));
        Settled();
        ASSERT_TRUE(std::filesystem::exists(file));
        EXPECT_EQ(ReadFile(file), FixtureQueue());
        EXPECT_EQ(Controller(AdUnit::Banner).received.size(), 1u);
    }
    // The reference for all failures below: none of them may alter the stored reply.
    const std::string good = ReadFile(file);
    struct Failure {
        const char* name;
        Step step;
    };
    for (const Failure& failure : {Failure{"Refused", Step::Refuse()}, Failure{"NoContent", Step::Answer(204)},
                                   Failure{"Unparsable", Step::Answer(200, "{not json")},
                                   Failure{"ServerError", Step::Answer(400, "bad")}}) {
        SCOPED_TRACE(failure.name);
        // Drops the replies held in memory, which leaves the file as the one place an earlier
        // offline queue can come from.
        CrossPromoWaterfallSource::ForgetCachedResponses();
        Campaign().Script("offline", {failure.step});
        // The controllers are shared by all sources of the test, so earlier deliveries must go
        // before the count of one means anything.
        for (auto& [unit, controller] : controllers)
            controller->received.clear();
        LogCapture quiet;
        CrossPromoWaterfallSource& source = Started();
        source.PrepareQueueByName("offline", true);
        ASSERT_TRUE(PlayUntil([&] { return source.IsInitialized(); }));
        Settled();
        // An unusable answer must not replace the good file. "{not json" arrives with status 200,
        // so the status alone can't be what decides whether a reply is stored.
        EXPECT_EQ(ReadFile(file), good);
        ASSERT_EQ(Controller(AdUnit::Banner).received.size(), 1u);
        EXPECT_EQ(Controller(AdUnit::Banner).received[0].at(0).targetPlacement, "offline");
    }
}

TEST_F(CampaignSourceTest, ANoContentReplyWithoutAFileProcessesNothingAndOddNamesAreNotCached) {
    Configure(Node());
    Campaign().Script("default", {Step::Answer(204)});
    Campaign().Script("offline", {Step::Answer(204)});
    CrossPromoWaterfallSource& source = Started();
    LogCapture logs(Severity::Error);
    source.PrepareQueueByName("offline", true);
    source.PrepareQueueByName("../x", true);
    // The three queries are the automatic default one, "offline" and "../x". The first two are
    // answered with 204, and no file exists to fall back on.
    ASSERT_TRUE(PlayUntil([&] { return QueueQueries() == 3 && source.IsInitialized(); }));
    Settled();
    EXPECT_FALSE(std::filesystem::exists(CacheFile("offline")));
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] The queue name '../x' cannot name a cache file; its reply is not "
                              "cached."));
    std::size_t files = 0;
    // The walk starts one level above the persistent path, so a file that landed beside that
    // directory would be counted too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 0u);
    ASSERT_EQ(Controller(AdUnit::Banner).received.size(), 1u);
    // Refusing to cache a name doesn't refuse its reply: the queue "../x" is still processed and
    // delivered.
    EXPECT_EQ(Controller(AdUnit::Banner).received[0].at(0).targetPlacement, "../x");
}

TEST_F(CampaignSourceTest, TheServiceCreatesThisSourceByDefaultAndPreparesItsQueues) {
    // The CrossPromo node is empty and names no source, so the type checked below is the service's
    // own default choice.
    const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
        std::string(R"({"CrossPromo": {}, "CrossPromoWaterfallSourceConfigNode": )") + Node() + "}");
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    auto service = std::make_unique<CrossPromoService>();
    static_cast<ICoreService&>(*service).Initialize();
    EXPECT_NE(dynamic_cast<CrossPromoWaterfallSource*>(service->WaterfallsSource()), nullptr);
    // One query is for the default queue and one for "offline", which the service asks for by
    // itself.
    ASSERT_TRUE(PlayUntil([&] { return QueueQueries() == 2 && service->WaterfallsSource()->IsInitialized(); }));
    Settled();
    for (const LoggedLine& line : logs.Lines())
        EXPECT_EQ(line.text.find("not assignable"), std::string::npos) << line.text;
    EXPECT_TRUE(logs.Contains("[CPWaterfallSource] Querying for ad units, queueName: offline."));
    EXPECT_TRUE(std::filesystem::exists(CacheFile("offline")));
    static_cast<ICoreService&>(*service).Deinitialize();
    // Lets the replies under way and the frames after them finish before the service is destroyed.
    PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 0; });
    PlayFrames(10);
    service.reset();
}

TEST_F(CampaignSourceTest, QuittingTheApplicationEndsTheQueriesUnderWayWithoutTheirFallback) {
    const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(
        std::string(R"({"CrossPromo": {}, "CrossPromoWaterfallSourceConfigNode": )") + Node() + "}");
    CoreSeam::SetConfig(std::make_shared<Config::Config>(*tree));
    // A good offline file from an earlier start: a cancelled query must not deliver it.
    std::filesystem::create_directories(CacheFile("offline").parent_path());
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the service starts.
    std::ofstream(CacheFile("offline")) << FixtureQueue();
    // Neither request is answered, so both are still open when the application quits.
    Campaign().Script("default", {Step::Hang()});
    Campaign().Script("offline", {Step::Hang()});
    auto service = std::make_unique<CrossPromoService>();
    static_cast<ICoreService&>(*service).Initialize();
    ASSERT_TRUE(PlayUntil([] { return NetworkHandler::ExchangesInFlight() == 2; }));
    // Started only now, so the captured lines come from quitting and not from the start of the
    // service.
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    Engine::Application::quitting();
    // No frame is played between the quit event and this check, so the exchanges must be cancelled
    // within the event itself.
    EXPECT_EQ(NetworkHandler::ExchangesInFlight(), 0);
    const std::vector<std::string> texts = logs.Texts();
    EXPECT_EQ(std::ranges::count(texts, std::string("[CPWaterfallSource] The request has been cancelled.")), 2);
    // Lines about handling a reply contain "processing", as the format test shows. Their absence
    // means that the offline file was not handed out as a fallback.
    for (const std::string& text : texts)
        EXPECT_EQ(text.find("processing"), std::string::npos) << text;
    PlayFrames(10);
    static_cast<ICoreService&>(*service).Deinitialize();
    service.reset();
}

} // namespace
} // namespace Vantrel::CrossPromo::WaterfallSource::Testing
