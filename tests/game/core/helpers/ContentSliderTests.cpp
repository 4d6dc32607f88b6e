// The content slider driven by recorded touches replayed through the input system: which page a swipe,
// a short drag, a cancelled gesture, a drag past the end and a tap end on; the order of the page and
// slider notifications of a drag and of moves by code; disabling mid-drag and resizing.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "game/core/helpers/ContentSlider.h"
#include "game/core/helpers/ContentSliderItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::InputEvent;
using Engine::InputEventType;
using Engine::Vector2;
using Game::ContentSlider;
using Game::ContentSliderItem;

// A straight path from `from` to `to` in steps of about 10 units.
std::vector<Vector2> Line(Vector2 from, Vector2 to) {
    // At least one step, so two equal points still give a down and a move and the division below
    // stays off zero. The cast cuts the fraction: 300 units give 30 steps and 31 points, 4 units
    // one step.
    const int steps = std::max(1, static_cast<int>((to - from).magnitude() / 10.0f));
    std::vector<Vector2> points;
    for (int i = 0; i <= steps; ++i)
        points.push_back(from + (to - from) * (static_cast<float>(i) / steps));
    return points;
}
// Drops the first point of b, which repeats the last of a, so the finger does not rest a frame at
// the corner. b must hold at least one point; Line returns two or more.
std::vector<Vector2> Join(std::vector<Vector2> a, const std::vector<Vector2>& b) {
    a.insert(a.end(), b.begin() + 1, b.end());
    return a;
}

// A 1920 x 1080 screen with a horizontal slider at its centre: a 1080-unit viewport, 900-unit pages
// (StepSize 945), five pages P0 .. P4, each an image with its group settings.
class ContentSliderTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        screenWidth = 1920;
        screenHeight = 1080;
        UITest::SetUp();
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<Engine::GraphicRaycaster>();
        sliderRect = MakeRect("Slider", canvas->transform(), {1080, 600});
        Engine::RectTransform* content = MakeRect("Content", sliderRect->transform(), {900, 500});
        // SetUp runs no frame itself after adding the slider, so a test can still change its
        // fields before Start, as the default page test does.
        slider = sliderRect->gameObject()->AddComponent<ContentSlider>();
        slider->content = content;
        for (int i = 0; i < 5; ++i) {
            const std::string name = std::string("P").append(std::to_string(i));
            Engine::Image* image = MakeImage(name, content->transform(), {900, 500}, Engine::Color::white());
            image->gameObject()->AddComponent<Engine::CanvasGroup>();
            ContentSliderItem* page = image->gameObject()->AddComponent<ContentSliderItem>();
            slider->items.push_back(page);
            Listen(page, name);
        }
        slider->OnScroll += [this] { Note("Scroll"); };
        slider->OnDragStart += [this] { Note("DragStart"); };
        slider->OnDragEnd += [this] { Note("DragEnd"); };
        slider->OnItemWillShow += [this](ContentSliderItem* p) { Note(Named("ItemWillShow", p)); };
        slider->OnItemWillHide += [this](ContentSliderItem* p) { Note(Named("ItemWillHide", p)); };
        slider->OnItemShown += [this](ContentSliderItem* p) { Note(Named("ItemShown", p)); };
        slider->OnItemHidden += [this](ContentSliderItem* p) { Note(Named("ItemHidden", p)); };
    }
    static std::string Named(const char* what, const ContentSliderItem* page) {
        return std::string(what).append(" ").append(page->gameObject()->name());
    }
    void Listen(ContentSliderItem* page, const std::string& name) {
        page->OnDragStart += [this, name] { Note(name + " DragStart"); };
        page->OnDragEnd += [this, name] { Note(name + " DragEnd"); };
        page->OnWillShow += [this, name] { Note(name + " WillShow"); };
        page->OnWillHide += [this, name] { Note(name + " WillHide"); };
        page->OnShown += [this, name] { Note(name + " Shown"); };
        page->OnHidden += [this, name] { Note(name + " Hidden"); };
    }
    // Runs of scroll notifications are written down once.
    void Note(const std::string& what) {
        // How many scroll notifications come depends on the number of frames, so a run counts as
        // one entry and the expected lists stay fixed. Another note in between starts a new run.
        if (what == "Scroll" && !log.empty() && log.back() == "Scroll") return;
        log.push_back(what);
    }
    // Starts the slider on a page and lets the move complete.
    void StartOn(int index) {
        // The first frame runs Start, which announces the default page. The log is cleared only
        // after the jump and its frame, so a test reads nothing but what its own moves raise.
        Step();
        slider->ShowItem(index, false);
        Step();
        log.clear();
    }
    // Replays a finger (pointer 7) through the points, given in canvas units from the centre: down at
    // the first, one move a frame through the others, and up at the last unless `lift` is false.
    void Finger(const std::vector<Vector2>& points, bool lift = true) {
        Engine::InputRecording recording;
        long long frame = 0;
        recording.Add(frame++, InputEvent::Touch(InputEventType::TouchDown, 7, centre + points.front()));
        for (std::size_t i = 1; i < points.size(); ++i)
            recording.Add(frame++, InputEvent::Touch(InputEventType::TouchMove, 7, centre + points[i]));
        // Without the up, the touch is still down when this returns, and a later recording with
        // the same pointer id can end it.
        if (lift)
            recording.Add(frame++, InputEvent::Touch(InputEventType::TouchUp, 7, centre + points.back()));
        world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
        // One frame beyond the recording: 31 points with a lift take frames 0 to 31, so frame is
        // 32 and 33 frames run.
        Step(static_cast<int>(frame) + 1);
    }
    // Lifts finger 7, held since the last Finger, at a point in canvas units.
    void Lift(Vector2 at) {
        Engine::InputRecording recording;
        recording.Add(0, InputEvent::Touch(InputEventType::TouchUp, 7, centre + at));
        world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
        Step(2);
    }
    void Press(Engine::KeyCode key) {
        Engine::InputRecording recording;
        recording.Add(0, InputEvent::Key(InputEventType::KeyDown, key));
        recording.Add(1, InputEvent::Key(InputEventType::KeyUp, key));
        world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
        Step(3);
    }
    // 150 frames, 2.5 seconds at 60 a second, have to outlast the slider's easing; the checks
    // after it read the resting state.
    void Settle() { Step(150); }
    bool Logged(const std::string& what) const {
        return std::find(log.begin(), log.end(), what) != log.end();
    }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(log.begin(), log.end(), what));
    }
    // The notifications other than scrolls and drag start and end: the page changes.
    std::vector<std::string> PageNotes() const {
        // The Drag search drops the slider's own DragStart as well as P0 DragStart, and would drop
        // any later note with that word in it. Order is kept.
        std::vector<std::string> notes;
        for (const std::string& line : log)
            if (line != "Scroll" && line.find("Drag") == std::string::npos) notes.push_back(line);
        return notes;
    }

    Engine::Canvas* canvas = nullptr;
    Engine::RectTransform* sliderRect = nullptr;
    ContentSlider* slider = nullptr;
    // Filled by the handlers of SetUp in the order they run. Each test has its own fixture, so it
    // starts empty, but without StartOn it also holds the notes of the start page.
    std::vector<std::string> log;
    const Vector2 centre{960, 540}; // the canvas's origin on the screen
};

