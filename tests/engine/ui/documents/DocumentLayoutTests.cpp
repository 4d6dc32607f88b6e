// Document layout: rows and columns, percent sizes, negative margins, padding and absolute children at
// a reference DPI on screens of two densities; sheets, inline styles and inheritance; layout only
// after a change; an unchanged panel allocating nothing.
#include "engine/core/AllocationCounter.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/documents/Controls.h"
#include "engine/ui/documents/LayoutTemplate.h"
#include "engine/ui/documents/Panel.h"
#include "engine/ui/documents/ScrollView.h"
#include "engine/ui/documents/StyleSheet.h"

#include <gtest/gtest.h>

namespace Engine::UIElements {
namespace {

// The frame's padding of 10 leaves its flow children 380 x 280 of a 400 x 300 panel. Absolute
// children ignore that padding: offsets and percentages count from the frame's full rectangle, so
// 10% of the width is 40 and not 38. The two 5-pixel margins between "a" and "b" cancel, and the
// -6 margin pulls "d" out above the content of "col".
constexpr const char* NestedTemplate = R"({
  "root": { "name": "frame", "style": "width: 100%; height: 100%; padding: 10px",
    "children": [
      { "name": "row", "style": "flex-direction: row; height: 50px", "children": [
          { "name": "a", "style": "width: 25%; margin-right: -5px" },
          { "name": "b", "style": "flex-grow: 1; margin-left: 5px" },
          { "name": "c", "style": "width: 100px" } ] },
      { "name": "col", "style": "flex-grow: 1; padding: 4px", "children": [
          { "name": "d", "style": "height: 20px; margin-top: -6px" },
          { "name": "e", "style": "height: 30%" } ] },
      { "name": "abs", "style": "position: absolute; left: 20px; top: 30px; width: 50px; height: 40px" },
      { "name": "abs2", "style": "position: absolute; right: 10px; bottom: 10px; width: 10%; height: 20px" },
      { "name": "stretched", "style": "position: absolute; left: 5px; right: 5px; top: 0px; height: 4px" }
    ] } })";

struct ExpectedRect {
    const char* name;
    // Holds the value worldBound() must give, so it is the same for each screen density.
    Rect panel; // panel units, from the top left
};

// Worked by hand from the template. In "row", a is 25% of 380 = 95, and b grows into 380 - 95 -
// 100 = 185. "col" takes the 280 - 50 = 230 left under the row; its padding of 4 leaves 372 x 222,
// so d starts at 64 - 6 = 58, and e at 58 + 20 = 78 with 30% of 222 = 66.6. abs2 sits at 400 - 10
// - 40 = 350 across and 300 - 10 - 20 = 270 down. Changing any style in the template means redoing
// these numbers.
const ExpectedRect NestedRects[] = {
    {"frame", {0, 0, 400, 300}},      {"row", {10, 10, 380, 50}},   {"a", {10, 10, 95, 50}},
    {"b", {105, 10, 185, 50}},        {"c", {290, 10, 100, 50}},    {"col", {10, 60, 380, 230}},
    {"d", {14, 58, 372, 20}},         {"e", {14, 78, 372, 66.6f}},  {"abs", {20, 30, 50, 40}},
    {"abs2", {350, 270, 40, 20}},     {"stretched", {5, 0, 390, 4}},
};

struct ScreenCase {
    int width, height;
    float dpi;
    // The screen's DPI over the reference DPI of 160 that the test sets. Each case's pixel size
    // divided by this must be 400 x 300, because the expected rectangles are shared: 800 / 2 =
    // 400.
    float scale; // screen pixels per panel unit
};

class NestedLayout : public ::testing::TestWithParam<ScreenCase> {};

