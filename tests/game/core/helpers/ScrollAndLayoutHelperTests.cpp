// The scroll helper's jumps (to an item sticking out, to either end, with a content smaller than its
// viewport, an animated jump stopped by a replayed drag), the grid fitter's columns and rows, the grid
// scaler's cells, the rectangle copier, and the window-bound particle and actions.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/EngineInputPointerSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/kernel/events/EventMethodAttribute.h"
#include "framework/ui/StandardWindow.h"
#include "game/core/helpers/GridElementScaler.h"
#include "game/core/helpers/ScrollHelper.h"
#include "game/core/helpers/UIGridFitter.h"
#include "game/core/helpers/UIParticle.h"
#include "game/core/helpers/WidgetRectHelper.h"
#include "game/core/helpers/WindowActionCallbacks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Engine::Vector2;

// A 400 x 300 viewport with a scroll view at the centre of a 1280 x 720 screen; its content is
// anchored at the viewport's top left.
class ScrollHelperTest : public Engine::Testing::UITest {
protected:
    // The screen size is set before the base SetUp runs. The view sits in the middle of the
    // screen, so its centre is at (640, 360), the point the drag test presses first.
    void SetUp() override {
        screenWidth = 1280;
        screenHeight = 720;
        UITest::SetUp();
        Engine::GameObject* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        // The module keeps reading the pointer source through this address. The source is a member
        // of the fixture, so it lives as long as the test body.
        es->AddComponent<Engine::StandaloneInputModule>()->SetInput(&pointer);
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        Engine::Image* view = MakeImage("View", canvas->transform(), {400, 300}, Engine::Color::white());
        scroll = view->gameObject()->AddComponent<Engine::ScrollRect>();
        // With clamped movement and no inertia the scroll view adds no spring or coasting of its
        // own. The positions the tests read come from a jump or from a drag.
        scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
        scroll->SetInertia(false);
        helper = view->gameObject()->AddComponent<Game::ScrollHelper>();
        content = Engine::RectTransform::Create("Content", view->transform());
        // The scroll view must know its content before a test jumps, because the tests build the
        // content's size and items only afterwards, on this same rectangle.
        scroll->SetContent(content);
    }
    // The content: size, pivot and position, anchored at the viewport's top left.
    void Content(Vector2 size, Vector2 pivot, Vector2 position = {0, 0}) {
        // Both anchors are the same point, so the size given is the real size and not an addition
        // to the parent's. With the pivot at (0, 1) the anchored position is the offset of the
        // content's top left corner; scrolling right makes x negative and scrolling down makes y
        // positive.
        content->Set({0, 1}, {0, 1}, pivot, position, size);
    }
    // An item of the content, `size` large, centred at `centre` (content units from its top left).
    Engine::RectTransform* Item(Vector2 size, Vector2 centre) {
        Engine::RectTransform* item = Engine::RectTransform::Create("Item", content->transform());
        // The pivot is the item's middle, so the anchored position is its centre. Heights grow
        // upwards, so an item 150 units below the content's top has y = -150.
        item->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, centre, size);
        return item;
    }

    Engine::EngineInputPointerSource pointer;
    Engine::Canvas* canvas = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Game::ScrollHelper* helper = nullptr;
    Engine::RectTransform* content = nullptr;
};

// One start position and the x a jump must leave. The item is 100 wide and the view 400, so in
// view units it covers contentX + itemX - 50 to contentX + itemX + 50, and it sticks out when that
// range leaves 0 to 400.
struct OutsideCase {
    const char* name;
    float contentX; // where the content starts
    float itemX;    // the item's centre, from the content's left
    float expected; // the content's x afterwards
};

class ScrollToOutsideItem : public ScrollHelperTest, public ::testing::WithParamInterface<OutsideCase> {};

// Right: 0 + 380 + 50 = 430 is 30 too far, so x falls by 30 plus the border of 100, to -130. At
// the end, -570 - 130 = -700 is held at -600. Left: -300 + 320 - 50 = -30, so x rises by 130 to
// -170. Inside: the item covers 150 to 250 and nothing moves.
TEST_P(ScrollToOutsideItem, MovesTheContentJustEnough) {
    const OutsideCase& c = GetParam();
    Content({1000, 300}, {0, 1}, {c.contentX, 0});
    Engine::RectTransform* item = Item({100, 100}, {c.itemX, -150});
    Step();
    // The false asks for a jump without animation, so the position can be read straight away, with
    // no frame in between.
    helper->JumpToItemIfOutside(item, false);
    EXPECT_NEAR(content->anchoredPosition().x, c.expected, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f) << "no taller than the view: never moves";
}