struct DragCase {
    const char* name;
    int startPage;
    // Canvas units from the centre: the first point is the touch down, the last the lift. A tap
    // gives the same point twice, which replays as one move of no distance.
    std::vector<Vector2> path;
    int endPage;
    bool dragged; // drag start and end were raised
};

class SliderGesture : public ContentSliderTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderGesture, EndsOnItsPage) {
    const DragCase& c = GetParam();
    StartOn(c.startPage);
    // The step is the distance between two pages: 900 + 180 / 4 = 945, a page plus a quarter of
    // the viewport's spare width. The resize test's 900 + 380 / 4 = 995 fits the same sum. It is
    // an assert because the scroll values expected below are multiples of it.
    ASSERT_FLOAT_EQ(slider->StepSize(), 945.0f);
    Finger(c.path);
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), c.endPage);
    EXPECT_NEAR(slider->ScrollValue(), 945.0f * static_cast<float>(c.endPage), 1e-3f)
        << "settled on the page";
    EXPECT_FALSE(slider->Scrolling());
    EXPECT_EQ(Logged("DragStart"), c.dragged);
    EXPECT_EQ(Logged("DragEnd"), c.dragged);
    if (c.endPage == c.startPage) {
        EXPECT_EQ(PageNotes(), std::vector<std::string>{}) << "no page notification";
    }
}