// Runs once for each screen case. It compares every named element in panel units, then maps the
// same corner to pixels, so a mistake in layout shows apart from a mistake in scaling.
TEST_P(NestedLayout, LaysOutToTheExpectedRectangles) {
    const ScreenCase screen = GetParam();
    auto settings = std::make_shared<PanelSettings>();
    settings->referenceDpi = 160.0f;
    Panel panel(settings);
    panel.SetScreenOverride(screen.width, screen.height, screen.dpi);
    LayoutTemplate::Parse(NestedTemplate)->CloneTree(panel.visualTree());
    panel.Update();

    EXPECT_FLOAT_EQ(panel.scale(), screen.scale);
    for (const ExpectedRect& expected : NestedRects) {
        SCOPED_TRACE(expected.name);
        VisualElement* e = panel.visualTree().Q(expected.name);
        // Stops the test here, because the next line dereferences the element.
        ASSERT_NE(e, nullptr);
        const Rect& r = e->worldBound();
        EXPECT_NEAR(r.x, expected.panel.x, 0.01f);
        EXPECT_NEAR(r.y, expected.panel.y, 0.01f);
        EXPECT_NEAR(r.width, expected.panel.width, 0.01f);
        EXPECT_NEAR(r.height, expected.panel.height, 0.01f);
        // On screen (pixels from the bottom left) the rectangle is scaled by the DPI ratio.
        const Vector2 bottomLeft = panel.PanelToScreen({r.xMin(), r.yMax()});
        // Panel y grows downwards and screen y upwards, so the lower edge yMax() gives the bottom
        // left corner. For "a" on the 800 x 600 screen, yMax is 60 and the screen y is 600 - 60 *
        // 2 = 480.
        EXPECT_NEAR(bottomLeft.x, expected.panel.x * screen.scale, 0.05f);
        EXPECT_NEAR(bottomLeft.y, screen.height - expected.panel.yMax() * screen.scale, 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, NestedLayout,
                         ::testing::Values(ScreenCase{400, 300, 160.0f, 1.0f}, ScreenCase{800, 600, 320.0f, 2.0f}));

// The box is laid out as 100 x 40 at the origin, so its centre is (50, 20). Halving about that
// point gives 50 x 20 starting at (25, 10). The child has no scale of its own but is drawn inside
// the box, so its height of 10 becomes 5 in world bounds.
TEST(DocumentLayout, ScaleShrinksAnElementAboutItsCentreAndScreenPointsMapBack) {
    Panel panel;
    panel.SetScreenOverride(200, 100, 96.0f);
    auto box = std::make_shared<VisualElement>("box");
    box->style().SetLength(StyleProperty::Width, Length::Px(100)).SetLength(StyleProperty::Height, Length::Px(40));
    box->style().SetFloat(StyleProperty::Scale, 0.5f);
    auto child = std::make_shared<VisualElement>("child");
    child->style().SetLength(StyleProperty::Height, Length::Px(10));
    box->Add(child);
    panel.visualTree().Add(box);
    panel.Update();
    EXPECT_FLOAT_EQ(box->worldBound().x, 25.0f);
    EXPECT_FLOAT_EQ(box->worldBound().y, 10.0f);
    EXPECT_FLOAT_EQ(box->worldBound().width, 50.0f);
    EXPECT_FLOAT_EQ(child->worldBound().height, 5.0f);
    // Twelve pixels below the top of a 100-pixel screen is y = 88 from the bottom, and must come
    // back as panel y 12.
    const Vector2 p = panel.ScreenToPanel({30.0f, 100.0f - 12.0f});
    EXPECT_FLOAT_EQ(p.x, 30.0f);
    EXPECT_FLOAT_EQ(p.y, 12.0f);
    // The scaled child covers y 10 to 15, and x 30 lies within the scaled box, so the point is
    // over both. Picking must use the scaled bounds and return the inner element.
    EXPECT_EQ(panel.Pick(p), child.get());
}

// Four elements share the class "box" and each adds one thing: nothing, a second class, a name, or
// an inline style. Differences in their resolved styles therefore come from that one addition.
TEST(DocumentStyles, SheetClassesApplyInlineStylesOverrideAndTextStylesInherit) {
    Testing::LogCapture logs;
    auto sheet = StyleSheet::Parse(R"(
        /* two rules for one class: the later wins */
        .box { width: 30px; background-color: #ff0000; font-size: 20; color: rgb(0, 0, 1); }
        .box { height: 12px; }
        .box.wide, #special { width: 90px; }
        .bad { width: wide; height: 5px; })");
    Panel panel;
    panel.visualTree().AddStyleSheet(sheet);
    auto plain = std::make_shared<VisualElement>();
    plain->AddToClassList("box");
    auto wide = std::make_shared<VisualElement>();
    wide->AddToClassList("box");
    wide->AddToClassList("wide");
    auto named = std::make_shared<VisualElement>("special");
    named->AddToClassList("box");
    auto inlined = std::make_shared<VisualElement>();
    inlined->AddToClassList("box");
    // Sets the background colour and nothing else inline, so the font size and text colour that
    // the label inherits still come from the sheet's ".box" rule.
    inlined->style().SetColor(StyleProperty::BackgroundColor, Color{0, 9, 0.2f, 1});
    auto text = std::make_shared<Label>("inherits");
    inlined->Add(text);
    for (auto& e : {plain, wide, named, inlined}) panel.visualTree().Add(e);
    panel.Update();

    EXPECT_FLOAT_EQ(plain->layout().width, 30.0f);
    EXPECT_FLOAT_EQ(plain->layout().height, 12.0f);
    EXPECT_FLOAT_EQ(wide->layout().width, 90.0f);
    EXPECT_FLOAT_EQ(named->layout().width, 90.0f);
    EXPECT_EQ(plain->resolvedStyle().backgroundColor.r, 1.0f);
    EXPECT_EQ(inlined->resolvedStyle().backgroundColor.g, 9.0f) << "kept above 1; clamped only when drawn";
    // The label has no class of its own, so 20 can reach it only through its parent.
    EXPECT_EQ(text->resolvedStyle().fontSize, 20.0f);
    // rgb() channels are read on a 0 to 1 scale, so the 1 in the sheet is full blue and not 1/255.
    EXPECT_EQ(text->resolvedStyle().color.b, 1.0f);
    EXPECT_TRUE(text->resolvedStyle().backgroundColor.a == 0.0f) << "backgrounds are not inherited";

    // Changing a class restyles.
    plain->AddToClassList("wide");
    // The new class is seen at the next update, where ".box.wide" now matches and 90 replaces 30.
    panel.Update();
    EXPECT_FLOAT_EQ(plain->layout().width, 90.0f);
}

// One bad value must not cost the rest of its rule or the rules after it. The readable height
// stands between the two bad declarations, and a second rule follows them.
TEST(DocumentStyles, UnreadableDeclarationsAreSkippedWithAWarning) {
    Testing::LogCapture logs;
    auto sheet = StyleSheet::Parse(".a { width: wide; height: 5px; color: nope } .b { flex-grow: 2 }", "test sheet");
    ASSERT_EQ(sheet->rules().size(), 2u);
    EXPECT_TRUE(sheet->rules()[0].values.Has(StyleProperty::Height));
    EXPECT_FALSE(sheet->rules()[0].values.Has(StyleProperty::Width));
    // One warning for each unreadable value: "wide" as a length and "nope" as a colour.
    EXPECT_EQ(logs.Warnings().size(), 2u);
}

// The parsers return an optional that is empty for text they can't read. A bare number counts as
// pixels and spaces around it are ignored, but a number with an unknown unit, or a unit with no
// number, is refused.
TEST(DocumentStyles, LengthsAndColoursRead) {
    EXPECT_EQ(ParseLength("12px"), Length::Px(12));
    EXPECT_EQ(ParseLength(" 12 "), Length::Px(12));
    EXPECT_EQ(ParseLength("-4px"), Length::Px(-4));
    EXPECT_EQ(ParseLength("50%"), Length::Percent(50));
    EXPECT_EQ(ParseLength("auto"), Length::Auto());
    EXPECT_FALSE(ParseLength("12em"));
    EXPECT_FALSE(ParseLength("px"));
    const Color hex = *ParseColor("#ff8000");
    // The middle pair of digits, 80, is 128 in decimal, which is divided by 255.
    EXPECT_FLOAT_EQ(hex.g, 128.0f / 255.0f);
    EXPECT_FALSE(ParseColor("#0f08")) << "4 digits is no colour form";
    // Channels above 1 are kept as written and not cut to 1, as bright colours in the sheets rely
    // on it.
    EXPECT_FLOAT_EQ(ParseColor("rgba(0, 9, 0.2, 1)")->g, 9.0f);
    EXPECT_FALSE(ParseColor("rgba(1, 2, 3)"));
    EXPECT_FALSE(ParseColor("#12345"));
}

// Parse() reports failure when the named texture can't be found, not only when the syntax is
// wrong. "none" is a valid value and must not be taken for a missing image.
TEST(DocumentStyles, ABackgroundImageNamesAPackagedTexture) {
    StyleValues values;
    EXPECT_TRUE(values.Parse("background-image", "resource(\"tracks/textures/kerb\")"));
    ResolvedStyle resolved;
    values.ApplyTo(resolved);
    ASSERT_TRUE(resolved.backgroundImage);
    // Starts after the good case, just before the two declarations that are meant to fail.
    Testing::LogCapture logs;
    StyleValues missing;
    EXPECT_FALSE(missing.Parse("background-image", "resource(\"no/such/texture\")"));
    EXPECT_FALSE(missing.Parse("background-image", "url(x)"));
    EXPECT_TRUE(missing.Parse("background-image", "none"));
}

// Warms the panel up with one full update and draw list, then repeats both with nothing changed.
// The pass and build counters show that no work was redone, and the allocation count shows that
// even the check for changes takes nothing from the heap.
TEST(DocumentLayout, LaysOutOnlyAfterAChangeAndAnUnchangedUpdateAllocatesNothing) {
    Panel panel;
    panel.SetScreenOverride(400, 300, 96.0f);
    LayoutTemplate::Parse(NestedTemplate)->CloneTree(panel.visualTree());
    auto label = std::make_shared<Label>("text");
    panel.visualTree().Add(label);
    panel.Update();
    // Must come before the counters are read, or the first build would count as one made by an
    // unchanged panel.
    panel.BuildDrawList();
    const long long passes = panel.layoutPasses(), builds = panel.drawListBuilds();

    {
        // The inner block ends the counter's life before the label is changed, as that part may
        // allocate.
        Testing::AllocationCounter counter;
        for (int i = 0; i < 5; ++i) {
            panel.Update();
            panel.BuildDrawList();
        }
        EXPECT_EQ(counter.Allocations(), 0u);
    }
    EXPECT_EQ(panel.layoutPasses(), passes);
    EXPECT_EQ(panel.drawListBuilds(), builds);

    // A label's size depends on its text, so new text must cause exactly one more layout pass.
    label->SetText("longer text");
    panel.Update();
    EXPECT_EQ(panel.layoutPasses(), passes + 1);
}

// The second element sits under the first in a column, so it moves from y 20 to y 0 when the first
// is hidden, without any change to its own style.
TEST(DocumentLayout, GeometryChangesAreReportedAndDisplayNoneTakesNoSpace) {
    Panel panel;
    panel.SetScreenOverride(200, 100, 96.0f);
    auto first = std::make_shared<VisualElement>();
    first->style().SetLength(StyleProperty::Height, Length::Px(20));
    auto second = std::make_shared<VisualElement>();
    second->style().SetLength(StyleProperty::Height, Length::Px(10));
    std::vector<GeometryChangedEvent> changes;
    // The handler keeps a reference to the local vector, so the vector has to live as long as
    // updates are run.
    second->geometryChanged.Add([&](const GeometryChangedEvent& e) { changes.push_back(e); });
    panel.visualTree().Add(first);
    panel.visualTree().Add(second);
    panel.Update();
    // The first layout itself counts as a change and is reported once. This assert also guards the
    // index below it.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0].newRect.y, 20.0f);

    first->SetDisplay(DisplayStyle::None);
    panel.Update();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FLOAT_EQ(changes[1].oldRect.y, 20.0f);
    EXPECT_FLOAT_EQ(changes[1].newRect.y, 0.0f);
}

// Two elements of different types share the name "go", so a query by name finds both and only the
// type tells them apart.
TEST(DocumentTree, QueriesFindByNameAndClassUnderARoot) {
    auto t = LayoutTemplate::Parse(R"({"root": {"name": "top", "children": [
        {"type": "Button", "name": "go", "class": "action big", "text": "Go"},
        {"name": "group", "children": [{"type": "Label", "name": "go", "class": "big", "text": "again"}]}]}})");
    std::shared_ptr<VisualElement> root = t->Instantiate();
    EXPECT_EQ(root->Query("go").size(), 2u);
    // An empty name matches any name. "action big" must be split at the space for the button to be
    // found here.
    EXPECT_EQ(root->Query({}, "big").size(), 2u);
    EXPECT_NE(root->Q<Button>("go"), nullptr);
    // The button with this name comes first in the tree, so the search has to go past it to reach
    // the label.
    EXPECT_EQ(root->Q<Label>("go")->text(), "again");
    // The only "action" element is a sibling of "group", and a query looks no further than the
    // subtree it starts from.
    EXPECT_EQ(root->Q("group")->Q({}, "action"), nullptr);
}

