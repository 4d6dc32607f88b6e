/*
 * Checks how tracking addresses are completed and how impressions are sent. The first tests run
 * sample campaigns through the address processing and compare whole strings: braced macros are
 * filled in, then extra parameters are appended. One test fills macros from device and application
 * values, which live in process-wide state and have to be put back afterwards. Another reads the
 * JSON that web creatives report. The last group sends real requests to the scripted routes of the
 * network fixture and checks what arrived and what was logged.
 */
#include "CampaignFixtures.h"
#include "CrossPromoNetworkTest.h"

#include "engine/device/Device.h"
#include "framework/crosspromo/CachedAdvertisingId.h"
#include "framework/crosspromo/DefaultImpressionTarget.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/TrackingEventsAndroid.h"
#include "framework/crosspromo/WebEventData.h"
#include "framework/kernel/metadata/IApplicationMetadataService.h"
#include "framework/kernel/metadata/SystemLocaleProvider.h"

#include <gmock/gmock.h>

namespace Vantrel::CrossPromo::Testing {
namespace {

using ::testing::ElementsAre;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

// Builds the sample campaign whose values show up in the expected strings: campaign 42, creative 7
// named "Summer" and, when it has a video, asset A1 with the file clip.mp4.
std::shared_ptr<AdData> Campaign(bool withVideo) {
    WaterfallEntry entry = VideoEntry();
    // A content with a host page and a null video contributes no af_ad_id or af_ad, so the cases
    // without video see only their own query.
    if (!withVideo) entry.contents[0] = Content(MakeAsset("https://cdn.example/index.html"), nullptr);
    return AdData::FromWaterfallEntry(entry);
}

struct UrlCase {
    const char* name;
    bool withVideo;
    const char* raw;
    const char* completed;
};

class ProcessUrls : public ::testing::TestWithParam<UrlCase> {};

// Each case puts one raw address in and compares the entire result, so an extra separator or a
// changed parameter order fails too.
TEST_P(ProcessUrls, CompletesTheAddress) {
    const UrlCase& c = GetParam();
    TrackingEvents tracking(Campaign(c.withVideo));
    EXPECT_THAT(tracking.ProcessUrls({c.raw}), ElementsAre(c.completed));
}

// Expected results follow a few rules. An address without a question mark gets one even if nothing
// follows it, and each parameter brings its own ampersand, which gives "?&af_ad_id=A1". A macro in
// the path stays as written, while one in the query is replaced wherever it occurs:
// a={CREATIVE_ID}&b={CREATIVE_ID} becomes a=7&b=7. A macro without a value leaves an empty string,
// but an unrecognised name such as {campaign_id} is left alone.
INSTANTIATE_TEST_SUITE_P(
    , ProcessUrls,
    ::testing::Values(
        UrlCase{"MacroInQuery", true, "https://t.example/imp?c={CAMPAIGN_ID}",
                "https://t.example/imp?c=42&af_ad_id=A1&af_ad=clip.mp4"},
        UrlCase{"MacroWithoutQueryStays", true, "https://t.example/imp/{CAMPAIGN_ID}",
                "https://t.example/imp/{CAMPAIGN_ID}?&af_ad_id=A1&af_ad=clip.mp4"},
        UrlCase{"NoParametersKeepsQuery", false, "https://t.example/imp?x=1", "https://t.example/imp?x=1"},
        UrlCase{"NoParametersNoQuery", false, "https://t.example/imp", "https://t.example/imp?"},
        UrlCase{"EveryOccurrence", false, "https://t.example/i?a={CREATIVE_ID}&b={CREATIVE_ID}&n={CREATIVE_NAME}",
                "https://t.example/i?a=7&b=7&n=Summer"},
        UrlCase{"NullMacroRemoved", false, "https://t.example/i?s={SOURCE_APP_ID}", "https://t.example/i?s="},
        UrlCase{"MacroNamesAreCaseSensitive", false, "https://t.example/i?c={campaign_id}",
                "https://t.example/i?c={campaign_id}"}),
    [](const auto& param) { return std::string(param.param.name); });

// The asset parameters are already in place before the first AddParameter, so they lead. Setting p
// to 1, q to 2 and p to 3 yields p=3&q=2, because the second p overwrites in place. A null value
// still writes its name, as "n=".
TEST(TrackingEventsTest, AParameterSetTwiceKeepsItsPlaceAndTakesTheLastValue) {
    TrackingEvents tracking(Campaign(true));
    tracking.AddParameter("p", "1");
    tracking.AddParameter("q", "2");
    tracking.AddParameter("p", "3");
    tracking.AddParameter("n", std::nullopt);
    EXPECT_EQ(tracking.AdditionalAssetParams(), "&af_ad_id=A1&af_ad=clip.mp4&p=3&q=2&n=");
}

TEST(TrackingEventsTest, ValuesArePercentEncoded) {
    TrackingEvents tracking(Campaign(false));
    tracking.AddParameter("label", "a b&c");
    // Changing the campaign after the tracking object was built still affects the result, so the
    // macro value is read when the address is processed. Both routes encode: "x=y&z" becomes
    // x%3Dy%26z, and the space in "a b&c" becomes %20 rather than a plus sign.
    tracking.adData->creativeName = "x=y&z";
    EXPECT_THAT(tracking.ProcessUrls({"https://t.example/i?n={CREATIVE_NAME}"}),
                ElementsAre("https://t.example/i?n=x%3Dy%26z&label=a%20b%26c"));
}

TEST(TrackingEventsTest, AVideoWithoutInfoAddsNamesWithoutValues) {
    WaterfallEntry entry = VideoEntry();
    // The video itself stays and only its info goes, which is why both names remain with empty
    // values, unlike a campaign without video, which adds neither name.
    entry.contents[0].VideoAsset()->AssetInfo.reset();
    TrackingEvents tracking(AdData::FromWaterfallEntry(entry));
    EXPECT_EQ(tracking.AdditionalAssetParams(), "&af_ad_id=&af_ad=");
}

// Supplies the application identifier that {SOURCE_APP_ID} is expected to turn into; the other
// answers exist to satisfy the interface.
class MetadataStub final : public Metadata::IApplicationMetadataService {
public:
    bool IsInitialized() const override { return true; }
    std::string StoreApplicationIdentifier() const override { return "com.maker.racer"; }
    std::string GetPrivacyPolicyUrl() const override { return {}; }
    std::string GetPrivacyPolicyUrl(bool) const override { return {}; }
    std::string GetTermsOfServiceUrl() const override { return {}; }
    std::string GetTermsOfServiceUrl(bool) const override { return {}; }

protected:
    void InitializeService() override {}
    void DeinitializeService() override {}
};

TEST(TrackingEventsAndroidTest, FillsTheDeviceMacros) {
    MetadataStub metadata;
    // The service is registered by the address of a local object, so it must be unregistered
    // before this test returns.
    CoreSeam::SetService<Metadata::IApplicationMetadataService>(&metadata);
    const Metadata::RegionInfo savedRegion = Metadata::SystemLocaleProvider::RegionInfo();
    // The code is given in lower case, while the address is expected to carry "BR".
    Metadata::SystemLocaleProvider::SetRegionInfo(*Metadata::RegionInfo::FromCode("br"));
    Engine::Device::SetDeviceModel("Pixel 9");
    Engine::Device::SetOperatingSystem("Android OS 14 / API-34");
    CachedAdvertisingId::Set("38400000-8cf0-11bd-b23e-10b96e40000d");

    auto tracking = DisplayedAdInfo::GetPlatformTrackingEventsInstance(Campaign(false));
    const auto urls = tracking->ProcessUrls(
        {"https://t.example/i?s={SOURCE_APP_ID}&g={GAID}&o={OS_VERSION}&d={DEVICE_MODEL}&r={REGION}"});

    // The finished addresses are already held in urls, so the shared state can be restored before
    // the check, and a mismatch leaves nothing behind for later tests.
    CachedAdvertisingId::Set(CachedAdvertisingId::Unknown);
    Engine::Device::Reset();
    Metadata::SystemLocaleProvider::SetRegionInfo(savedRegion);
    CoreSeam::SetService<Metadata::IApplicationMetadataService>(nullptr);

    EXPECT_THAT(urls, ElementsAre("https://t.example/i?s=com.maker.racer&g=38400000-8cf0-11bd-b23e-10b96e40000d"
                                  "&o=Android%20OS%2014%20%2F%20API-34&d=Pixel%209&r=BR"));
}

TEST(WebEventDataTest, ReadsTheEventsOfWebCreatives) {
    auto click = WebEventData::FromJson(R"({"platformId":"com.maker.racer3","links":["https://t/c1","https://t/c2"]})");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->platformId, "com.maker.racer3");
    EXPECT_THAT(click->links, ElementsAre("https://t/c1", "https://t/c2"));

    // The second element has no platformId and no links, yet it still counts as an entry, hence
    // the size of 2.
    auto impression = WebAppImpressEvent::FromJson(R"({"data":[{"platformId":"a","links":["l1"]},{"links":[]}]})");
    ASSERT_TRUE(impression);
    ASSERT_EQ(impression->data.size(), 2u);
    EXPECT_THAT(impression->data[0].links, ElementsAre("l1"));

    // Text that is not JSON gives no value and fills the error. An array where an object is
    // expected also gives no value, as does an empty string, for which the error argument is left
    // out.
    std::string error;
    EXPECT_EQ(WebEventData::FromJson("click", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(WebAppImpressEvent::FromJson("[1,2]", &error), std::nullopt);
    EXPECT_EQ(WebEventData::FromJson(""), std::nullopt);
}

class ImpressionTargetTest : public CrossPromoNetworkTest {
protected:
    // Plays the fixture until the task completes and then takes its result, so a test can use an
    // asynchronous send like an ordinary call.
    bool Run(Engine::Awaitable<bool> task) {
        EXPECT_TRUE(PlayUntil([&] { return task.IsCompleted(); }, 0.0625));
        return task.Result();
    }
    DefaultImpressionTarget target;
};

TEST_F(ImpressionTargetTest, SendsTheAddressesInTurnAndSucceedsWhenOneIsDelivered) {
    // The one success sits between two failures, which shows that a failure does not stop the
    // sequence, that a success does not end it early, and that a last 404 does not turn the
    // overall result to false.
    for (const char* name : {"i1", "i3"})
        Routes().Script(name, {Step::Answer(404)});
    Routes().Script("i2", {Step::Answer(200)});
    WaterfallEntry entry = VideoEntry();
    entry.impressionUrls = UrlList{Url("i1"), Url("i2"), Url("i3")};
    auto info = std::make_shared<DisplayedAdInfo>(DisplayedAdInfo::FromAdData(AdData::FromWaterfallEntry(entry), "main"));
    info->TrackingEvents()->AddParameter("label", "a b&c");
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);

    EXPECT_TRUE(Run(target.ExecuteImpression(AdUnit::Interstitial, info)));

    const auto requests = Routes().Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].name, "i1");
    EXPECT_EQ(requests[1].name, "i2");
    EXPECT_EQ(requests[2].name, "i3");
    // The scripted address has no query of its own, so the question mark is added before the first
    // ampersand.
    EXPECT_EQ(requests[1].target, "/script/i2?&af_ad_id=A1&af_ad=clip.mp4&label=a%20b%26c");
    const auto completed = info->Impressions();
    // The strict alternation of address and outcome shows that each answer is handled before the
    // next address is sent.
    EXPECT_THAT(logs.Texts(),
                ElementsAre("[CP] impression " + completed[0] + ".", "[CP] Impression tracking request was failure.",
                            "[CP] impression " + completed[1] + ".", "[CP] Impression tracking request was success.",
                            "[CP] impression " + completed[2] + ".", "[CP] Impression tracking request was failure."));
}

// With no address nothing can be delivered, so both overloads answer false and no request reaches
// the server.
TEST_F(ImpressionTargetTest, AnEmptyListReportsNothing) {
    WaterfallEntry entry = VideoEntry();
    entry.impressionUrls = UrlList{};
    auto info = std::make_shared<DisplayedAdInfo>(DisplayedAdInfo::FromAdData(AdData::FromWaterfallEntry(entry), "main"));
    EXPECT_FALSE(Run(target.ExecuteImpression(AdUnit::Banner, info)));
    EXPECT_FALSE(Run(target.ExecuteImpression(info, {})));
    EXPECT_TRUE(Routes().Requests().empty());
}

TEST_F(ImpressionTargetTest, AddressesAWebCreativeReportsAreCompletedOnRequest) {
    Routes().Script("web", {Step::Answer(200)});
    auto info = std::make_shared<DisplayedAdInfo>(DisplayedAdInfo::FromAdData(Campaign(false), "main"));
    LogCapture logs(Severity::Info);
    EXPECT_TRUE(Run(target.ExecuteImpression(info, {Url("web") + "?c={CAMPAIGN_ID}"})));
    // The final false switches completion off, so the macro reaches the server literally; the call
    // before it relies on the default and sends c=42.
    EXPECT_TRUE(Run(target.ExecuteImpression(info, {Url("web") + "?c={CAMPAIGN_ID}"}, false)));
    const auto requests = Routes().Requests("web");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/script/web?c=42");
    EXPECT_EQ(requests[1].target, "/script/web?c={CAMPAIGN_ID}");
    EXPECT_TRUE(logs.Contains("[CP] Sent impression at " + Url("web") + "?c=42."));
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
