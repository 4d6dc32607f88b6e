/*
 * Checks the records that carry a campaign from its waterfall entry to the ad on display, without
 * any server. The tests build an AdData from an entry, often after changing a field or two, and
 * look at its creatives, readiness and tracking addresses; DisplayedAdInfo is then made from that
 * AdData. Shared pointers link these records, so some tests pin down what copies have in common.
 * The last test asks the type registry about the interfaces instead.
 */
#include "CampaignFixtures.h"

#include "engine/core/TypeRegistry.h"
#include "framework/crosspromo/DefaultImpressionTarget.h"
#include "framework/crosspromo/DisplayedAdInfo.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/IWaterfallsSource.h"
#include "framework/crosspromo/TrackingEventsAndroid.h"
#include "framework/kernel/utility/ReflectionUtility.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Vantrel::CrossPromo::Testing {
namespace {

using ::testing::ElementsAre;

TEST(AdDataTest, AnEmptyVendorPackageBecomesTheAndroidStore) {
    WaterfallEntry entry = VideoEntry();
    EXPECT_EQ(AdData::FromWaterfallEntry(entry)->vendorBundleId, "com.android.vending");
    entry.vendorBundleId = "com.other.store";
    EXPECT_EQ(AdData::FromWaterfallEntry(entry)->vendorBundleId, "com.other.store");
}

TEST(AdDataTest, AnEntryWithoutCreativesGetsOneFromItsAddresses) {
    WaterfallEntry entry = VideoEntry();
    // With no creatives listed, the record has to build one from the separate host and content
    // addresses set below.
    entry.contents.clear();
    entry.hostAssetUrl = "https://cdn.example/host.html";
    entry.contentAssetsUrl = std::map<std::string, std::string>{{"image", "https://cdn.example/a.png"}};
    auto data = AdData::FromWaterfallEntry(entry);
    ASSERT_EQ(data->contents.size(), 1u);
    EXPECT_EQ(data->remoteHostAssetUrl(), "https://cdn.example/host.html");
    // Only the "video" key supplies the content address, so an "image" entry leaves it empty. With
    // no content to fetch, the content side counts as ready at once, while the host page still
    // waits for its local file.
    EXPECT_EQ(data->remoteContentAssetUrl(), "");
    EXPECT_TRUE(data->ContentAssetReady());
    EXPECT_FALSE(data->HostAssetReady());
    // Setting the local path is all it takes to make the page ready; no file has to exist for this
    // check.
    data->contents[0].HtmlAsset()->LocalUri = "/cache/host.html";
    EXPECT_TRUE(data->HostAssetReady());

    entry.contentAssetsUrl = std::map<std::string, std::string>{{"video", "https://cdn.example/v.mp4"}};
    EXPECT_EQ(AdData::FromWaterfallEntry(entry)->remoteContentAssetUrl(), "https://cdn.example/v.mp4");
    EXPECT_FALSE(AdData::FromWaterfallEntry(entry)->ContentAssetReady());

    // Without the content map no creative is made at all, although the host address is still set.
    // CurrentContent is then null, and the readiness check has to cope with that.
    entry.contentAssetsUrl.reset();
    auto bare = AdData::FromWaterfallEntry(entry);
    EXPECT_EQ(bare->CurrentContent(), nullptr);
    EXPECT_FALSE(bare->HostAssetReady());
}

TEST(AdDataTest, CreativesRotateInTurn) {
    WaterfallEntry entry = VideoEntry();
    entry.contents.emplace_back(MakeAsset("h2"), MakeAsset("v2"));
    entry.contents.emplace_back(MakeAsset("h3"), MakeAsset("v3"));
    auto data = AdData::FromWaterfallEntry(entry);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        shown.push_back(data->ContentIndex);
        data->RotateContent();
    }
    // VideoEntry brings one creative and two were added, so the index wraps after 2. The loop also
    // rotates after its last look, which leaves the index at 1 and therefore "h2" as the current
    // page.
    EXPECT_THAT(shown, ElementsAre(0, 1, 2, 0));
    EXPECT_EQ(data->remoteHostAssetUrl(), "h2");
}

// One row of the validity table. The name becomes part of the test's name, so it must be unique
// and may hold only characters that GoogleTest accepts there.
struct ValidityCase {
    const char* name;
    bool withMap;
    std::shared_ptr<Asset> html;
    std::shared_ptr<Asset> video;
    bool valid;
};

class ContentValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(ContentValidity, FollowsItsAssets) {
    const ValidityCase& c = GetParam();
    Content content(c.html, c.video);
    // Empties the map that the constructor filled, so the assets named in the row no longer count.
    // A map that is missing altogether has its own test below.
    if (!c.withMap) content.Assets->Clear();
    EXPECT_EQ(content.IsValid(), c.valid);
}