// The item's right edge sticks out 30 units; the default border is 100. At the content's end the
// content stops at 400 - 1000.
INSTANTIATE_TEST_SUITE_P(, ScrollToOutsideItem,
                         ::testing::Values(OutsideCase{"StickingOutOnTheRight", 0, 380, -130},
                                           OutsideCase{"ClampedAtTheContentsEnd", -570, 950, -600},
                                           OutsideCase{"StickingOutOnTheLeft", -300, 320, -170},
                                           OutsideCase{"InsideStays", -100, 300, -100}),
                         [](const ::testing::TestParamInfo<OutsideCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(ScrollHelperTest, AJumpToAnItemCentresIt) {
    Content({1000, 300}, {0, 1});
    Engine::RectTransform* item = Item({100, 100}, {700, -150});
    Step();
    // The view's middle is at 200 and the item's centre at 700, so x becomes -500. That is inside
    // the allowed range of -600 to 0, so no clamping hides the centring.
    helper->JumpToItem(item, false);
    EXPECT_NEAR(content->anchoredPosition().x, 200.0f - 700.0f, 1e-3f);
}

TEST_F(ScrollHelperTest, TopAndBottomWithThePivotAtTheTop) {
    // The content starts 300 units down, between both ends, so each jump has to move it. Its pivot
    // is in the middle of its width, which makes x = 200 the position that fills the view exactly.
    Content({400, 1000}, {0.5f, 1}, {200, 300});
    Step();
    helper->JumpToTop(false);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
    helper->JumpToBottom(false);
    // The lowest position is the content's height less the view's, 1000 - 300 = 700. Going further
    // would show empty space below the content.
    EXPECT_NEAR(content->anchoredPosition().y, 1000.0f - 300.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().x, 200.0f, 1e-3f) << "as wide as the view: x stays";
}

TEST_F(ScrollHelperTest, AContentSmallerThanItsViewportNeverMoves) {
    // The content starts at an offset of (20, -30) and not at a corner, so a jump that merely
    // pushed it against an edge would fail the test as well.
    Content({300, 200}, {0, 1}, {20, -30});
    Engine::RectTransform* item = Item({100, 100}, {250, -150});
    Step();
    helper->JumpTo({-500, 500}, false);
    helper->JumpToBottom(false);
    helper->JumpToRight(true);
    // The jump to the right was asked for with animation. Thirty frames give it time to show any
    // movement before the position is read at the end.
    Step(30);
    // Centring this item would need x = 200 - 250 = -50, so an unchanged 20 shows that the small
    // content is left alone here too.
    helper->JumpToItem(item, false);
    helper->JumpToItemIfOutside(item, false);
    EXPECT_NEAR(content->anchoredPosition().x, 20.0f, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, -30.0f, 1e-3f);
}

TEST_F(ScrollHelperTest, AnAnimatedJumpEasesToTheTarget) {
    Content({400, 1000}, {0.5f, 1}, {200, 0});
    Step();
    helper->JumpToBottom(true);
    Step();
    // After a single frame the content must be strictly between 0 and 700: already moving, but not
    // yet placed at the target as an unanimated jump would do.
    EXPECT_TRUE(helper->IsJumping());
    EXPECT_GT(content->anchoredPosition().y, 0.0f);
    EXPECT_LT(content->anchoredPosition().y, 700.0f);
    Step(120);
    EXPECT_FALSE(helper->IsJumping());
    // The comparison is tight, so the animation has to finish on the target itself and not merely
    // close to it.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 700.0f);
}

TEST_F(ScrollHelperTest, ADragDuringAnAnimatedJumpStopsIt) {
    Content({400, 1000}, {0.5f, 1}, {200, 0});
    Step();
    helper->JumpToBottom(true);
    Step(3);
    // The jump must still be running when the finger goes down. Had it ended already, the later
    // check that it is not jumping would prove nothing about the drag.
    ASSERT_TRUE(helper->IsJumping());
    // A finger pressed on the view drags it 100 pixels down and stays.
    Engine::InputRecording recording;
    // One event for each frame from 0 to 10: the touch goes down at y = 360 and moves 10 pixels a
    // frame to y = 260, still over the view. No release is recorded, so the finger stays pressed
    // while the test checks for a resumed jump.
    for (int i = 0; i <= 10; ++i)
        recording.Add(i, Engine::InputEvent::Touch(i == 0 ? Engine::InputEventType::TouchDown
                                                          : Engine::InputEventType::TouchMove,
                                                   3, {640, 360 - 10.0f * static_cast<float>(i)}));
    world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
    // Twelve frames cover all eleven recorded events, so the position read below is where the
    // finished drag left the content.
    Step(12);
    EXPECT_FALSE(helper->IsJumping());
    const float held = content->anchoredPosition().y;
    // Sixty more frames would carry a jump that was only paused on towards 700. The content has to
    // stay exactly where it was held.
    Step(60);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, held) << "the jump does not resume";
    EXPECT_LT(held, 700.0f);
}

// ---- grids ---------------------------------------------------------------------------------------

struct FitCase {
    // One grid and the fit expected for it. The columns value is compared only when fixedColumns
    // is true, so its 0 in the case without children is never checked.
    const char* name;
    int children;
    float parentWidth;
    bool fixedColumns;
    int columns;
    float height;
};

// Plain TEST_F tests use this fixture as well as the parameterised one. They must not call
// GetParam, which has a value only inside a TEST_P run.
class GridFit : public Engine::Testing::UITest, public ::testing::WithParamInterface<FitCase> {};

// Columns are the most that fit with spacing between them: 3 need 3 * 200 + 2 * 20 = 640 of 700,
// while 4 would need 860. Seven children then take 3 rows of 120, so 360. A width of 420 is
// exactly 2 * 200 + 20 and still gives two columns, and a width of 150 gives one column and 7
// rows, so 840.
TEST_P(GridFit, ChoosesColumnsAndRows) {
    const FitCase& c = GetParam();
    Engine::Canvas* canvas = MakeCanvas();
    // The grid starts 50 high, a height no case expects, so a fitter that did nothing fails in
    // every case.
    Engine::RectTransform* grid = MakeRect("Grid", canvas->transform(), {c.parentWidth, 50});
    auto* layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->SetSpacing({20, 20});
    for (int i = 0; i < c.children; ++i)
        MakeRect("Child", grid->transform(), {200, 100});
    // The layout is never given a cell size by the test. The 200 x 100 checked below is the size
    // of the children, which exist before the fitter is added.
    grid->gameObject()->AddComponent<Game::UIGridFitter>();
    Step();
    EXPECT_EQ(layout->constraint() == Engine::GridLayoutGroup::Constraint::FixedColumnCount, c.fixedColumns);
    if (c.fixedColumns) {
        EXPECT_EQ(layout->constraintCount(), c.columns);
        EXPECT_EQ(layout->cellSize(), (Vector2{200, 100}));
    }
    EXPECT_FLOAT_EQ(grid->sizeDelta().y, c.height);
    EXPECT_FLOAT_EQ(grid->sizeDelta().x, c.parentWidth) << "the width stays";
}

// Rows are 100 high with the 20-unit spacing under each.
INSTANTIATE_TEST_SUITE_P(
    , GridFit,
    ::testing::Values(FitCase{"SevenInSevenHundred", 7, 700, true, 3, 3 * 120.0f},
                      FitCase{"NoChildren", 0, 700, false, 0, 0.0f},
                      FitCase{"NarrowerThanACellKeepsOneColumn", 7, 150, true, 1, 7 * 120.0f},
                      FitCase{"ExactlyTwo", 4, 420, true, 2, 2 * 120.0f}),
    [](const ::testing::TestParamInfo<FitCase>& p) { return std::string(p.param.name); });

TEST_F(GridFit, ARefitOnEnableFollowsANewWidth) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::RectTransform* grid = MakeRect("Grid", canvas->transform(), {700, 50});
    auto* layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->SetSpacing({20, 20});
    for (int i = 0; i < 7; ++i)
        MakeRect("Child", grid->transform(), {200, 100});
    auto* fitter = grid->gameObject()->AddComponent<Game::UIGridFitter>();
    Step();
    // The fitter is off while the width changes, so it is enabling it again that has to bring the
    // new fit.
    fitter->SetEnabled(false);
    grid->SetSizeDelta({1000, grid->sizeDelta().y});
    fitter->SetEnabled(true);
    // In 1000 units 4 columns take 4 * 200 + 3 * 20 = 860 and 5 would take 1080. Seven children
    // then need 2 rows, so 240 high. No frame passes after SetEnabled, so the fit is done within
    // that call.
    EXPECT_EQ(layout->constraintCount(), 4);
    EXPECT_FLOAT_EQ(grid->sizeDelta().y, 2 * 120.0f);
}