// Moving left leads to higher pages. 300 units, about a third of the 945 step, are enough for one
// page, 90 are not, and 1500, about 1.6 steps, make two. Taps at x = 500 lie outside the current
// page, whose edge is at 450, while 400 is inside it. The vertical case goes 60 units up first, so
// its 400 units sideways no longer start a drag. The last case moves 50 units up: too far for a
// tap, and no drag either.
INSTANTIATE_TEST_SUITE_P(
    , SliderGesture,
    ::testing::Values(DragCase{"Swipe300MovesOnePage", 1, Line({100, 0}, {-200, 0}), 2, true},
                      DragCase{"Swipe300RightMovesBackOnePage", 1, Line({-200, 0}, {100, 0}), 0, true},
                      DragCase{"Swipe1500MovesTwoPages", 3, Line({-750, 0}, {750, 0}), 1, true},
                      DragCase{"Drag90EasesBack", 1, Line({0, 0}, {-90, 0}), 1, true},
                      DragCase{"VerticalFirstCancelsUntilLifted", 1,
                               Join(Line({0, 0}, {0, 60}), Line({0, 60}, {-400, 60})), 1, false},
                      DragCase{"PastTheLastPageSettlesOnIt", 4, Line({300, 0}, {-300, 0}), 4, true},
                      DragCase{"TapBeyondHOnTheRightMovesOnePage", 1, {{500, 0}, {500, 0}}, 2, false},
                      DragCase{"TapBeyondHOnTheLeftMovesBack", 1, {{-500, 0}, {-500, 0}}, 0, false},
                      DragCase{"TapOnTheLastPageDoesNothing", 4, {{500, 0}, {500, 0}}, 4, false},
                      DragCase{"TapInsideHDoesNothing", 1, {{400, 0}, {400, 0}}, 1, false},
                      DragCase{"A50UnitMoveIsNoTap", 1, {{500, 0}, {500, 25}, {500, 50}}, 1, false}),
    [](const ::testing::TestParamInfo<DragCase>& param) { return std::string(param.param.name); });

TEST_F(ContentSliderTest, ADragPastTheLastPageFollowsTheFinger) {
    StartOn(4);
    Finger(Line({300, 0}, {-300, 0}), false);
    // Page 4 rests at 3780 and the finger goes 600 units past it. The bound of 4280 asks for more
    // than 500 of them, so a slider that stops or strongly damps at the end fails.
    EXPECT_GT(slider->ScrollValue(), 945.0f * 4.0f + 500.0f) << "not held at the last page";
    Lift({-300, 0});
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 4);
    EXPECT_NEAR(slider->ScrollValue(), 945.0f * 4.0f, 1e-3f);
}

TEST_F(ContentSliderTest, ADragRaisesItsNotificationsInOrder) {
    StartOn(1);
    Finger(Line({100, 0}, {-200, 0}));
    Settle();
    // The slider speaks before its pages when a drag starts and ends, and after the page when a
    // page changes. The target is announced before DragEnd, and the easing that follows is the
    // second Scroll run. The page left is hidden before the new one is shown.
    const std::vector<std::string> expected{
        "DragStart",  "P0 DragStart",  "P1 DragStart",    "P2 DragStart", "P3 DragStart",    "P4 DragStart",
        "Scroll",     "P2 WillShow",   "ItemWillShow P2", "P1 WillHide",  "ItemWillHide P1", "DragEnd",
        "P0 DragEnd", "P1 DragEnd",    "P2 DragEnd",      "P3 DragEnd",   "P4 DragEnd",      "Scroll",
        "P1 Hidden",  "ItemHidden P1", "P2 Shown",        "ItemShown P2"};
    EXPECT_EQ(log, expected);
}

TEST_F(ContentSliderTest, OnlyTheCurrentPageTakesInput) {
    StartOn(1);
    Finger(Line({100, 0}, {-200, 0}));
    Settle();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(slider->items[static_cast<std::size_t>(i)]->CanvasGroup()->interactable(), i == 2) << i;
}

TEST_F(ContentSliderTest, AShowItemDuringAMoveHidesTheLeftPageFirst) {
    StartOn(0);
    slider->ShowItem(1, true);
    // Five frames leave the move to P1 under way, with the hiding of P0 still to come.
    Step(5);
    log.clear();
    slider->ShowItem(3, true);
    // Checked with no frame in between, so ShowItem itself raises all six. P0 is hidden at once
    // because its move is cut short, and P1 turns from the page arriving into the page leaving
    // without a Shown.
    EXPECT_EQ(log, (std::vector<std::string>{"P0 Hidden", "ItemHidden P0", "P3 WillShow", "ItemWillShow P3",
                                             "P1 WillHide", "ItemWillHide P1"}));
    log.clear();
    Settle();
    EXPECT_EQ(PageNotes(),
              (std::vector<std::string>{"P1 Hidden", "ItemHidden P1", "P3 Shown", "ItemShown P3"}));
    EXPECT_EQ(slider->CurrentIndex(), 3);
}

