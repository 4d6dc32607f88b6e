// Documents drawn headless and read back: the sample document's backgrounds, borders and label text
// where its layout put them, colour channels above 1 at full intensity, opacity, clipping, and panels
// stacked by their sorting order.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/documents/Controls.h"
#include "engine/ui/documents/LayoutTemplate.h"
#include "engine/ui/documents/UIDocument.h"

#include <cmath>

namespace Engine::Testing {
namespace {

using namespace Engine::UIElements;

struct Box {
    // The upper ends are excluded, so a width is x1 - x0 and boxes that touch share no pixel.
    int x0, y0, x1, y1; // screen pixels from the bottom left, [x0, x1) x [y0, y1)
};

class DocumentPixels : public UIRenderTest {
protected:
    // Runs before the test's SetUp(). The pixel positions in the tests below are worked out for
    // this size.
    DocumentPixels() {
        screenWidth = 240;
        screenHeight = 160;
    }
    // Gives each document its own settings, so that sorting orders don't affect one another. With
    // a constant pixel size the tests can treat a panel unit as one pixel whatever the DPI. With
    // an empty path no template is set, and the callers run Render() once before they add elements
    // to the root.
    UIDocument* MakeDocument(const std::string& templatePath, float order = 0.0f) {
        auto settings = std::make_shared<PanelSettings>();
        settings->sortingOrder = order;
        settings->scaleMode = PanelScaleMode::ConstantPixelSize;
        GameObject* go = GameObject::Create("Document");
        UIDocument* d = go->AddComponent<UIDocument>();
        d->SetPanelSettings(settings);
        if (!templatePath.empty()) {
            d->SetVisualTreeAsset(templatePath);
            // The tree is made when the document is enabled.
            d->SetEnabled(false);
            d->SetEnabled(true);
        }
        return d;
    }
    // Empties `screen` after the step, so that a test which renders twice keeps no pixels there
    // from its first frame.
    void Render() {
        Step();
        screen.clear();
    }
    // The element's area on screen, shrunk by `inset` pixels on every side.
    Box BoxOf(UIDocument* d, const VisualElement& e, int inset = 0) {
        // Two opposite corners are mapped, bottom left from yMax and top right from yMin, because
        // the y axis flips between panel and screen. The red element at (10, 50), 80 x 40, becomes
        // x 10 to 90 and y 70 to 110 on the 160-pixel screen; an inset of 4 makes that 14 to 86
        // and 74 to 106.
        const Rect& r = e.worldBound();
        const Vector2 a = d->panel()->PanelToScreen({r.xMin(), r.yMax()});
        const Vector2 b = d->panel()->PanelToScreen({r.xMax(), r.yMin()});
        return {static_cast<int>(std::lround(a.x)) + inset, static_cast<int>(std::lround(a.y)) + inset,
                static_cast<int>(std::lround(b.x)) - inset, static_cast<int>(std::lround(b.y)) - inset};
    }
    // Comparing a count with this area demands that every pixel of the box matches. It expects a
    // box that the inset hasn't turned inside out.
    int Area(const Box& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }
    int Count(const Box& b, const Color32& c, int tolerance = 12) { return CountPixels(b.x0, b.y0, b.x1, b.y1, c, tolerance); }
};

// Checks the layout numbers first and then the pixels at the places that layout reports, so a
// failure tells a wrong position from a wrong drawing.
TEST_F(DocumentPixels, TheSampleDocumentDrawsItsBackgroundsBordersAndTextWhereItsLayoutPutThem) {
    UIDocument* d = MakeDocument("UI/Documents/Sample");
    Render();
    VisualElement* root = d->rootVisualElement();
    VisualElement* red = root->Q("red");
    VisualElement* green = root->Q("green");
    VisualElement* bar = root->Q("bar");
    auto* title = root->Q<Label>("title");
    ASSERT_TRUE(red && green && bar && title);
    // Sheet: 80 x 40 panels 10 below the 30 high bar, inside a padding of 10.
    EXPECT_FLOAT_EQ(red->worldBound().x, 10.0f);
    EXPECT_FLOAT_EQ(red->worldBound().y, 50.0f);
    // The red panel ends at 50 + 40 = 90, and a gap of 10 follows.
    EXPECT_FLOAT_EQ(green->worldBound().y, 100.0f);

    const Color32 Red{255, 0, 0, 255}, Yellow{255, 255, 0, 255}, Blue{0, 0, 255, 255}, Dark{32, 32, 32, 255};
    // Green is cut from 9 to 1, which is 255, while blue stays in proportion: 0.2 * 255 = 51.
    const Color32 FullGreen{0, 255, 51, 255};
    // An inset of 4 clears the 3-pixel border and one more pixel, so only background is counted.
    const Box redInside = BoxOf(d, *red, 4), greenInside = BoxOf(d, *green, 4);
    EXPECT_EQ(Count(redInside, Red), Area(redInside));
    EXPECT_EQ(Count(greenInside, FullGreen), Area(greenInside)) << "a green channel of 9 draws at full intensity";
    // The 3-pixel yellow border all round.
    const Box redBox = BoxOf(d, *red);
    // The left strip, 3 wide over the full height: 3 * 40 = 120 pixels. The next check takes the
    // top strip, which lies just under y1 because screen y counts upwards.
    EXPECT_EQ(Count({redBox.x0, redBox.y0, redBox.x0 + 3, redBox.y1}, Yellow), 3 * (redBox.y1 - redBox.y0));
    EXPECT_EQ(Count({redBox.x0, redBox.y1 - 3, redBox.x1, redBox.y1}, Yellow), 3 * (redBox.x1 - redBox.x0));
    // Outside the panels: the root's dark background.
    EXPECT_EQ(Count({120, 20, 130, 30}, Dark), 100);

    // The title's text: light pixels inside the label on the blue bar, none on the bar beside it.
    const Box titleBox = BoxOf(d, *title);
    // The shapes of the letters depend on the font, so this asks only for a few pixels clearly
    // unlike the blue, with a wide tolerance to leave out faint edges.
    EXPECT_GT(CountNot(titleBox.x0, titleBox.y0, titleBox.x1, titleBox.y1, Blue, 60), 15);
    const Box barBox = BoxOf(d, *bar, 2);
    // Starts 4 pixels to the right of the label, where each pixel up to the bar's inset end must
    // still be blue. The bar has to reach further right than the title for this to count anything.
    EXPECT_EQ(Count({titleBox.x1 + 4, barBox.y0, barBox.x1, barBox.y1}, Blue), (barBox.x1 - titleBox.x1 - 4) * (barBox.y1 - barBox.y0));
}

// Places three 40 x 40 squares in one row, each testing one style, and counts pixels 2 inside or
// outside their edges so that edge blending doesn't matter.
TEST_F(DocumentPixels, OpacityHiddenOverflowAndDisplayNoneShowInTheFrame) {
    UIDocument* d = MakeDocument("");
    // This document has no template, so a first frame is run before elements are added to its
    // root.
    Render();
    auto clipper = std::make_shared<VisualElement>();
    clipper->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(10))
        .SetLength(StyleProperty::Top, Length::Px(10))
        .SetLength(StyleProperty::Width, Length::Px(40))
        .SetLength(StyleProperty::Height, Length::Px(40))
        .SetOverflow(Overflow::Hidden);
    // Uncut, this child would reach x = 210, across the places of the other two squares, so
    // clipping also decides the checks there.
    auto wide = std::make_shared<VisualElement>();
    wide->style()
        .SetLength(StyleProperty::Width, Length::Px(200))
        .SetLength(StyleProperty::Height, Length::Px(40))
        .SetColor(StyleProperty::BackgroundColor, Color{1, 1, 1, 1});
    clipper->Add(wide);
    auto faded = std::make_shared<VisualElement>();
    faded->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(100))
        .SetLength(StyleProperty::Top, Length::Px(10))
        .SetLength(StyleProperty::Width, Length::Px(40))
        .SetLength(StyleProperty::Height, Length::Px(40))
        .SetColor(StyleProperty::BackgroundColor, Color{1, 1, 1, 1})
        .SetFloat(StyleProperty::Opacity, 0.5f);
    // Like the other squares in size and colour, so only the display style can keep it off the
    // screen.
    auto gone = std::make_shared<VisualElement>();
    gone->style()
        .SetPosition(Position::Absolute)
        .SetLength(StyleProperty::Left, Length::Px(160))
        .SetLength(StyleProperty::Top, Length::Px(10))
        .SetLength(StyleProperty::Width, Length::Px(40))
        .SetLength(StyleProperty::Height, Length::Px(40))
        .SetColor(StyleProperty::BackgroundColor, Color{1, 1, 1, 1})
        .SetDisplay(DisplayStyle::None);
    d->rootVisualElement()->Add(clipper);
    d->rootVisualElement()->Add(faded);
    d->rootVisualElement()->Add(gone);
    Render();

