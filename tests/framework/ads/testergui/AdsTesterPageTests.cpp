// The "Advertisements Tester" page over a running ads service: one sub-page per kind, the banner's
// own controls, the log of a call, and reopening that leaves one handler per controller event; and
// the LevelPlay page without its adapter list.
#include "../../kernel/FakeEngineHost.h"
#include "../../tester/RecordingElementFactory.h"
#include "../AdsTestSupport.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/ads/AdvertisementsService.h"
#include "framework/ads/levelplay/LevelPlayFoldout.h"
#include "framework/ads/testergui/AdvertisementsFoldout.h"

#include <gtest/gtest.h>

namespace Vantrel::Advertisements::Testing {
namespace {

using TesterGUI::Foldout;
using TesterGUI::Label;
using TesterGUI::VisualElement;
using Vantrel::Testing::FakeEngineHost;
using Vantrel::Testing::RecordingElementFactory;

// Every label text below the element, in order.
void Texts(VisualElement& root, std::vector<std::string>& out) {
    // Depth-first walk: a child's own text is pushed before the texts below it, so a foldout's
    // title comes ahead of its content and the last entry is the deepest text of the last child.
    // The status panel test relies on that order when it reads back().
    for (int i = 0; i < root.childCount(); ++i) {
        VisualElement* child = root.ElementAt(i);
        if (auto* label = dynamic_cast<Label*>(child)) out.push_back(label->text());
        // The prefixes keep kinds apart. A foldout titled "Banner" is recorded as "foldout
        // Banner", which no plain label with the text "Banner" can match.
        if (auto* foldout = dynamic_cast<Foldout*>(child)) out.push_back("foldout " + foldout->text());
        if (auto* button = dynamic_cast<TesterGUI::Button*>(child)) out.push_back("button " + button->text());
        Texts(*child, out);
    }
}

std::vector<std::string> Texts(VisualElement& root) {
    std::vector<std::string> out;
    Texts(root, out);
    return out;
}

// Compares whole strings, so "button Show" does not match "button Show()".
bool Has(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class AdsTesterPage : public ::testing::Test {
protected:
    // The host is initialized and both service interfaces are registered before
    // service.Initialize() runs. The config is never passed to the service here; it just has to
    // exist from before Initialize until after Deinitialize.
    void SetUp() override {
        static_cast<ICoreServiceBase&>(host).Initialize();
        CoreSeam::SetEngineHost(&host);
        CoreSeam::SetService<IAdvertisementsService>(&service);
        CoreSeam::SetService<AdvertisementsService>(&service);
        config = std::make_unique<AdsConfig>();
        service.Initialize();
    }
    void TearDown() override {
        // The page goes first because it listens to events of controllers that belong to the
        // service. The config is released last, after the service has stopped.
        page.reset();
        service.Deinitialize();
        // The seam was given addresses of fixture members, so both entries are cleared before the
        // fixture is destroyed.
        CoreSeam::SetService<IAdvertisementsService>(nullptr);
        CoreSeam::SetService<AdvertisementsService>(nullptr);
        CoreSeam::SetEngineHost(nullptr);
        static_cast<ICoreServiceBase&>(host).Deinitialize();
        config.reset();
    }
    // Searches the direct children of the content, not deeper levels, and compares the full title.
    // "Rewarded" therefore finds the sub-page and not the "Controller Status Rewarded" foldout
    // nested inside it. Gives nullptr when no title matches.
    Foldout* SubPage(RecordingElementFactory& factory, const std::string& title) {
        for (int i = 0; i < factory.Content()->childCount(); ++i)
            if (auto* f = dynamic_cast<Foldout*>(factory.Content()->ElementAt(i)); f && f->text() == title) return f;
        return nullptr;
    }

    // Declared first and so destroyed last, after the host, the service and the page.
    Engine::Testing::TestWorld world;
    FakeEngineHost host;
    std::unique_ptr<AdsConfig> config;
    AdvertisementsService service;
    // Built before SetUp runs, at a time when no service is registered yet. The page's constructor
    // must therefore not need one.
    std::unique_ptr<AdvertisementsFoldout> page = std::make_unique<AdvertisementsFoldout>();
};

TEST_F(AdsTesterPage, EveryKindHasItsSubPageAndOnlyTheBannerHasHideControls) {
    RecordingElementFactory factory;
    page->FillContent(factory);
    // Rows() holds the top level alone; the content of each foldout is read through Texts below.
    EXPECT_EQ(factory.Rows(), (std::vector<std::string>{"Available ad units:", "foldout Banner", "foldout Interstitial",
                                                        "foldout Rewarded", "foldout MoreGames"}));
    const auto banner = Texts(*SubPage(factory, "Banner"));
    EXPECT_TRUE(Has(banner, "Hide:"));
    EXPECT_TRUE(Has(banner, "button Hide()"));
    EXPECT_TRUE(Has(banner, "button Destroy()"));
    // The banner has no status panel, while the rewarded page checked next has one.
    EXPECT_FALSE(Has(banner, "foldout Controller Status Banner"));
    const auto rewarded = Texts(*SubPage(factory, "Rewarded"));
    EXPECT_FALSE(Has(rewarded, "button Hide()"));
    EXPECT_TRUE(Has(rewarded, "foldout Controller Status Rewarded"));
    EXPECT_TRUE(Has(rewarded, "Auto prepare: Enabled"));
}

TEST_F(AdsTesterPage, ShowLogsTheCallAndReopeningKeepsOneHandlerPerEvent) {
    // Earlier fills stay alive on purpose: a handler left over from them would write into their
    // logs, where the count at the end can see it.
    std::vector<std::unique_ptr<RecordingElementFactory>> fills;
    for (int i = 0; i < 3; ++i) {
        fills.push_back(std::make_unique<RecordingElementFactory>());
        page->FillContent(*fills.back());
    }
    Foldout* interstitial = SubPage(*fills.back(), "Interstitial");
    ASSERT_NE(interstitial, nullptr);
    // Presses the button of the newest fill, as its log is the one expected to show the call.
    for (int i = 0; i < interstitial->childCount(); ++i)
        if (auto* b = dynamic_cast<TesterGUI::Button*>(interstitial->ElementAt(i)); b && b->text() == "Show()")
            b->clicked.Invoke();
    EXPECT_TRUE(Has(Texts(*interstitial), "→ Called: Show(OnShowResult,\"default\");"));

    // The cast reaches the concrete controller, whose Ready() event the test raises by hand
    // instead of loading an ad.
    auto* controller = dynamic_cast<AdUnitController<IInterstitialAdResult>*>(service.GetController<IInterstitialAdResult>());
    ASSERT_NE(controller, nullptr);
    controller->Ready().Invoke();
    // Sums over all three fills. If each fill left its handler behind, the count would be 3
    // instead of 1.
    int readyLines = 0;
    for (const auto& fill : fills)
        for (const std::string& text : Texts(*fill->Content())) readyLines += text == "← Ready event" ? 1 : 0;
    EXPECT_EQ(readyLines, 1) << "only the latest fill's log still listens";
}

TEST_F(AdsTesterPage, TheStatusPanelListsTheProvidersAndRefreshesWhileOpen) {
    auto settings = std::make_shared<Engine::UIElements::PanelSettings>();
    auto* document = Engine::GameObject::Create("Overlay")->AddComponent<Engine::UIElements::UIDocument>();
    document->SetPanelSettings(settings);
    RecordingElementFactory factory;
    page->FillContent(factory);
    // The content hangs below a document with panel settings, because the refresh is driven by
    // stepping the world.
    document->rootVisualElement()->Add(factory.Content());
    Foldout* rewarded = SubPage(factory, "Rewarded");
    ASSERT_NE(rewarded, nullptr);
    // Opens the outer sub-page but leaves the status foldout closed, so the first check below
    // depends on the status foldout's own value.
    rewarded->SetValue(true);
    Foldout* status = nullptr;
    for (int i = 0; i < rewarded->childCount(); ++i)
        if (auto* f = dynamic_cast<Foldout*>(rewarded->ElementAt(i)); f && f->text() == "Controller Status Rewarded") status = f;
    ASSERT_NE(status, nullptr);
    auto* controller = dynamic_cast<AdUnitController<IRewardedAdResult>*>(service.GetController<IRewardedAdResult>());
    ASSERT_NE(controller, nullptr);
    int showButtons = 0;
    // The exact text "button Show" belongs to the provider rows, so counting it counts the rows.
    for (const std::string& text : Texts(*status)) showButtons += text == "button Show" ? 1 : 0;
    EXPECT_FALSE(controller->Providers().empty());
    EXPECT_EQ(showButtons, static_cast<int>(controller->Providers().size())) << "one row per provider";

    // Reads the panel again on each call and takes its last text. A label added after the
    // controller line would make this compare the wrong one.
    const auto controllerLine = [&] { return Texts(*status).back(); };
    // The same stepping is repeated after opening, so the foldout's value is the one difference
    // between the two checks.
    world.Step(3, 0.2);
    EXPECT_EQ(controllerLine(), "Controller status:") << "closed: not refreshed";
    status->SetValue(true);
    world.Step(3, 0.2);
    EXPECT_NE(controllerLine(), "Controller status:") << "open: refreshed";
    // Which provider is active is not fixed by the test, so either form of the line is accepted.
    EXPECT_TRUE(controllerLine().starts_with("No active provider: [Null] [State:") ||
                controllerLine().starts_with("Active provider: ["))
        << controllerLine();
}

TEST(LevelPlayPage, WithoutTheAdapterListItExplainsAndOffersNoCopy) {
    Engine::Testing::TestWorld world;
    AdsConfig config;
    RecordingElementFactory factory;
    // The foldout is a temporary that is gone after this statement; the rows are read from the
    // factory, which outlives it.
    LevelPlay::LevelPlayFoldout().FillContent(factory);
    const auto rows = factory.Rows();
    EXPECT_TRUE(Has(rows, "Adapter info not available.\nThis is normal when running in editor."));
    EXPECT_FALSE(Has(rows, "button Copy adapter versions:"));
    EXPECT_TRUE(Has(rows, "button Test Suite"));
    EXPECT_TRUE(Has(rows, "button Validate Integration"));
}

} // namespace
} // namespace Vantrel::Advertisements::Testing