TEST_F(ContentSliderTest, ShowingTheTargetAgainDuringAMoveHidesTheLeftPageOnce) {
    StartOn(0);
    slider->ShowItem(1, true);
    Step(5);
    // The repeated target must bring neither a second hiding of P0 nor a second showing of P1. The
    // log is not cleared here, so the counts cover both calls.
    slider->ShowItem(1, true);
    Settle();
    EXPECT_EQ(Count("P0 Hidden"), 1);
    EXPECT_EQ(Count("P1 Shown"), 1);
}

TEST_F(ContentSliderTest, IndicesAreClampedToThePages) {
    StartOn(2);
    slider->ShowItem(-3, true);
    // The index changes with the call, while the scroll value gets there only as the move runs.
    EXPECT_EQ(slider->CurrentIndex(), 0);
    Settle();
    EXPECT_NEAR(slider->ScrollValue(), 0.0f, 1e-3f);
    slider->ShowItem(99, false);
    EXPECT_EQ(slider->CurrentIndex(), 4);
    EXPECT_NEAR(slider->ScrollValue(), 945.0f * 4.0f, 1e-3f) << "at once";
}

TEST_F(ContentSliderTest, PagesAreShownByTheirObjectsName) {
    StartOn(0);
    slider->ShowItem(std::string("P3"), false);
    EXPECT_EQ(slider->CurrentIndex(), 3);
    // A name that matches no page leaves the slider where it is.
    slider->ShowItem(std::string("p1"), false);
    EXPECT_EQ(slider->CurrentIndex(), 3) << "names are exact";
}

TEST_F(ContentSliderTest, StartsOnTheDefaultPageWithItsNeighboursScaledThenShowsIt) {
    // StartOn is not used here: its first frame would run Start before these fields are set.
    slider->defaultIndex = 2;
    slider->inactiveScale = 0.8f;
    Step();
    EXPECT_EQ(slider->CurrentIndex(), 2);
    EXPECT_NEAR(slider->ScrollValue(), 2.0f * slider->StepSize(), 1e-3f);
    EXPECT_NEAR(slider->items[1]->transform()->localScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(slider->items[3]->transform()->localScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(slider->items[2]->transform()->localScale().x, 1.0f, 1e-5f);
    // Start raises the will-show; the frame step after it, the shown.
    EXPECT_EQ(PageNotes(),
              (std::vector<std::string>{"P2 WillShow", "ItemWillShow P2", "P2 Shown", "ItemShown P2"}));
}

TEST_F(ContentSliderTest, DisablingMidDragStaysOnThePageAndEndsTheDrag) {
    StartOn(1);
    Finger(Line({100, 0}, {-300, 0}), false);
    ASSERT_TRUE(Logged("DragStart"));
    // The checks below run without a frame in between, so the disabling itself ends the drag and
    // puts the scroll back to 945.
    slider->SetEnabled(false);
    EXPECT_TRUE(Logged("DragEnd"));
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_NEAR(slider->ScrollValue(), 945.0f, 1e-3f) << "the move completed at once";
    EXPECT_FALSE(slider->Scrolling());
    EXPECT_EQ(PageNotes(), std::vector<std::string>{});
}

TEST_F(ContentSliderTest, AResizeReLaysThePagesAndRecentresTheCurrentOne) {
    StartOn(2);
    // 200 units more of viewport add a quarter of that, 50, to the step: 945 becomes 995. Page 2
    // then rests at 1990 and page 3 sits at 2985.
    sliderRect->SetSizeDelta({1280, 600});
    Step();
    EXPECT_FLOAT_EQ(slider->StepSize(), 995.0f);
    EXPECT_NEAR(slider->ScrollValue(), 2.0f * 995.0f, 1e-3f);
    EXPECT_NEAR(Engine::RectTransform::Of(slider->items[3]->transform())->anchoredPosition().x, 3.0f * 995.0f,
                1e-3f);
    EXPECT_FALSE(slider->Scrolling());
}

TEST_F(ContentSliderTest, ANotInteractableSliderTakesNoGesture) {
    StartOn(1);
    slider->interactable = false;
    Finger(Line({100, 0}, {-300, 0}));
    Finger({{500, 0}, {500, 0}});
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 1);
    EXPECT_FALSE(Logged("DragStart"));
}

TEST_F(ContentSliderTest, ADestroyedPageGetsNoNotifications) {
    StartOn(1);
    slider->ShowItem(2, true);
    // P1's hiding is still due when its object goes.
    Step(3);
    Engine::Object::Destroy(slider->items[1]->gameObject());
    Step();
    slider->ShowItem(3, true); // the move leaving the destroyed page is cut short
    Settle();
    // A destroyed page keeps its place in the items, so P3 is still index 3.
    EXPECT_EQ(slider->CurrentIndex(), 3);
    Engine::Object::Destroy(slider->items[3]->gameObject());
    Step();
    slider->ShowItem(0, true); // leaves the destroyed current page
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 0);
    // P1 has its WillHide from before it was destroyed but no Hidden, and P3 has neither after its
    // Shown. The slider's own ItemHidden is left out for them too.
    EXPECT_EQ(PageNotes(),
              (std::vector<std::string>{"P2 WillShow", "ItemWillShow P2", "P1 WillHide", "ItemWillHide P1",
                                        "P3 WillShow", "ItemWillShow P3", "P2 WillHide", "ItemWillHide P2",
                                        "P2 Hidden", "ItemHidden P2", "P3 Shown", "ItemShown P3",
                                        "P0 WillShow", "ItemWillShow P0", "P0 Shown", "ItemShown P0"}));
}

