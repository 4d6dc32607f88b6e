// The event system with injected touches and mouse presses: which events reach which objects, in
// which order, and what raycasts find.
#include "engine/ui/UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/StandaloneInputModule.h"

#include <string>
#include <vector>

namespace Engine::Testing {
namespace {

// Writes down every pointer event its object receives, as "name:event".
class EventLog final : public UIBehaviour,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IInitializePotentialDragHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler,
                       public IScrollHandler,
                       public ISelectHandler,
                       public IDeselectHandler {
public:
    // Must be set before the first event arrives, since the handlers use it unchecked. Several
    // objects may share one vector, which then keeps the order of events across them.
    std::vector<std::string>* log = nullptr;
    // This and the two fields below hold the values of the latest pointer event, whichever kind it
    // was. Select and deselect leave them alone.
    int lastPointerId = 0;
    Vector2 lastPosition;
    PointerEventData::InputButton lastButton = PointerEventData::InputButton::Left;

    void OnPointerDown(PointerEventData& e) override { Write("down", e); }
    void OnPointerUp(PointerEventData& e) override { Write("up", e); }
    void OnPointerClick(PointerEventData& e) override { Write("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Write("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Write("exit", e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { Write("potential", e); }
    void OnBeginDrag(PointerEventData& e) override { Write("begin", e); }
    void OnDrag(PointerEventData& e) override { Write("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Write("end", e); }
    void OnScroll(PointerEventData& e) override { Write("scroll", e); }
    // Selection events come with plain BaseEventData, which has no pointer id, position or button,
    // so they bypass Write.
    void OnSelect(BaseEventData&) override { log->push_back(gameObject()->name() + ":select"); }
    void OnDeselect(BaseEventData&) override { log->push_back(gameObject()->name() + ":deselect"); }

private:
    void Write(const char* what, PointerEventData& e) {
        log->push_back(gameObject()->name() + ":" + what);
        lastPointerId = e.pointerId();
        lastPosition = e.position();
        lastButton = e.button();
    }
};

// Gives each test an event system fed from a queue instead of real devices. Input is queued first
// and has no effect until Step() lets the module handle it, so the checks follow the Step().
class UIEvents : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* es = GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        module = es->AddComponent<StandaloneInputModule>();
        module->SetInput(&input);
        canvas = MakeCanvas();
        // The event system finds graphics through this component; without it the canvas yields no
        // hits.
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
    }
    // A logging image; the canvas is 200 x 100 with its centre at (100, 50) on the screen.
    EventLog* Target(const std::string& name, Transform* parent, const Vector2& size, const Vector2& position = {0, 0}) {
        Image* image = MakeImage(name, parent, size, Color::white(), position);
        auto* l = image->gameObject()->AddComponent<EventLog>();
        l->log = &log;
        return l;
    }
    // Picks one object's events in order and drops the prefix, so "Button:down" becomes "down".
    // The colon is part of the match, which keeps a name from also matching longer names that
    // begin with it.
    std::vector<std::string> Only(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& e : log)
            if (e.rfind(name + ":", 0) == 0) out.push_back(e.substr(name.size() + 1));
        return out;
    }

    QueuedPointerInput input;
    EventSystem* eventSystem = nullptr;
    StandaloneInputModule* module = nullptr;
    Canvas* canvas = nullptr;
    std::vector<std::string> log;
};

using Events = std::vector<std::string>;

TEST_F(UIEvents, TouchPressAndReleaseOnAButtonRaiseDownUpAndOneClick) {
    Image* image = MakeImage("Button", canvas->transform(), {60, 30}, Color::white());
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    // The log sits on the same object as the button, and both receive the press and the click.
    auto* l = image->gameObject()->AddComponent<EventLog>();
    l->log = &log;
    Step(); // the canvas draws once, giving graphics their depth

    input.Down(3, {110, 55});
    Step();
    input.Up(3, {112, 54});
    Step(2);
    EXPECT_EQ(clicks, 1);
    // "select" comes before "down" because the press changes the selection first. It appears here
    // because the object carries a Button; plain logging images are not selected. The closing
    // "exit" belongs to touch: a lifted finger no longer hovers over anything.
    EXPECT_EQ(Only("Button"), (Events{"enter", "select", "down", "potential", "up", "click", "exit"}));
    EXPECT_EQ(l->lastPointerId, 3);
    // The last event is the exit, and it still carries the position of the release, not that of
    // the press.
    EXPECT_EQ(l->lastPosition, (Vector2{112, 54}));
}

TEST_F(UIEvents, PressDragPastTheThresholdAndReleaseRaisesDragEventsAndNoClick) {
    EventLog* target = Target("Panel", canvas->transform(), {150, 80});
    Step();
    input.Down(0, {100, 50});
    Step();
    input.Move(0, {104, 50}); // under the 10-pixel threshold
    Step();
    // Now 30 pixels from the press, so this one move raises both "begin" and the first "drag". The
    // next move adds the second "drag".
    input.Move(0, {130, 50});
    Step();
    input.Move(0, {140, 52});
    Step();
    input.Up(0, {140, 52});
    Step();
    // The 4-pixel move leaves no trace in the log. The release gives "up" before "end", and no
    // "click" although the finger is still over the panel.
    EXPECT_EQ(Only("Panel"), (Events{"enter", "down", "potential", "begin", "drag", "drag", "up", "end", "exit"}));
    (void)target;
}

TEST_F(UIEvents, DragOverAButtonInsideAScrollingParentCancelsItsClick) {
    EventLog* parent = Target("List", canvas->transform(), {180, 90});
    Image* image = MakeImage("Item", parent->transform(), {60, 30}, Color::white());
    int clicks = 0;
    image->gameObject()->AddComponent<Button>()->onClick += [&] { ++clicks; };
    Step();
    input.Down(0, {100, 50});
    // The item covers y from 35 to 65 and the list y from 5 to 95, so 80 is off the item but still
    // on the list. At 30 pixels from the press it is also past the drag threshold.
    input.Move(0, {100, 80}); // both in one frame: handled in order
    input.Up(0, {100, 52});
    Step();
    // The finger is back over the item at y = 52 when it lifts, yet the drag has already cancelled
    // the click.
    EXPECT_EQ(clicks, 0);
    // The press goes to the button, so the list logs no "down" or "up". The button handles no
    // drags, so those events go up to the list, and the list is entered because the pointer is
    // over its child.
    EXPECT_EQ(Only("List"), (Events{"enter", "potential", "begin", "drag", "end", "exit"}));
}

TEST_F(UIEvents, CanvasGroupNotBlockingRaycastsLetsTheTouchThroughToTheGraphicBelow) {
    Target("Below", canvas->transform(), {100, 60});
    // Same size and place as "Below" but created later under the same parent, so it is drawn over
    // it and is hit first.
    EventLog* above = Target("Above", canvas->transform(), {100, 60});
    auto* group = above->gameObject()->AddComponent<CanvasGroup>();
    Step();
    input.Down(0, {100, 50});
    input.Up(0, {100, 50});
    Step();
    EXPECT_EQ(Only("Above"), (Events{"enter", "down", "potential", "up", "click", "exit"}));
    EXPECT_TRUE(Only("Below").empty());

    // The log is emptied so that the checks below see the second touch alone.
    log.clear();
    group->SetBlocksRaycasts(false);
    input.Down(1, {100, 50});
    input.Up(1, {100, 50});
    Step();
    EXPECT_TRUE(Only("Above").empty());
    EXPECT_EQ(Only("Below"), (Events{"enter", "down", "potential", "up", "click", "exit"}));
}

TEST_F(UIEvents, RaycastAllReturnsHitsTopMostFirst) {
    Target("Back", canvas->transform(), {150, 80});
    EventLog* middle = Target("Middle", canvas->transform(), {100, 60});
    Target("Front", middle->transform(), {50, 40});
    // Created last and almost as large as the canvas, this image would head the hits if it were a
    // raycast target.
    Image* ignored = MakeImage("NoTarget", canvas->transform(), {190, 90}, Color::white());
    ignored->SetRaycastTarget(false);
    // A second canvas sorted above the first.
    Canvas* top = MakeCanvas("Top");
    top->SetSortingOrder(5);
    top->gameObject()->AddComponent<GraphicRaycaster>();
    Target("Popup", top->transform(), {20, 20});
    Step();

    PointerEventData data(eventSystem);
    data.SetPosition({100, 50});
    std::vector<RaycastResult> hits;
    // The event data is filled in by hand, so this tests the raycast without the input module.
    // "Popup" leads through its canvas's sorting order, and "Front" precedes "Middle" because a
    // child is drawn over its parent.
    eventSystem->RaycastAll(data, hits);
    std::vector<std::string> names;
    for (const RaycastResult& h : hits) names.push_back(h.gameObject->name());
    EXPECT_EQ(names, (Events{"Popup", "Front", "Middle", "Back"}));

    // "Back" spans x from 25 to 175 and "Middle" from 50 to 150, so x = 30 meets the first alone.
    // The list is reused without clearing, and the single hit expected shows that RaycastAll
    // replaces its contents.
    data.SetPosition({30, 50}); // outside all but the back panel
    eventSystem->RaycastAll(data, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Back");
}

TEST_F(UIEvents, RaycasterAddedAndRemovedAtRunTime) {
    Target("Thing", canvas->transform(), {100, 60});
    Step();
    PointerEventData data(eventSystem);
    data.SetPosition({100, 50});
    std::vector<RaycastResult> hits;
    // Immediate destruction matters here: the next raycast runs in the same frame, with no Step()
    // in between. Adding the component again takes effect just as directly.
    Object::DestroyImmediate(canvas->GetComponent<GraphicRaycaster>());
    eventSystem->RaycastAll(data, hits);
    EXPECT_TRUE(hits.empty());
    canvas->gameObject()->AddComponent<GraphicRaycaster>();
    eventSystem->RaycastAll(data, hits);
    EXPECT_EQ(hits.size(), 1u);
}

TEST_F(UIEvents, MouseHoverEntersAndExitsParentsOnlyWhenLeavingThem) {
    EventLog* outer = Target("Outer", canvas->transform(), {150, 80});
    Target("Inner", outer->transform(), {40, 40});
    Step();
    input.MouseMove({10, 10}); // nothing there
    Step();
    input.MouseMove({30, 50}); // outer only
    Step();
    input.MouseMove({100, 50}); // inner, inside outer
    Step();
    input.MouseMove({30, 50}); // back to outer
    Step();
    // "Inner" is a child of "Outer", so moving onto it does not count as leaving the parent.
    // Coming back therefore raises no second "enter" on "Outer", while "Inner" gets its "exit".
    EXPECT_EQ(Only("Outer"), (Events{"enter"}));
    EXPECT_EQ(Only("Inner"), (Events{"enter", "exit"}));
}

TEST_F(UIEvents, SecondaryMouseButtonClicksWithItsButton) {
    EventLog* target = Target("Target", canvas->transform(), {100, 60});
    Step();
    input.MouseDown(1, {100, 50});
    input.MouseUp(1, {100, 50});
    Step();
    // Unlike a lifted finger, the mouse is still over the target after the release, so no "exit"
    // follows.
    EXPECT_EQ(Only("Target"), (Events{"enter", "down", "potential", "up", "click"}));
    EXPECT_EQ(target->lastButton, PointerEventData::InputButton::Right);
    EXPECT_EQ(target->lastPointerId, PointerInput::MouseRight);
}

TEST_F(UIEvents, WithMultiTouchOffOnlyTheFirstFingerIsFollowed) {
    Target("Left", canvas->transform(), {60, 60}, {-50, 0});
    Target("Right", canvas->transform(), {60, 60}, {50, 0});
    module->SetMultiTouchEnabled(false);
    Step();
    input.Down(0, {50, 50});
    // "Left" covers x from 20 to 80 and "Right" from 120 to 180. This second finger lands while
    // the first is still down, so the module drops it, its release included.
    input.Down(1, {150, 50});
    input.Up(1, {150, 50});
    input.Up(0, {50, 50});
    Step();
    EXPECT_EQ(Only("Left"), (Events{"enter", "down", "potential", "up", "click", "exit"}));
    EXPECT_TRUE(Only("Right").empty());
    // The same two presses are repeated with the setting on, and now the second finger reaches
    // "Right".
    module->SetMultiTouchEnabled(true);
    input.Down(0, {50, 50});
    input.Down(1, {150, 50});
    Step();
    EXPECT_EQ(Only("Right"), (Events{"enter", "down", "potential"}));
}

TEST_F(UIEvents, ScrollGoesToTheObjectUnderTheMouse) {
    Target("List", canvas->transform(), {100, 60});
    Step();
    input.Scroll({100, 50}, {0, 1});
    Step();
    // The scroll carries its own position and is delivered without a hover event before it.
    EXPECT_EQ(Only("List"), (Events{"scroll"}));
}

TEST_F(UIEvents, PressingSelectsAndPressingElsewhereDeselects) {
    Image* image = MakeImage("Button", canvas->transform(), {60, 30}, Color::white(), {-50, 0});
    image->gameObject()->AddComponent<Button>();
    image->gameObject()->AddComponent<EventLog>()->log = &log;
    Step();
    input.Down(0, {50, 50});
    input.Up(0, {50, 50});
    Step();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), image->gameObject());
    // The button covers x from 20 to 80, so this press hits no graphic and clears the selection.
    // That is why "deselect" comes last in the log, after the first touch has ended with "exit".
    input.Down(0, {180, 90}); // empty space
    input.Up(0, {180, 90});
    Step();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(Only("Button"), (Events{"enter", "select", "down", "potential", "up", "click", "exit", "deselect"}));
}

TEST_F(UIEvents, ReturnSubmitsTheSelectedButtonAndArrowsMoveTheSelection) {
    Image* left = MakeImage("Left", canvas->transform(), {40, 30}, Color::white(), {-50, 0});
    Image* right = MakeImage("Right", canvas->transform(), {40, 30}, Color::white(), {50, 0});
    Button* leftButton = left->gameObject()->AddComponent<Button>();
    right->gameObject()->AddComponent<Button>();
    int clicks = 0;
    leftButton->onClick += [&] { ++clicks; };
    Step();
    // The selection is set from code, so the keys have a target without any pointer press.
    eventSystem->SetSelectedGameObject(left->gameObject());
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::Return));
    Step();
    EXPECT_EQ(clicks, 1);
    // No navigation links are set up, so the neighbour is found from the layout: the right button
    // is centred at x = 150, the left one at x = 50.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::RightArrow));
    Step();
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), right->gameObject());
}

TEST_F(UIEvents, TheFirstEnabledEventSystemIsCurrent) {
    EXPECT_EQ(EventSystem::current(), eventSystem);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<EventSystem>();
    // A later event system does not displace the current one. It takes over as soon as the first
    // is disabled, with no Step() needed.
    EXPECT_EQ(EventSystem::current(), eventSystem);
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
}

TEST_F(UIEvents, HierarchyExecutionFindsTheNearestHandlerUpThePath) {
    EventLog* parent = Target("Parent", canvas->transform(), {100, 60});
    RectTransform* child = MakeRect("Child", parent->transform(), {10, 10});
    PointerEventData data(eventSystem);
    // The child has no handlers, so the call climbs to the parent, runs the handler there and
    // returns the object that took it. GetEventHandler below makes the same climb but only looks
    // the object up.
    GameObject* handled = ExecuteEvents::ExecuteHierarchy(child->gameObject(), data, &IPointerClickHandler::OnPointerClick);
    EXPECT_EQ(handled, parent->gameObject());
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(child->gameObject()), parent->gameObject());
    parent->SetEnabled(false); // disabled handlers hear nothing
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerDownHandler>(child->gameObject()), nullptr);
}

} // namespace
} // namespace Engine::Testing
