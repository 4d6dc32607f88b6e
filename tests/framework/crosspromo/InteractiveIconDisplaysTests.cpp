// The interactive-icon displays: single canvas displays, their container, the document overlay and the
// safe-area element, on the loopback campaign folder's icons.
#include "UnitTestService.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/documents/Panel.h"
#include "engine/ui/documents/PanelSettings.h"
#include "engine/ui/documents/UIDocument.h"
#include "framework/crosspromo/interactiveicons/IconDisplay.h"
#include "framework/crosspromo/interactiveicons/InteractiveIcon.h"
#include "framework/crosspromo/interactiveiconsui/IconContainer.h"
#include "framework/crosspromo/interactiveiconsui/InteractiveIconsUiOverlay.h"
#include "framework/crosspromo/interactiveiconsui/InteractiveIconsUiSingleDisplay.h"
#include "framework/crosspromo/interactiveiconsui/SafeArea.h"

#include <gtest/gtest.h>

#include <memory>

namespace Vantrel::CrossPromo::InteractiveIconsUI::Testing {
namespace {

using CrossPromo::Testing::UnitServiceTest;
using Engine::UIElements::DisplayStyle;
using Engine::UIElements::VisualElement;

std::string GifIcon() { return std::string(RACER_SOURCE_DIR) + "/tools/servers/campaign/campaign/icon.gif"; }
std::string PngIcon() { return std::string(RACER_SOURCE_DIR) + "/tools/servers/campaign/campaign/icon.png"; }

// Fixture for canvas displays on a 200 x 100 screen. A test starts the service, delivers
// campaigns, makes displays and activates them; frames then have to be played before an icon
// becomes visible.
class IconDisplaysTest : public UnitServiceTest {
protected:
    static constexpr int ScreenWidth = 200, ScreenHeight = 100;

    // The surface is shared by the tests of the suite, so it is closed once here and not in each
    // TearDown.
    static void TearDownTestSuite() {
        Engine::Testing::CloseSharedSurface();
        UnitServiceTest::TearDownTestSuite();
    }
    // The screen size is set before the surface is asked for, so both have the same pixels. The
    // canvas comes after the base set-up and centres its children at (100, 50).
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        Engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        surface = Engine::Testing::SharedSurface(ScreenWidth, ScreenHeight);
        UnitServiceTest::SetUp();
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
    }
    void TearDown() override {
        UnitServiceTest::TearDown();
        // The queue is static and outlives the displays of a test. Entries left by a test that
        // ended early would otherwise still be there when the next one activates its own displays.
        while (InteractiveIconsUiSingleDisplay::InitQueue().TryDequeue()) {
        }
        Engine::Screen::ResetToDefaults();
    }

    // A display of 40 x 40 at `position` from the canvas centre, with its image and group.
    InteractiveIconsUiSingleDisplay* MakeDisplay(const std::string& name, int priority, Engine::Transform* parent = nullptr,
                                                 const Engine::Vector2& position = {0, 0}) {
        // Without a parent the display goes straight under the canvas, so its position counts from
        // the middle of the screen.
        Engine::RectTransform* rect = Engine::RectTransform::Create(name, parent ? parent : canvas->transform());
        rect->SetSizeDelta({40, 40});
        rect->SetAnchoredPosition(position);
        Engine::GameObject* object = rect->gameObject();
        // The object is made inactive so that priority, image and group are in place before the
        // display first wakes. It is returned inactive, and the caller has to activate it.
        object->SetActive(false);
        auto* image = object->AddComponent<Engine::Image>();
        auto* group = object->AddComponent<Engine::CanvasGroup>();
        auto* display = object->AddComponent<InteractiveIconsUiSingleDisplay>();
        display->priority = priority;
        display->image = Engine::Ref<Engine::Image>(image);
        display->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
        return display;
    }
    // Turns pairs of app and picture path into one waterfall for the interactive-icon unit. The
    // order of the pairs is kept, and the tests rely on it to know which display gets which app.
    void Deliver(const std::vector<std::pair<std::string, std::string>>& apps) {
        std::vector<CrossPromo::WaterfallEntry> entries;
        for (const auto& [app, path] : apps)
            entries.push_back(Campaign(app, path));
        UnitServiceTest::Deliver(AdUnit::InteractiveIcon, entries);
    }
    // Gives "none" for a display without an ad, so a failed comparison prints a readable value
    // instead of dereferencing null.
    static std::string AppOf(const InteractiveIconsUiSingleDisplay* display) {
        return display->Ad() ? display->Ad()->PromotedAppId() : std::string("none");
    }
    Engine::Color32 ScreenPixel(int x, int y) { return Engine::Testing::ReadScreenPixel(x, y); }

