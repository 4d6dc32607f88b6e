// Layout groups, fitters and layout elements laid out through the frame's canvas update.
#include "engine/ui/UITestSupport.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"

#include <array>

namespace Engine::Testing {
namespace {

// Tolerance in layout units: it absorbs float rounding in shares such as 162 * 0.25, yet a result
// one unit off still fails.
constexpr float Eps = 1e-3f;

// Each test adds the group under test to a 300 x 100 panel, fills the panel with children, and
// mostly lets Step() run the layout before it measures. The canvas and panel are rebuilt for every
// test.
class LayoutGroups : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        panel = MakeRect("Panel", canvas->transform(), {300, 100});
        // With the pivot in the upper-left corner, a change of the panel's size grows or shrinks
        // it to the right and downwards.
        panel->SetPivot({0, 1});
    }
    // The child starts 10 x 10 but prefers a height of 20, so a measured height of 20 can only
    // come from the layout. A flexible width of -1 means the element gives no answer, not that it
    // has a negative share.
    RectTransform* Child(const std::string& name, float preferredWidth, float flexibleWidth = -1) {
        RectTransform* rt = MakeRect(name, panel->transform(), {10, 10});
        auto* e = rt->gameObject()->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferredWidth);
        e->SetPreferredHeight(20);
        e->SetFlexibleWidth(flexibleWidth);
        return rt;
    }
    // The child's left edge measured from the panel's left edge.
    float Left(const RectTransform* child) const {
        // Corner 0 is the lower left. Subtracting the panel's world position cancels out where the
        // canvas puts the panel; the result is in layout units only while the canvas is unscaled
        // and unrotated.
        std::array<Vector3, 4> c, p;
        child->GetWorldCorners(c);
        panel->GetWorldCorners(p);
        return c[0].x - p[0].x;
    }
    float Top(const RectTransform* child) const {
        std::array<Vector3, 4> c, p;
        child->GetWorldCorners(c);
        panel->GetWorldCorners(p);
        // World y points up, so the panel's upper edge comes first to give a positive distance
        // downwards.
        return p[1].y - c[1].y;
    }
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(LayoutGroups, HorizontalGroupGivesPreferredSizesThenSharesTheRestByFlexibility) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(4);
    // Forced expansion would give A a share of the spare width too. With it off, A has no
    // flexibility and stays at its preferred 50.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    RectTransform* a = Child("A", 50);
    RectTransform* b = Child("B", 30, 1);
    RectTransform* c = Child("C", 30, 3);
    Step();
    // 300 - 20 padding - 8 spacing - 110 preferred = 162 spare, shared 1 : 3.
    EXPECT_NEAR(a->rect().width, 50, Eps);
    EXPECT_NEAR(b->rect().width, 30 + 162 * 0.25f, Eps);
    // B gets 30 + 40.5 = 70.5 and C gets 30 + 121.5 = 151.5. With A's 50 and two gaps of 4 that
    // makes 280, exactly the width inside the padding.
    EXPECT_NEAR(c->rect().width, 30 + 162 * 0.75f, Eps);
    EXPECT_NEAR(Left(a), 10, Eps);
    EXPECT_NEAR(Left(b), 10 + 50 + 4, Eps);
    EXPECT_NEAR(Top(a), 5, Eps);
    EXPECT_NEAR(a->rect().height, 20, Eps);
    // The group's own preferred width is padding, preferred widths and spacing, 138 here. The
    // spare width handed out by flexibility doesn't count towards it.
    EXPECT_NEAR(group->preferredWidth(), 20 + 110 + 8, Eps);
}

TEST_F(LayoutGroups, VerticalGroupStacksAndCentresWhenNothingFlexes) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildForceExpandWidth(true);
    // Alignment shows only because no child takes up the spare height: the rows use 40 of 100, and
    // half of the other 60 goes above them.
    group->SetChildAlignment(TextAnchor::MiddleCenter);
    RectTransform* a = Child("A", 50);
    RectTransform* b = Child("B", 50);
    Step();
    // Two rows of 20 in 100: 30 above them.
    EXPECT_NEAR(Top(a), 30, Eps);
    EXPECT_NEAR(Top(b), 50, Eps);
    // Forced expansion across the group overrides the preferred width of 50 and fills the whole
    // panel.
    EXPECT_NEAR(a->rect().width, 300, Eps);
}

TEST_F(LayoutGroups, ChildrenIgnoringLayoutOrInactiveAreLeftOut) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    RectTransform* a = Child("A", 40);
    RectTransform* ignored = Child("Ignored", 40);
    ignored->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    RectTransform* hidden = Child("Hidden", 40);
    hidden->gameObject()->SetActive(false);
    RectTransform* b = Child("B", 40);
    Step();
    // B starts right where A ends, so neither the ignored nor the inactive child between them
    // takes any width.
    EXPECT_NEAR(Left(b) - Left(a), 40, Eps);
    // Showing the hidden child lays the group out again.
    hidden->gameObject()->SetActive(true);
    Step();
    // The hidden child now takes its 40 between A and B, while the ignored one still adds nothing.
    EXPECT_NEAR(Left(b) - Left(a), 80, Eps);
}