TEST_F(GridFit, TheScalerKeepsTheCellsAspectAcrossThreeColumns) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::RectTransform* grid = MakeRect("Grid", canvas->transform(), {700, 400});
    auto* layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->SetCellSize({200, 100});
    layout->SetSpacing({20, 10});
    layout->SetPadding(Engine::RectOffset{10, 10, 0, 0});
    layout->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    layout->SetConstraintCount(3);
    // The scaler is added once the layout has its cell size, because the 200 x 100 set above is
    // the 2 to 1 shape it has to keep.
    grid->gameObject()->AddComponent<Game::GridElementScaler>();
    Step();
    // The width of 700 loses 10 + 10 of padding and two gaps of 20, which leaves 640 for three
    // cells, about 213.3 each. The height follows from the shape, about 106.7; the vertical
    // spacing plays no part.
    EXPECT_NEAR(layout->cellSize().x, (700.0f - 20.0f - 40.0f) / 3.0f, 1e-3f);
    EXPECT_NEAR(layout->cellSize().x / layout->cellSize().y, 2.0f, 1e-5f);
    grid->SetSizeDelta({1000, 400});
    // No frame is stepped after the resize, so the scaler has to react to the size change itself.
    // The three cells now share 1000 - 60 = 940, about 313.3 each.
    EXPECT_NEAR(layout->cellSize().x, (1000.0f - 60.0f) / 3.0f, 1e-3f) << "follows the new width";
    EXPECT_NEAR(layout->cellSize().x / layout->cellSize().y, 2.0f, 1e-5f);
}