    // Can be null where no headless surface could be made; the drawing test checks this and skips,
    // while the other tests do not need it.
    Engine::HeadlessSurface* surface = nullptr;
    Engine::Canvas* canvas = nullptr;
};

// The display with the larger number is activated first on purpose. With priorities A 2, B 1 and C
// 1, B takes the first icon, C the second because it was activated after B, and A the third.
TEST_F(IconDisplaysTest, DisplaysLoadInPriorityOrderLowestFirstAndEqualsInTheirOrder) {
    StartService();
    Deliver({{"com.loopback.one", PngIcon()}, {"com.loopback.two", PngIcon()}, {"com.loopback.three", PngIcon()}});
    InteractiveIconsUiSingleDisplay* a = MakeDisplay("A", 2);
    InteractiveIconsUiSingleDisplay* b = MakeDisplay("B", 1);
    InteractiveIconsUiSingleDisplay* c = MakeDisplay("C", 1);
    // All three are activated with no frame played in between, so they wait in the queue together
    // and priority, not activation time, can decide.
    for (auto* display : {a, b, c})
        display->gameObject()->SetActive(true);
    ASSERT_TRUE(PlayUntil([&] { return a->IsVisible() && b->IsVisible() && c->IsVisible(); }, 0.02));
    EXPECT_EQ(AppOf(b), "com.loopback.one");
    EXPECT_EQ(AppOf(c), "com.loopback.two");
    EXPECT_EQ(AppOf(a), "com.loopback.three");
    EXPECT_TRUE(InteractiveIconsUiSingleDisplay::InitQueue().Empty());
    EXPECT_EQ(b->canvasGroup->alpha(), 1.0f);
    EXPECT_TRUE(b->canvasGroup->interactable());
    ASSERT_TRUE(b->image->sprite());
    // The sprite has to wrap the very texture the ad holds, not a copy of it.
    EXPECT_EQ(b->image->sprite()->texture(), b->Ad()->Tex());
}

// A tap does three things on one display: it opens the store, unloads the clicked icon and fetches
// the next one from the queue.
TEST_F(IconDisplaysTest, ATapClicksTheIconAndBringsTheNextOne) {
    StartService();
    Deliver({{"com.loopback.one", PngIcon()}, {"com.loopback.two", GifIcon()}});
    InteractiveIconsUiSingleDisplay* display = MakeDisplay("Single", 1);
    display->gameObject()->SetActive(true);
    ASSERT_TRUE(PlayUntil([&] { return display->IsVisible(); }, 0.02));
    // Held by shared pointer because the display moves on to another ad after the tap, and the old
    // one is still examined then.
    const std::shared_ptr<InteractiveIcons::InteractiveIcon> first = display->Ad();
    EXPECT_EQ(first->PromotedAppId(), "com.loopback.one");
    // The counter lives on the heap and the handler owns a share of it, since the display and its
    // handler are still there when this function returns.
    auto hidden = std::make_shared<int>(0);
    display->Hidden.Add([hidden](InteractiveIconsUiSingleDisplay*) { ++*hidden; });
    Engine::PointerEventData tap(nullptr);
    // The tap is handed directly to the display, so neither raycasting nor the screen position
    // takes part in the test.
    display->OnPointerClick(tap);
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{"market://details?id=com.loopback.one"}));
    EXPECT_TRUE(first->IsUnloaded());
    // The clicked icon goes at once; the next may already be on when its file was read in time.
    EXPECT_EQ(*hidden, 1);
    ASSERT_TRUE(PlayUntil([&] { return display->IsVisible(); }, 0.02));
    EXPECT_EQ(AppOf(display), "com.loopback.two");
}