TEST_F(ContentSliderTest, ThePageKeysWaitWhileAnInputFieldHasTheKeyboard) {
    StartOn(1);
    Engine::Image* box = MakeImage("Field", canvas->transform(), {200, 40}, Engine::Color::white(), {0, 400});
    auto* field = box->gameObject()->AddComponent<Vantrel::UI::InputField>();
    Engine::RectTransform* text = MakeRect("Text", box->transform(), {200, 40});
    {
        Engine::Testing::LogCapture
            quiet; // the label's set-up notes (its font comes next, no local text config)
        auto* label = text->gameObject()->AddComponent<Vantrel::UI::Label>();
        label->SetFont(Engine::Font::GetDefault());
        field->SetTextComponent(label);
        Engine::EventSystem::current()->SetSelectedGameObject(box->gameObject());
        Step(2);
    }
    ASSERT_TRUE(field->isFocused());
    Press(Engine::KeyCode::PageDown);
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 1);
    Engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    Step(2);
    Press(Engine::KeyCode::PageDown);
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 2);
    // No settling between the two: the second press comes during the first move and counts from
    // its target, 2 to 1 to 0.
    Press(Engine::KeyCode::PageUp);
    Press(Engine::KeyCode::PageUp);
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 0) << "one page a press";
}

TEST_F(ContentSliderTest, OnlyTheFirstTouchIsRead) {
    StartOn(1);
    // Finger 7 drags 300 units left while finger 8, down later on the page, swipes right.
    Engine::InputRecording recording;
    recording.Add(0, InputEvent::Touch(InputEventType::TouchDown, 7, centre + Vector2{100, 0}));
    recording.Add(1, InputEvent::Touch(InputEventType::TouchDown, 8, centre + Vector2{-300, 0}));
    // Finger 7 goes from 100 to -200 in 30 moves and finger 8 from -300 to 300. Read as well, the
    // second would drag the other way, towards page 0.
    for (int i = 1; i <= 30; ++i) {
        recording.Add(
            1 + i, InputEvent::Touch(InputEventType::TouchMove, 7, centre + Vector2{100.0f - 10.0f * i, 0}));
        recording.Add(
            1 + i, InputEvent::Touch(InputEventType::TouchMove, 8, centre + Vector2{-300.0f + 20.0f * i, 0}));
    }
    // Finger 8 stays down two frames longer, alone on the slider, and must not start a drag of its
    // own then.
    recording.Add(32, InputEvent::Touch(InputEventType::TouchUp, 7, centre + Vector2{-200, 0}));
    recording.Add(34, InputEvent::Touch(InputEventType::TouchUp, 8, centre + Vector2{300, 0}));
    world->Extension<Engine::InputSystem>().StartPlayback(std::move(recording));
    Step(36);
    Settle();
    EXPECT_EQ(slider->CurrentIndex(), 2) << "the first finger's drag only";
    EXPECT_EQ(Count("DragStart"), 1);
}

} // namespace
