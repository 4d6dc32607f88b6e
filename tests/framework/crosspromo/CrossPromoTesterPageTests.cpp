// The "Cross-Promotion" tester page over the tester's element factory, with the cross-promotion service,
// the desktop web views and the loopback tracking routes.
#include "WebViewFixtures.h"

#include "../tester/OverlayTestSupport.h"
#include "../tester/RecordingElementFactory.h"
#include "engine/core/LogCapture.h"
#include "framework/crosspromo/advertisementsprovider/CrossPromoTesterGUIFoldout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Vantrel::CrossPromo::Testing {
namespace {

using AdvertisementsProvider::CrossPromoTesterGUIFoldout;
using Sdk::CrossPromotion::DesktopWebViews;
using Sdk::CrossPromotion::WebViewKind;

// Each test feeds campaigns to the service, fills the page into a RecordingElementFactory, and
// judges the page by the rows and elements that factory recorded. WebViewTest::SetUp has to run
// first, since the service and the files are set up on top of it.
class CrossPromoTesterPage : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The text starts with a comma because it continues a JSON object after earlier members.
        // The two queues come back as dropdown choices, and "strip" is the placement the banner
        // test feeds.
        StartService(R"(, "additionalQueues": ["menu", "shop"],
            "bannerConfiguration": {"defaultPlacementIdentifier": "strip"})");
        hostPath = WriteFile("creative/index.html");
        // A separate folder gives the offline creative its own path, so a call that carries it
        // can't be mistaken for one that loads hostPath.
        offlineHost = WriteFile("offline creative/index.html");
        videoPath = WriteFile("creative/clip.mp4", "video");
    }
    // Gives the unit a single web campaign for one placement. Only the remote clip address depends
    // on the unit, .webm for a banner and .mp4 otherwise; the local videoPath is the same for
    // both.
    void Feed(AdUnit unit, const std::string& placement, const std::string& host) {
        service->GetAdUnitController(unit)->SetWaterfallsData(
            {WebCampaign("com.maker.racer", placement, host,
                         unit == AdUnit::Banner ? "https://cdn.example/clip.webm" : "https://cdn.example/clip.mp4",
                         videoPath)});
    }
    // Compares whole rows, so a row that merely contains the text isn't counted.
    static long Count(const std::vector<std::string>& rows, const std::string& row) {
        return std::count(rows.begin(), rows.end(), row);
    }
    // The n-th button of the page with that label.
    static TesterGUI::Button* ButtonOf(Vantrel::Testing::RecordingElementFactory& factory, const std::string& label,
                                       int n) {
        // n counts from zero and drops only on a button whose label matches, because && stops
        // before n-- otherwise. With "Show Banner" and n = 1, the first match compares 1 and
        // leaves 0, and the second match compares 0 and is returned.
        for (int i = 0; i < factory.Content()->childCount(); ++i)
            if (auto* button = dynamic_cast<TesterGUI::Button*>(factory.Content()->ElementAt(i));
                button && button->text() == label && n-- == 0)
                return button;
        // Reached when the page has n or fewer buttons with that label.
        return nullptr;
    }
    // Returns the first dropdown in content order, or null when the page has none.
    static TesterGUI::DropdownField* Dropdown(Vantrel::Testing::RecordingElementFactory& factory) {
        for (int i = 0; i < factory.Content()->childCount(); ++i)
            if (auto* field = dynamic_cast<TesterGUI::DropdownField*>(factory.Content()->ElementAt(i))) return field;
        return nullptr;
    }

    // One page object serves the whole test, so several FillContent calls in a test rebuild the
    // same page.
    CrossPromoTesterGUIFoldout page;
    std::string hostPath, offlineHost, videoPath;
};

TEST_F(CrossPromoTesterPage, ThePageOffersThePlacementsAndTheButtonsInOrder) {
    Vantrel::Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    EXPECT_EQ(page.Name(), "Cross-Promotion");
    auto* dropdown = Dropdown(factory);
    ASSERT_NE(dropdown, nullptr);
    // The two fixed placements come first, then the configured queues in the order of the
    // configuration.
    EXPECT_EQ(dropdown->choices(), (std::vector<std::string>{"default", "offline", "menu", "shop"}));
    std::vector<std::string> buttons;
    // "button " is seven characters long, so substr(7) leaves just the label. The label "Show
    // Banner" occurs twice, which is why other tests pick it by index.
    for (const std::string& row : factory.Rows())
        if (row.starts_with("button ")) buttons.push_back(row.substr(7));
    EXPECT_EQ(buttons, (std::vector<std::string>{"Show Rewarded", "Show Interstitial", "Show Banner", "Show Banner",
                                                 "HideBanner", "Show MoreGames", "Is Available Rewarded",
                                                 "Is Available Interstitial", "Is Available Banner",
                                                 "Is Available MoreGames"}));
}