// The group's alpha follows the displays as a whole: 1 while at least one is visible, 0 once the
// last is hidden, and 1 again when one returns.
TEST_F(IconDisplaysTest, TheContainerShowsWithAnyDisplayAndHidesWhenNoneIsVisible) {
    StartService();
    Deliver({{"com.loopback.one", PngIcon()}, {"com.loopback.two", PngIcon()}});
    Engine::RectTransform* holder = Engine::RectTransform::Create("Container", canvas->transform());
    // While the holder is inactive its children do not run even after their own SetActive(true),
    // so the container and both displays start together when the holder is switched on.
    holder->gameObject()->SetActive(false);
    InteractiveIconsUiSingleDisplay* first = MakeDisplay("First", 1, holder->transform());
    InteractiveIconsUiSingleDisplay* second = MakeDisplay("Second", 1, holder->transform());
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    auto* group = holder->gameObject()->AddComponent<Engine::CanvasGroup>();
    auto* container = holder->gameObject()->AddComponent<IconContainer>();
    container->canvasGroup = Engine::Ref<Engine::CanvasGroup>(group);
    // Half opacity is neither of the values the container is expected to set, so a later reading
    // of 1 proves that the container wrote it.
    group->SetAlpha(0.5f);
    holder->gameObject()->SetActive(true);
    // The container was given no list here; it found the two displays among its children by
    // itself.
    EXPECT_EQ(container->Icons().size(), 2u);
    ASSERT_TRUE(PlayUntil([&] { return first->IsVisible(); }, 0.02));
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    ASSERT_TRUE(PlayUntil([&] { return second->IsVisible(); }, 0.02));
    // One display is still visible after this, so the group must stay opaque; only hiding the
    // second one brings it to 0.
    first->Hide();
    EXPECT_EQ(group->alpha(), 1.0f);
    second->Hide();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->interactable());
    // Showing again works at once, with no frame played between the call and the checks.
    first->Show();
    EXPECT_TRUE(first->IsVisible());
    EXPECT_EQ(group->alpha(), 1.0f);
}

// Reads pixels back from the screen, so it covers the path from the picture file to the drawn
// canvas. Without a surface there is nothing to read and the test skips.
TEST_F(IconDisplaysTest, TwoDisplaysDrawTheirPicturesInTheirRectangles) {
    if (!surface) GTEST_SKIP() << "no headless surface";
    StartService();
    Deliver({{"com.loopback.gif", GifIcon()}, {"com.loopback.png", PngIcon()}});
    // Left of centre the GIF (first frame: red left half, green right half), right of it the PNG (blue
    // left half, yellow right half).
    InteractiveIconsUiSingleDisplay* left = MakeDisplay("Left", 1, nullptr, {-50, 0});
    // The larger priority number makes this display load second, which is what puts the PNG here
    // and the GIF on the left.
    InteractiveIconsUiSingleDisplay* right = MakeDisplay("Right", 2, nullptr, {50, 0});
    left->gameObject()->SetActive(true);
    right->gameObject()->SetActive(true);
    // Frames of zero length let the files load while game time stands still, so the GIF cannot
    // leave its first frame before the pixels are read.
    ASSERT_TRUE(PlayUntil([&] { return left->IsVisible() && right->IsVisible(); }, 0.0));
    EXPECT_EQ(AppOf(left), "com.loopback.gif");
    // One more frame is drawn after both became visible, so the pixels read below include both
    // pictures.
    world->StepFrame(0.0);
    // Screen rows from the bottom: the displays span x 30..70 and 130..170, y 30..70.
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(38, 50), {255, 0, 0, 255}, 20));
    // The left display is centred on x 50. A sample at 38 falls in its left half and one at 62 in
    // its right half, both 12 pixels from the seam, where filtering does not blend the two
    // colours.
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(62, 50), {0, 255, 0, 255}, 20));
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(138, 50), {0, 0, 255, 255}, 20));
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(162, 50), {255, 255, 0, 255}, 20));
    // This point lies midway between the displays, 30 pixels from either, and shows that neither
    // picture spills out of its rectangle.
    EXPECT_TRUE(Engine::Testing::Near(ScreenPixel(100, 50), {0, 0, 0, 255}, 20));
}