// The rows come down to two rules. Without a video, the host page must carry the split-screen flag
// in its info. With a video, that video needs an address, and a host page may be absent but must
// have an address if it is there.
INSTANTIATE_TEST_SUITE_P(
    , ContentValidity,
    ::testing::Values(
        ValidityCase{"EmptyMap", false, MakeAsset("h", MakeInfo("", "", true)), MakeAsset("v"), false},
        ValidityCase{"SplitHostAlone", true, MakeAsset("h", MakeInfo("", "", true)), nullptr, true},
        ValidityCase{"HostWithoutSplitFlag", true, MakeAsset("h", MakeInfo("", "")), nullptr, false},
        ValidityCase{"HostWithoutInfo", true, MakeAsset("h"), nullptr, false},
        ValidityCase{"VideoWithHost", true, MakeAsset("h"), MakeAsset("v"), true},
        ValidityCase{"VideoWithoutHost", true, nullptr, MakeAsset("v"), true},
        ValidityCase{"VideoWithHostWithoutAddress", true, MakeAsset(""), MakeAsset("v"), false},
        ValidityCase{"VideoWithoutAddress", true, MakeAsset("h"), MakeAsset(""), false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ContentTest, MissingMapIsInvalid) {
    Content content;
    content.Assets.reset();
    EXPECT_FALSE(content.IsValid());
    // Asking for the page without a map gives null instead of failing.
    EXPECT_EQ(content.HtmlAsset(), nullptr);
}

TEST(AdDataTest, TrackingListsCarryTheAssetOnlyWhenTheVideoHasItsInfo) {
    auto data = AdData::FromWaterfallEntry(VideoEntry());
    EXPECT_THAT(*data->ClickUrls(), ElementsAre("https://t.example/c?x=1&af_ad_id=A1&af_ad=clip.mp4"));
    EXPECT_THAT(*data->impressionUrls(), ElementsAre("https://t.example/i&af_ad_id=A1&af_ad=clip.mp4"));
    EXPECT_EQ(data->AdditionalAssetParams(), "&af_ad_id=A1&af_ad=clip.mp4");

    WaterfallEntry plain = VideoEntry();
    // The parameters come from the video's info, so removing it leaves the click list equal to the
    // raw one and the parameter text empty.
    plain.contents[0].VideoAsset()->AssetInfo.reset();
    auto bare = AdData::FromWaterfallEntry(plain);
    EXPECT_EQ(bare->ClickUrls(), bare->clickUrlsRaw);
    EXPECT_EQ(bare->AdditionalAssetParams(), "");
}

TEST(AdDataTest, AssetParametersAreEncoded) {
    WaterfallEntry entry = VideoEntry();
    // The name holds an ampersand on purpose: unencoded it would begin a new parameter. The space
    // becomes %20 and the ampersand %26, while the dot stays.
    entry.contents[0].VideoAsset()->AssetInfo = MakeInfo("A 1", "my clip&co.mp4");
    EXPECT_EQ(AdData::FromWaterfallEntry(entry)->AdditionalAssetParams(), "&af_ad_id=A%201&af_ad=my%20clip%26co.mp4");
}

TEST(DisplayedAdInfoTest, CopiesShareTheirTrackingButNotTheirFlags) {
    auto data = AdData::FromWaterfallEntry(VideoEntry());
    const DisplayedAdInfo original = DisplayedAdInfo::FromAdData(data, "main");
    ASSERT_NE(original.trackingEvents, nullptr);
    // The copy shares the tracking object and the set of clicked split ads with the original, but
    // has its own clicked flag. So the added placement and the inserted id show up in the
    // original, and the flag does not.
    DisplayedAdInfo copy = original;
    copy.TrackingEvents()->AddParameter("placement", "lobby");
    copy.SetAlreadyClicked(true);
    copy.AlreadyClickedSplit()->insert("com.maker.racer3");
    EXPECT_THAT(original.Impressions(),
                ElementsAre("https://t.example/i?&af_ad_id=A1&af_ad=clip.mp4&placement=lobby"));
    EXPECT_FALSE(original.AlreadyClicked());
    EXPECT_TRUE(copy.AlreadyClicked());
    EXPECT_EQ(original.AlreadyClickedSplit()->count("com.maker.racer3"), 1u);
}

TEST(DisplayedAdInfoTest, WithoutATrackingObjectTheRecordsListsServe) {
    auto data = AdData::FromWaterfallEntry(VideoEntry());
    DisplayedAdInfo info = DisplayedAdInfo::FromAdData(data, "main");
    // With the tracking object gone, Clicks() falls back to the lists of the campaign record,
    // which already include the asset parameters.
    info.trackingEvents.reset();
    EXPECT_THAT(info.Clicks(), ElementsAre("https://t.example/c?x=1&af_ad_id=A1&af_ad=clip.mp4"));
}

TEST(DisplayedAdInfoTest, TheDesktopUsesTheAndroidTrackingObject) {
    auto data = AdData::FromWaterfallEntry(VideoEntry());
    auto tracking = DisplayedAdInfo::GetPlatformTrackingEventsInstance(data);
    ASSERT_NE(tracking, nullptr);
    // The factory returns a base pointer, so the cast is what reveals the concrete type.
    EXPECT_NE(dynamic_cast<TrackingEventsAndroid*>(tracking.get()), nullptr);
    EXPECT_EQ(tracking->adData, data);
    EXPECT_EQ(tracking->impressionUrlsRaw, data->impressionUrlsRaw);
}

TEST(DisplayedAdInfoTest, PrintsItsFields) {
    auto data = AdData::FromWaterfallEntry(VideoEntry());
    const DisplayedAdInfo info = DisplayedAdInfo::FromAdData(data, "main");
    // The whole text is compared, so field order, spacing and the trailing comma are fixed. An
    // empty text prints as nothing, an empty set as "[ ]", a missing value as "(null)" and a flag
    // as "False".
    EXPECT_EQ(info.ToString(),
              "placementIdentifier: main, creationId: cr-1, promotedAppId: com.maker.racer2, promotedAppName: Racer 2, "
              "clickTrackingUrls [ https://t.example/c?x=1&af_ad_id=A1&af_ad=clip.mp4], "
              "impressionTrackingUrls [ https://t.example/i&af_ad_id=A1&af_ad=clip.mp4], promotedMediaType: video, "
              "appStoreProductPageId: , alternativeClickUrl: , bundleId: com.maker.racer2, "
              "vendorBundleId: com.android.vending, appStoreId: 123, useDefaultPage: False, "
              "storeUrl: market://details?id=com.maker.racer2, webUrl: https://maker.example/racer2, utmSource: racer, "
              "alreadyClicked: False, alreadyImpressed: False, alreadyClickedSplit [ ], "
              "additionalAssetParams: &af_ad_id=A1&af_ad=clip.mp4, schemaUri: (null), isInstalled: False, "
              "isSplitAd: False, ");

    WaterfallEntry plain = VideoEntry();
    plain.clickUrls.reset();
    // A creative with a host page and no video has no asset parameters to offer, which prints as
    // "(null)". A missing click list prints the same way, with a colon instead of the brackets.
    plain.contents[0] = Content(MakeAsset("h"), nullptr);
    const std::string text = DisplayedAdInfo::FromAdData(AdData::FromWaterfallEntry(plain), "p").ToString();
    EXPECT_NE(text.find("clickTrackingUrls: (null), "), std::string::npos) << text;
    EXPECT_NE(text.find("additionalAssetParams: (null), "), std::string::npos) << text;
}

TEST(ContractsTest, AreRegisteredAsInterfaces) {
    const std::vector<const Engine::TypeInfo*> contracts = {
        Engine::TypeOf<IAd>(),           Engine::TypeOf<ISplitAd>(),          Engine::TypeOf<IAdInfo>(),
        Engine::TypeOf<IAdUnitController>(), Engine::TypeOf<IFullscreenAdController>(),
        Engine::TypeOf<IMoreGamesController>(), Engine::TypeOf<IWaterfallsSource>(),
        Engine::TypeOf<IMoreGamesWaterfallSource>(), Engine::TypeOf<IAdSignature>(), Engine::TypeOf<IClickTarget>(),
        Engine::TypeOf<IImpressionTarget>(), Engine::TypeOf<ITrackingEvents>(), Engine::TypeOf<IAdFilter>(),
        Engine::TypeOf<IAdFilterArgs>()};
    for (const Engine::TypeInfo* type : contracts) {
        ASSERT_NE(type, nullptr);
        EXPECT_TRUE(type->IsInterface()) << type->FullName();
        // Position 0 makes this a prefix test: each name must lie directly in this namespace and
        // start with a capital I.
        EXPECT_EQ(type->FullName().rfind("Vantrel.CrossPromo.I", 0), 0u) << type->FullName();
    }
    // The framework's own impression target; the test binary adds fakes of its own.
    std::vector<const Engine::TypeInfo*> targets;
    for (const Engine::TypeInfo* type : Utility::ReflectionUtility::GetInheritingTypes(*Engine::TypeOf<IImpressionTarget>()))
        if (type->ModuleName() == "framework") targets.push_back(type);
    ASSERT_EQ(targets.size(), 1u);
    // Creates the object from its type record alone, so the test never names the concrete class.
    auto made = targets[0]->CreateAs<IImpressionTarget>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Priority(), 0);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