TEST_F(CrossPromoTesterPage, TheOfflinePlacementShowsTheOfflineQueuesInterstitial) {
    Feed(AdUnit::Interstitial, "default", hostPath);
    // Both placements hold an interstitial, so only the host path in the Java call can tell which
    // queue was used.
    Feed(AdUnit::Interstitial, "offline", offlineHost);
    Vantrel::Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    Dropdown(factory)->SetValue("offline");
    EXPECT_EQ(page.Placement(), "offline");
    ASSERT_TRUE(factory.Press("Show Interstitial"));
    ASSERT_TRUE(PlayUntil([&] { return Count(factory.Rows(), "[CrossPromoTesterGUI] Interstitial Shown") == 1; }));
    const auto calls = JavaCalls("com.orvik.crosspromotion.WebViewInterstitial");
    // Stops the test before calls[0] would read an empty vector.
    ASSERT_FALSE(calls.empty());
    EXPECT_NE(calls[0].find(offlineHost), std::string::npos) << calls[0];
}

TEST_F(CrossPromoTesterPage, HideBannerWithoutABannerAndAvailabilityWriteToTheConsoleOnly) {
    Vantrel::Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    // Taken after the page is filled, so a difference later can only come from the button presses.
    const std::vector<std::string> before = factory.Rows();
    Engine::Testing::LogCapture console;
    ASSERT_TRUE(factory.Press("HideBanner"));
    ASSERT_TRUE(factory.Press("Is Available Rewarded"));
    EXPECT_EQ(factory.Rows(), before);
    const auto logged = console.Of(Engine::LogType::Log);
    // The console entry is "No Banner", while the row checked below is "No banner"; both
    // comparisons are case-sensitive and match the full text.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "No Banner"), logged.end());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "[CrossPromo] Rewarded available? False"), logged.end());
    // The banner pair without a banner adds its line to the page.
    ButtonOf(factory, "Show Banner", 1)->clicked.Invoke();
    EXPECT_EQ(Count(factory.Rows(), "No banner"), 1);
}

TEST_F(CrossPromoTesterPage, EachEventWritesOneLineHoweverOftenThePageIsRebuilt) {
    Feed(AdUnit::Banner, "strip", hostPath);
    Vantrel::Testing::RecordingElementFactory first;
    page.FillContent(first);
    Vantrel::Testing::RecordingElementFactory second;
    page.FillContent(second);
    // The third fill is the live one. If earlier fills left their event handlers attached, one
    // event would write several lines.
    Vantrel::Testing::RecordingElementFactory factory;
    page.FillContent(factory);
    ButtonOf(factory, "Show Banner", 1)->clicked.Invoke();
    // Waits for at least one row rather than exactly one, so doubled rows end the wait and then
    // fail the exact count. The five extra frames give a late duplicate time to appear.
    ASSERT_TRUE(PlayUntil([&] { return Count(factory.Rows(), "[CrossPromoTesterGUI] Banner Shown") >= 1; }));
    PlayFrames(5);
    EXPECT_EQ(Count(factory.Rows(), "[CrossPromoTesterGUI] Banner Shown"), 1);
    ASSERT_TRUE(DesktopWebViews::TapAd(WebViewKind::Banner));
    ASSERT_TRUE(PlayUntil([&] { return Count(factory.Rows(), "[CrossPromoTesterGUI] Banner Clicked") >= 1; }));
    PlayFrames(5);
    EXPECT_EQ(Count(factory.Rows(), "[CrossPromoTesterGUI] Banner Clicked"), 1);
    // The factory of an earlier fill must get nothing from events raised after the rebuild.
    EXPECT_EQ(Count(first.Rows(), "[CrossPromoTesterGUI] Banner Clicked"), 0);
    ButtonOf(factory, "HideBanner", 0)->clicked.Invoke();
    // Checked with no frame in between: the row has to be there when the click handler returns.
    EXPECT_EQ(Count(factory.Rows(), "[CrossPromoTesterGUI] Banner Hidden"), 1);
}

// Adds nothing to OverlayTest; it only gives these tests a suite name of their own.
class CrossPromoOverlay : public Vantrel::Testing::OverlayTest {};

TEST_F(CrossPromoOverlay, TheOverlayMakesThePageAndFillsItAtEveryOpening) {
    Start();
    for (int opening = 0; opening < 3; ++opening) {
        service->Show();
        Frame();
        EXPECT_TRUE(service->IsVisible());
        service->Hide();
        Frame();
    }
    int made = 0;
    // The comparison adds 1 for a foldout of this type and 0 for the rest. A total of 1 after
    // three openings shows that the page is reused and not made again.
    for (const auto& page : service->toolFoldouts())
        made += dynamic_cast<const CrossPromoTesterGUIFoldout*>(page.get()) != nullptr;
    EXPECT_EQ(made, 1);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