// Adds the document-based overlay to the fixture. It shares the service and the screen set-up with
// the canvas tests but draws through a panel of its own.
class IconOverlayTest : public IconDisplaysTest {
protected:
    // The overlay reads its options when it is activated, so the object stays inactive until the
    // panel settings, the document and both flags are set.
    InteractiveIconsUiOverlay* MakeOverlay(bool showOnStart, bool overrideSize = false) {
        Engine::GameObject* object = Engine::GameObject::Create("Overlay");
        object->SetActive(false);
        auto* document = object->AddComponent<Engine::UIElements::UIDocument>();
        auto settings = std::make_shared<Engine::UIElements::PanelSettings>();
        // 254 dots per inch are exactly 10 pixels per millimetre, as an inch has 25.4 mm, which
        // keeps the expected sizes whole numbers.
        settings->referenceDpi = 254.0f;
        document->SetPanelSettings(settings);
        document->SetVisualTreeAsset("UI/Documents/InteractiveIconsOverlay");
        auto* overlay = object->AddComponent<InteractiveIconsUiOverlay>();
        overlay->showIconsOnStart = showOnStart;
        overlay->overrideIconSizeInLayout = overrideSize;
        object->SetActive(true);
        return overlay;
    }
    // Asks for the inline style as well as the resolved one. An element nobody has touched may
    // also resolve to a visible display, and it must not count as shown by the overlay.
    static bool Displayed(const VisualElement* element) {
        return element && element->resolvedStyle().display != DisplayStyle::None &&
               element->inlineStyle().Holds(DisplayStyle::Flex);
    }
};

// With fewer icons than elements the overlay fills from the front: slots 0 and 1 get pictures,
// slots 2 and 3 are hidden.
TEST_F(IconOverlayTest, FourElementsAndTwoIconsShowTwoPicturesAndHideTheRest) {
    StartService();
    Deliver({{"com.loopback.gif", GifIcon()}, {"com.loopback.png", PngIcon()}});
    InteractiveIconsUiOverlay* overlay = MakeOverlay(true);
    ASSERT_EQ(overlay->iconCount, 4);
    const std::vector<VisualElement*> icons = overlay->Icons();
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0]->name(), "icon-0");
    EXPECT_EQ(InteractiveIconsUiOverlay::Instance(), overlay);
    // The ad list has one entry per element even when icons run out, so its size reaches 4 with
    // two null entries at the end.
    ASSERT_TRUE(PlayUntil([&] { return overlay->Ads().size() == 4 && Displayed(icons[0]); }, 0.02));
    ASSERT_TRUE(overlay->Ads()[0] && overlay->Ads()[1]);
    EXPECT_FALSE(overlay->Ads()[2]);
    EXPECT_FALSE(overlay->Ads()[3]);
    for (int slot = 0; slot < 2; ++slot) {
        EXPECT_TRUE(Displayed(icons[slot])) << slot;
        // The element's background is the ad's own texture, which ties each slot to the ad at the
        // same index.
        EXPECT_EQ(icons[slot]->resolvedStyle().backgroundImage, overlay->Ads()[slot]->Tex()) << slot;
    }
    for (int slot = 2; slot < 4; ++slot)
        EXPECT_EQ(icons[slot]->inlineStyle().Holds(DisplayStyle::None), true) << slot;
    auto* root = overlay->gameObject()->GetComponent<Engine::UIElements::UIDocument>()->rootVisualElement();
    EXPECT_TRUE(root->inlineStyle().Holds(DisplayStyle::Flex));
    // Hiding works on the root element and leaves the ads loaded; unloading is a separate call
    // that empties the list.
    overlay->HideAll();
    EXPECT_TRUE(root->inlineStyle().Holds(DisplayStyle::None));
    overlay->UnloadAll();
    EXPECT_TRUE(overlay->Ads().empty());
}