TEST_F(GridFit, TheScalerLeavesAFlexibleGridAlone) {
    Engine::Canvas* canvas = MakeCanvas();
    Engine::RectTransform* grid = MakeRect("Grid", canvas->transform(), {700, 400});
    auto* layout = grid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    layout->SetCellSize({200, 100});
    grid->gameObject()->AddComponent<Game::GridElementScaler>();
    // No constraint is set on this layout, so there is no column count to divide the width by, and
    // the cell size has to survive the frame unchanged.
    Step();
    EXPECT_EQ(layout->cellSize(), (Vector2{200, 100}));
}

TEST_F(GridFit, TheRectHelperCoversAnotherRectangle) {
    Engine::Canvas* canvas = MakeCanvas();
    // The widget lies inside the panel and the frame beside it, under the canvas. Copying the
    // widget's local position would give (30, -10); the right answer adds the panel's offset: (50
    // + 30, 20 - 10) = (80, 10).
    Engine::RectTransform* panel = MakeRect("Panel", canvas->transform(), {300, 200}, {50, 20});
    Engine::RectTransform* widget = MakeRect("Widget", panel->transform(), {80, 40}, {30, -10});
    Engine::RectTransform* frame = MakeRect("Frame", canvas->transform(), {10, 10});
    auto* helper = frame->gameObject()->AddComponent<Game::WidgetRectHelper>();
    helper->ClonePositionSize(widget);
    EXPECT_NEAR(frame->transform()->localPosition().x, 80.0f, 1e-3f);
    EXPECT_NEAR(frame->transform()->localPosition().y, 10.0f, 1e-3f);
    EXPECT_EQ(frame->sizeDelta(), (Vector2{80, 40}));
    helper->ClonePositionSize(widget, {1, 1.5f, 1});
    // Both sides come out 1.5 times larger, 80 to 120 and 40 to 60, although only the middle
    // component of the factor is 1.5.
    EXPECT_EQ(frame->sizeDelta(), (Vector2{120, 60}));
}

// ---- window-bound helpers --------------------------------------------------------------------------

class TestWindow final : public Vantrel::UI::StandardWindow {};

// The template call of the action tests: writes down each run.
struct WindowLog {
    // The list is static because the actions reach this type by name and hold no instance. It
    // outlives each test, so the fixture's SetUp empties it.
    static inline std::vector<std::string> runs;
    static void Run(std::string what) { runs.push_back(what); }
};