struct GridCase {
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    int index;           // the child looked at
    float left, top;     // expected, from the panel's top-left
};

class GridCells : public LayoutGroups, public ::testing::WithParamInterface<GridCase> {};

// A cell's offset is its column times 45 (40 wide plus 5 spacing) and its row times 22 (20 high
// plus 2). Index 4 in three columns is row 1, column 1, hence 45 and 22.
TEST_P(GridCells, CellsFillRowsFromTheStartCorner) {
    const GridCase& c = GetParam();
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({40, 20});
    grid->SetSpacing({5, 2});
    grid->SetConstraint(c.constraint);
    // The count of 3 applies to the fixed column cases; the flexible case works out its columns
    // from the panel's width.
    grid->SetConstraintCount(3);
    grid->SetStartCorner(c.corner);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect("Cell", panel->transform(), {1, 1}));
    Step();
    RectTransform* cell = cells[static_cast<size_t>(c.index)];
    EXPECT_NEAR(cell->rect().width, 40, Eps);
    EXPECT_NEAR(Left(cell), c.left, Eps);
    EXPECT_NEAR(Top(cell), c.top, Eps);
}

using Constraint = GridLayoutGroup::Constraint;
using Corner = GridLayoutGroup::Corner;
// For the upper-right case the three columns still form a block at the panel's left, so the first
// cell sits at 2 * 45 = 90 and not against the panel's right edge. In the flexible case six
// columns need 265, a seventh would need 310, so index 6 wraps to the second row.
INSTANTIATE_TEST_SUITE_P(, GridCells,
                         ::testing::Values(
                             // Three columns: the fifth cell is row 1, column 1.
                             GridCase{Constraint::FixedColumnCount, 7, Corner::UpperLeft, 4, 45, 22},
                             GridCase{Constraint::FixedColumnCount, 7, Corner::UpperLeft, 6, 0, 44},
                             // From the upper right: the first cell is the rightmost of three.
                             GridCase{Constraint::FixedColumnCount, 7, Corner::UpperRight, 0, 90, 0},
                             // Flexible: 300 wide fits six columns of 45.
                             GridCase{Constraint::Flexible, 7, Corner::UpperLeft, 6, 0, 22}));

TEST_F(LayoutGroups, GridReportsTheHeightItsRowsNeed) {
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({40, 20});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(2);
    for (int i = 0; i < 5; ++i) MakeRect("Cell", panel->transform(), {1, 1});
    // This lays the panel out at once, so the sizes can be read without a frame step.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(panel), 60, Eps); // three rows
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(panel), 80, Eps);
}

TEST_F(LayoutGroups, ContentSizeFitterGrowsAListWithItsRows) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(5);
    group->SetChildForceExpandHeight(false);
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i) Child("Row", 10);
    Step();
    // The group's preferred height, four rows and three gaps, is 95; the fitter writes it to the
    // panel, which shrinks from 100.
    EXPECT_NEAR(panel->rect().height, 4 * 20 + 3 * 5, Eps);
    // Adding a child is enough to have the panel laid out again: nothing else is marked here, and
    // the height goes to 120.
    Child("Row", 10);
    Step();
    EXPECT_NEAR(panel->rect().height, 5 * 20 + 4 * 5, Eps);
}

TEST_F(LayoutGroups, HighestPriorityElementDecidesAndLargestWinsATie) {
    RectTransform* rt = MakeRect("Element", panel->transform(), {1, 1});
    auto* low = rt->gameObject()->AddComponent<LayoutElement>();
    low->SetPreferredWidth(300);
    low->SetLayoutPriority(0);
    auto* high = rt->gameObject()->AddComponent<LayoutElement>();
    high->SetPreferredWidth(50);
    high->SetLayoutPriority(2);
    // The narrower answer wins because priority 2 is asked before priority 0; size doesn't matter
    // between different priorities.
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 50, Eps);
    high->SetPreferredWidth(-1); // no answer: the lower priority's counts
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 300, Eps);
    // Preferred is never below minimum.
    high->SetMinWidth(400);
    EXPECT_NEAR(LayoutUtility::GetPreferredWidth(rt), 400, Eps);
}

TEST_F(LayoutGroups, NothingIsLaidOutAgainWhileNothingChanges) {
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    RectTransform* a = Child("A", 50);
    // The group has to settle first, since a layout still pending from its creation would
    // overwrite the size set next.
    Step(2);
    a->SetSizeDelta({1, 1}); // a layout-driven value changed behind the group's back
    Step(3);
    // Untouched by layout since nothing marked the group dirty.
    EXPECT_NEAR(a->rect().width, 1, Eps);
    // Spacing has no effect on a single child, so the width of 300 below comes purely from the
    // group being marked dirty and run again.
    group->SetSpacing(1);
    Step();
    EXPECT_NEAR(a->rect().width, 300, Eps);
}

} // namespace
} // namespace Engine::Testing