TEST_F(IconOverlayTest, IconSizeInMillimetresFollowsTheReferenceDpiAndSafeAreasPassTaps) {
    InteractiveIconsUiOverlay* overlay = MakeOverlay(false, true);
    const std::vector<VisualElement*> icons = overlay->Icons();
    ASSERT_EQ(icons.size(), 4u);
    for (VisualElement* icon : icons) {
        // At 10 pixels per millimetre, 150 pixels stand for an icon 15 mm wide. The size is
        // written inline, so it overrides what the layout says.
        EXPECT_TRUE(icon->inlineStyle().Holds(Engine::UIElements::StyleProperty::Width, Engine::UIElements::Length::Px(150)));
        EXPECT_TRUE(icon->inlineStyle().Holds(Engine::UIElements::StyleProperty::Height, Engine::UIElements::Length::Px(150)));
    }
    auto* root = overlay->gameObject()->GetComponent<Engine::UIElements::UIDocument>()->rootVisualElement();
    VisualElement* safe = root->Q("safe-area");
    ASSERT_NE(dynamic_cast<SafeArea*>(safe), nullptr);
    // The safe area spans other content, so it must not be picked itself; otherwise it would
    // swallow taps meant for what lies beneath it.
    EXPECT_EQ(safe->pickingMode(), Engine::UIElements::PickingMode::Ignore);
}

TEST_F(IconOverlayTest, TheSafeAreaTakesTheCutOutAsItsMarginAtThePanelsScale) {
    // The safe rectangle is 20 pixels high and starts at the bottom, which leaves a cut-out of 100
    // - 80 = 20 inverted: 80 pixels at the top and nothing at the other three sides.
    Engine::Screen::SetSafeArea(Engine::Rect{0, 0, ScreenWidth, ScreenHeight - 80.0f});
    InteractiveIconsUiOverlay* overlay = MakeOverlay(false);
    auto* document = overlay->gameObject()->GetComponent<Engine::UIElements::UIDocument>();
    Engine::UIElements::Panel* panel = document->panel();
    ASSERT_NE(panel, nullptr);
    // The density given here is half the reference of 254, so panel units and screen pixels differ
    // and a margin left in raw pixels would be noticed.
    panel->SetScreenOverride(ScreenWidth, ScreenHeight, 127.0f);
    VisualElement* safe = document->rootVisualElement()->Q("safe-area");
    ASSERT_NE(safe, nullptr);
    // Geometry changes as the panel lays out; the margins follow.
    for (int i = 0; i < 4; ++i) {
        panel->Layout();
        world->StepFrame(0.0);
    }
    // The panel's height in its own units divided by the screen's height in pixels converts the
    // 80-pixel cut-out to the margin's units.
    const float unitsPerPixel = panel->size().y / static_cast<float>(ScreenHeight);
    EXPECT_NEAR(safe->resolvedStyle().marginTop.value, 80.0f * unitsPerPixel, 0.01f);
    EXPECT_NEAR(safe->resolvedStyle().marginLeft.value, 0.0f, 0.01f);
    EXPECT_NEAR(safe->resolvedStyle().marginRight.value, 0.0f, 0.01f);
    EXPECT_NEAR(safe->resolvedStyle().marginBottom.value, 0.0f, 0.01f);
    // Guards the test itself: at a scale of 1 the margin check would pass even if no conversion
    // took place.
    EXPECT_NE(unitsPerPixel, 1.0f);
}

} // namespace
} // namespace Vantrel::CrossPromo::InteractiveIconsUI::Testing