    // White at half opacity over black is 127.5, taken as 128.
    const Color32 White{255, 255, 255, 255}, Black{0, 0, 0, 255}, Grey{128, 128, 128, 255};
    // Screen y is from the bottom: panel rows 10..50 are screen rows 110..150.
    EXPECT_EQ(CountPixels(12, 112, 48, 148, White, 12), 36 * 36);
    // The gap between the clipper's right edge at 50 and the faded square at 100, less 2 pixels at
    // each end: 46 wide.
    EXPECT_EQ(CountPixels(52, 112, 98, 148, Black, 12), 46 * 36) << "the wide child is cut at its parent";
    EXPECT_EQ(CountPixels(102, 112, 138, 148, Grey, 12), 36 * 36);
    EXPECT_EQ(CountPixels(162, 112, 198, 148, Black, 12), 36 * 36);
}

TEST_F(DocumentPixels, PanelsDrawInTheOrderOfTheirSettingsSortingOrder) {
    // Builds a new element on every call, as each panel needs a square of its own at the same
    // place.
    auto square = [](const Color& c) {
        auto e = std::make_shared<VisualElement>();
        e->style()
            .SetPosition(Position::Absolute)
            .SetLength(StyleProperty::Left, Length::Px(20))
            .SetLength(StyleProperty::Top, Length::Px(20))
            .SetLength(StyleProperty::Width, Length::Px(40))
            .SetLength(StyleProperty::Height, Length::Px(40))
            .SetColor(StyleProperty::BackgroundColor, c);
        return e;
    };
    // The panel with the higher order is made first, so drawing in order of creation would put red
    // on top and fail the test.
    UIDocument* upper = MakeDocument("", 5.0f);
    UIDocument* lower = MakeDocument("", 1.0f);
    Render();
    upper->rootVisualElement()->Add(square(Color{0, 0, 1, 1}));
    lower->rootVisualElement()->Add(square(Color{1, 0, 0, 1}));
    Render();
    // The squares cover x 20 to 60 and screen y 100 to 140. The 30 x 30 middle must be all blue,
    // from the panel of order 5.
    EXPECT_EQ(CountPixels(25, 105, 55, 135, Color32{0, 0, 255, 255}, 12), 900);
}

} // namespace
} // namespace Engine::Testing
