/*
 * Checks how the ads section of the configuration is read and how an ad-unit kind finds its entry
 * and its selector class. AdsConfig puts JSON text in place, Node() takes the parsed node from
 * CoreSeam, and the tests compare entries, log lines and exception texts with exact expected
 * values. The AdsConfig local must be alive when Node() is called, because its destructor takes
 * the test configuration away again. The last test also fills a node by hand, to control when the
 * type pass runs.
 */
#include "../kernel/LogCapture.h"
#include "AdsTestSupport.h"

#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/configuration/AdvertisementsConfigNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vantrel::Advertisements::Testing {
namespace {

using Configuration::AdvertisementsAdUnitConfiguration;
using Configuration::AdvertisementsConfigNode;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

constexpr const char* FirstReady = "Vantrel.Advertisements.Selectors.FirstReadySelector`1";

std::shared_ptr<AdvertisementsConfigNode> Node() {
    return CoreSeam::GetConfig().GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey);
}

// Flattens each entry to one line, with autoPrepare as "auto" or "manual", so that a single
// comparison covers the count, the order and the four fields, and a failure prints both lists
// whole.
std::vector<std::string> Describe(const std::vector<AdvertisementsAdUnitConfiguration>& entries) {
    std::vector<std::string> described;
    for (const auto& entry : entries)
        described.push_back(entry.adUnitName + " " + entry.adUnitResultType + " " + entry.selectorType + " " +
                            (entry.autoPrepare ? "auto" : "manual"));
    return described;
}

TEST(AdvertisementsConfigNodeTests, ADocumentWithoutUnitListGivesEveryKindItsDefaultEntryInRegistryOrder) {
    // The section sets two numbers but no "adUnitConfigs", so the entries compared below can come
    // from the defaults alone.
    AdsConfig config(R"({"bannerRefreshTimeMs": 30000, "timeoutPrepareAfterMs": 5000})");
    const auto node = Node();
    EXPECT_EQ(node->bannerRefreshTimeMs, 30000);
    EXPECT_EQ(node->timeoutPrepareAfterMs, 5000);
    // The PLEXO selector class is registered: the default entries name it.
    EXPECT_EQ(Describe(node->adUnitConfigs),
              (std::vector<std::string>{
                  "Banner IBannerAdResult Vantrel.Advertisements.Selectors.PlexoSelector`1 auto",
                  "Interstitial IInterstitialAdResult Vantrel.Advertisements.Selectors.PlexoSelector`1 auto",
                  "Rewarded IRewardedAdResult Vantrel.Advertisements.Selectors.PlexoSelector`1 auto",
                  "MoreGames IMoreGamesAdResult Vantrel.Advertisements.Selectors.FirstReadySelector`1 auto"}));
    // Ties the expected order to the registry: entry 0 (Banner) stands for IBannerAdResult and
    // entry 3 (MoreGames) for IMoreGamesAdResult. A kind added or moved in GetAdResultTypes fails
    // here and needs the list above changed too.
    std::vector<std::string> kinds;
    for (const Engine::TypeInfo* kind : AdvertisementsService::GetAdResultTypes())
        kinds.push_back(SimpleName(kind));
    EXPECT_EQ(kinds, (std::vector<std::string>{"IBannerAdResult", "IInterstitialAdResult", "IRewardedAdResult",
                                               "IMoreGamesAdResult"}));
}

TEST(AdvertisementsConfigNodeTests, AnUnknownSelectorNameIsLoggedAndGivesTheFirstReadySelector) {
    AdsConfig config(UnitList({UnitEntry("IInterstitialAdResult", "Vantrel.Advertisements.Selectors.Nowhere`1")}));
    const auto node = Node();
    // Capturing starts after the node is read, so the exact comparison below sees only what the
    // lookup itself logs.
    LogCapture log(Severity::Error);
    const Engine::TypeInfo* selector = node->GetSelectorTypeForAdUnit<IInterstitialAdResult>();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->FullName(), FirstReady);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[Advertisements:GetSelectorTypeForAdUnit] Could not find selector type "
                               "Vantrel.Advertisements.Selectors.Nowhere`1, returning default "
                               "Vantrel.Advertisements.Selectors.FirstReadySelector`1"}));
}