class WindowHelpers : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The loaders must be registered before the action test reads its window from JSON with
        // ReadObject.
        Engine::SceneFile::RegisterLoaders();
        canvas = MakeCanvas();
        WindowLog::runs.clear();
    }
    Engine::Canvas* canvas = nullptr;
};

TEST_F(WindowHelpers, AParticleIsOffDuringTheHideAndBackOnAfterwards) {
    TestWindow* window =
        MakeRect("Window", canvas->transform(), {100, 100})->gameObject()->AddComponent<TestWindow>();
    Engine::GameObject* particle = MakeRect("Particle", window->transform(), {10, 10})->gameObject();
    particle->AddComponent<Game::UIParticle>();
    // The window's events are raised by hand, so no hide animation runs and the particle's state
    // can be checked between the start and the end of the hide.
    window->WillHide.Invoke();
    EXPECT_FALSE(particle->activeSelf()) << "not drawn while the window hides";
    window->Hidden.Invoke();
    EXPECT_TRUE(particle->activeSelf()) << "ready for the next show";
}

TEST_F(WindowHelpers, AParticleThatWasOffWhenTheHideBeganStaysOff) {
    TestWindow* window =
        MakeRect("Window", canvas->transform(), {100, 100})->gameObject()->AddComponent<TestWindow>();
    Engine::GameObject* particle = MakeRect("Particle", window->transform(), {10, 10})->gameObject();
    particle->AddComponent<Game::UIParticle>();
    // The particle is switched off by the test and not by the hide. The helper may switch back on
    // only what it switched off itself, or a hidden effect would appear at the next show.
    particle->SetActive(false);
    window->WillHide.Invoke();
    window->Hidden.Invoke();
    EXPECT_FALSE(particle->activeSelf());
}

TEST_F(WindowHelpers, ActionsRunOnTheirWindowEventsUntilTheCallbacksGo) {
    const auto node = nlohmann::json::parse(R"({
      "name": "Window",
      "components": [
        {"type": "Engine.RectTransform", "fields": {"_sizeDelta": {"x": 100, "y": 100}}},
        {"type": "Testing.WindowHelpersWindow", "fields": {}},
        {"type": "Game.WindowActionCallbacks", "fields": {
          "onWillShow": {"actions": [{"actionType": "Static", "classType": "Testing.WindowLog", "classMethod": "Run",
                                      "parameterType": "String", "parameters": {"stringParameter": "will show"}}]},
          "onHidden": {"actions": [{"actionType": "Static", "classType": "Testing.WindowLog", "classMethod": "Run",
                                    "parameterType": "String", "parameters": {"stringParameter": "hidden"}}]}}}
      ]
    })");
    std::string error;
    Engine::GameObject* object = Engine::SceneFile::ReadObject(node, canvas->transform(),
                                                               Engine::World::Current().activeScene(), error);
    ASSERT_NE(object, nullptr) << error;
    auto* window = object->GetComponent<TestWindow>();
    ASSERT_NE(window, nullptr);
    // All four events are raised in the order of a full show and hide, but only two have actions.
    // The log therefore also proves that Shown and WillHide run nothing.
    window->WillShow.Invoke();
    window->Shown.Invoke();
    window->WillHide.Invoke();
    window->Hidden.Invoke();
    EXPECT_EQ(WindowLog::runs, (std::vector<std::string>{"will show", "hidden"}));
    // Only the callbacks component is destroyed; the window stays alive and can still raise its
    // event. A subscription left behind would add a third entry here.
    Engine::Object::DestroyImmediate(object->GetComponent<Game::WindowActionCallbacks>());
    window->WillShow.Invoke();
    EXPECT_EQ(WindowLog::runs.size(), 2u) << "unsubscribed when destroyed";
}

} // namespace

// The JSON in the action test finds the window type by this name, so the two strings must stay the
// same.
ENGINE_REFLECT_BASES(TestWindow, "Testing.WindowHelpersWindow", BASES(Vantrel::UI::StandardWindow));
ENGINE_REFLECT(WindowLog, "Testing.WindowLog", ATTR(Vantrel::Events::EventMethodAttribute()));
namespace {
// Runs while the program's statics are initialised, before any test starts. The class and method
// names must match classType and classMethod in the JSON; the lambda returns a value only so that
// a constant can hold the call.
[[maybe_unused]] const bool kWindowLogRegistered = [] {
    Vantrel::Events::EventCommandRegistry::Instance().Register<&WindowLog::Run>("Testing.WindowLog", "Run");
    return true;
}();
} // namespace