TEST(DocumentTemplates, PackagedTemplatesSheetsAndPanelSettingsLoad) {
    auto settings = PanelSettings::Load("UI/TesterGUI/TesterGUI_PanelSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->name, "TesterGUI_PanelSettings");
    EXPECT_FLOAT_EQ(settings->referenceDpi, 160.0f);
    // 320 / 160 = 2, the same ratio that the nested layout test expects of a panel.
    EXPECT_FLOAT_EQ(settings->ScaleFor(320.0f), 2.0f);
    EXPECT_FLOAT_EQ(settings->ScaleFor(0.0f), 1.0f) << "no screen DPI: the fallback";
    auto copy = settings->CloneAs("MyOverlay");
    EXPECT_EQ(copy->name, "MyOverlay");
    // Renaming the copy must leave the loaded settings as they were.
    EXPECT_EQ(settings->name, "TesterGUI_PanelSettings");
    EXPECT_EQ(copy->sortingOrder, settings->sortingOrder);

    ASSERT_TRUE(StyleSheet::Load("UI/TesterGUI/TesterGUI_Style"));
    auto sample = LayoutTemplate::Load("UI/Documents/Sample");
    ASSERT_TRUE(sample);
    std::shared_ptr<VisualElement> tree = sample->Instantiate();
    EXPECT_NE(tree->Q("green"), nullptr);
    EXPECT_EQ(tree->styleSheets().size(), 1u);
    // The loads below are meant to fail: one path doesn't exist, and the other text is valid JSON
    // but an array instead of an object. Both give a null template.
    Testing::LogCapture logs;
    EXPECT_FALSE(LayoutTemplate::Load("UI/Documents/NoSuchTemplate"));
    EXPECT_FALSE(LayoutTemplate::Parse("[1, 2]"));
}

// Counts how many labels are made and records which indices are bound, to show that 100 items need
// only as many lines as fit into 100 units of height, and that scrolling binds those lines again.
TEST(DocumentListView, OnlyTheLinesThatFitExistAndScrollingToAnIndexBindsFromIt) {
    Panel panel;
    panel.SetScreenOverride(200, 300, 96.0f);
    auto list = std::make_shared<ListView>();
    list->style().SetLength(StyleProperty::Height, Length::Px(100));
    std::vector<int> bound;
    int made = 0;
    list->makeItem = [&] {
        ++made;
        return std::make_shared<Label>();
    };
    // Every tenth item is two lines high.
    list->bindItem = [&](VisualElement& item, int index) {
        bound.push_back(index);
        // The cast relies on makeItem returning nothing but labels. Item 0 is a two-line one, so
        // the first window already holds lines of unequal height.
        static_cast<Label&>(item).SetText(index % 10 == 0 ? "two\nlines" : "item " + std::to_string(index));
    };
    list->itemsSource = [] { return 100; };
    panel.visualTree().Add(list);
    panel.Update();

    // The exact count depends on the font's line height, so only a range is checked.
    const int visible = list->visibleLineCount();
    EXPECT_GT(visible, 2);
    EXPECT_LT(visible, 12);
    EXPECT_EQ(made, visible);
    EXPECT_EQ(static_cast<Label*>(list->Line(0))->text(), "two\nlines");

    bound.clear();
    list->ScrollToItem(51);
    // Checked without an Update() in between: ScrollToItem() must bind the lines before it
    // returns.
    EXPECT_EQ(list->firstVisibleIndex(), 51);
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound.front(), 51);
    EXPECT_EQ(static_cast<Label*>(list->Line(0))->text(), "item 51");

    // Item 99 can't be the top line without leaving empty space under it, so the list stops with
    // it at the bottom.
    list->ScrollToItem(99);
    const int lines = list->visibleLineCount();
    EXPECT_EQ(static_cast<Label*>(list->Line(lines - 1))->text(), "item 99") << "the last item on the last line";
    // The slack of 2 is there because the number of lines that fit varies with how many two-line
    // items are in view.
    EXPECT_LE(made, visible + 2) << "lines are reused";
    panel.Update();
    // The list starts at y 0 and is 100 high, so the last line must end inside it, with half a
    // unit allowed for rounding.
    EXPECT_LE(list->Line(lines - 1)->worldBound().yMax(), 100.5f);
}

} // namespace
} // namespace Engine::UIElements