TEST(AdvertisementsConfigNodeTests, AKindWithoutEntryHasNoSelectorButGetsADefaultEntryThatIsNotAdded) {
    // Sets up two different failures: the banner has no entry at all, while the rewarded kind has
    // one with an empty selector name. Each has its own exception text.
    AdsConfig config(UnitList({UnitEntry("IInterstitialAdResult", FirstReady), UnitEntry("IRewardedAdResult", "")}));
    const auto node = Node();
    try {
        node->GetSelectorTypeForAdUnit<IBannerAdResult>();
        // ADD_FAILURE records the failure without throwing, so a lookup that returns normally is
        // reported and the test still goes on to the next case.
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No config found for type Vantrel.Advertisements.IBannerAdResult in AdvertisementsConfigNode");
    }
    try {
        node->GetSelectorTypeForAdUnit<IRewardedAdResult>();
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(),
                     "No selector type set for type Vantrel.Advertisements.IRewardedAdResult in AdvertisementsConfigNode");
    }
    LogCapture log(Severity::Info);
    // For the same missing entry this call does not throw, unlike the selector lookup above; it
    // logs and hands back a default.
    const AdvertisementsAdUnitConfiguration entry = node->GetConfigForAdUnit<IBannerAdResult>();
    EXPECT_EQ(entry.selectorType, "Vantrel.Advertisements.Selectors.PlexoSelector`1");
    EXPECT_TRUE(entry.autoPrepare);
    // Differs from the entries of the default list, which do name their result type; callers
    // cannot tell the kind from this entry.
    EXPECT_TRUE(entry.adUnitResultType.empty());
    // Still the two entries of the document: the default was returned without being stored in the
    // node.
    EXPECT_EQ(node->adUnitConfigs.size(), 2u);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[AdvertisementsConfigNode] No config found for IBannerAdResult, default will be used."}));
}

// A legacy name is rewritten by the type pass only; a document list read after the pass stays as
// written, and its unit then selects with the first-ready class.
TEST(AdvertisementsConfigNodeTests, TheTypePassRewritesLegacySelectorNamesOnlyWhenItRunsOverThem) {
    AdsConfig config(UnitList({UnitEntry("IBannerAdResult", "Vantrel.Advertisements.CrossPromoLast`1")}));
    const auto fromDocument = Node();
    ASSERT_EQ(fromDocument->adUnitConfigs.size(), 1u);
    EXPECT_EQ(fromDocument->adUnitConfigs[0].selectorType, "Vantrel.Advertisements.CrossPromoLast`1");
    fromDocument->OnValidate(); // the pass has run on this node already
    EXPECT_EQ(fromDocument->adUnitConfigs[0].selectorType, "Vantrel.Advertisements.CrossPromoLast`1");
    {
        LogCapture quiet;
        // The legacy name was not rewritten, so it is looked up as it stands and ends in the same
        // fallback as an unknown name.
        EXPECT_EQ(fromDocument->GetSelectorTypeForAdUnit<IBannerAdResult>()->FullName(), FirstReady);
    }

    AdvertisementsConfigNode filledFirst;
    filledFirst.adUnitConfigs = fromDocument->adUnitConfigs;
    // With this flag set, OnValidate leaves the names alone, as the first node showed. It is
    // cleared after the entries are copied in, so that the pass finds the legacy name in the list.
    filledFirst.initializeTypesRun = false;
    filledFirst.OnValidate();
    // One entry goes in and four come out: the pass rewrites the banner's selector, keeps its
    // adUnitName ("IBannerAdResult", not the default "Banner") and appends defaults for the three
    // kinds the list lacked.
    EXPECT_EQ(Describe(filledFirst.adUnitConfigs),
              (std::vector<std::string>{
                  "IBannerAdResult IBannerAdResult Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1 auto",
                  "Interstitial IInterstitialAdResult Vantrel.Advertisements.Selectors.PlexoSelector`1 auto",
                  "Rewarded IRewardedAdResult Vantrel.Advertisements.Selectors.PlexoSelector`1 auto",
                  "MoreGames IMoreGamesAdResult Vantrel.Advertisements.Selectors.FirstReadySelector`1 auto"}));
    EXPECT_EQ(filledFirst.GetSelectorTypeForAdUnit<IBannerAdResult>()->FullName(),
              "Vantrel.Advertisements.Selectors.CrossPromoLastSelector`1");
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
