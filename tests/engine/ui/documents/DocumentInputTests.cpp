// Documents driven through the engine's input: clicks on buttons (enabled and disabled), toggles,
// picking "ignore", panels taking pointers top-most first, sliders, foldouts, dropdowns, text fields,
// and scheduled callbacks that stop once their element leaves the panel.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/InputMethod.h"
#include "engine/ui/KeyEventQueue.h"
#include "engine/ui/documents/Controls.h"
#include "engine/ui/documents/ScrollView.h"
#include "engine/ui/documents/UIDocument.h"

#include <gtest/gtest.h>

namespace Engine::UIElements {
namespace {

// One document on a screen of 200 by 100. Tests place elements at fixed points, step once so that
// they are laid out, and then send input, which steps the world by itself.
class DocumentInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen settings are static and outlive a test, so they are reset both before and after.
        Screen::ResetToDefaults();
        // Together with the constant pixel size of the panels this makes one panel unit one pixel,
        // so the numbers in the tests can be used for both.
        Screen::SetSize(200, 100);
        world = std::make_unique<Testing::TestWorld>();
        // The world has to exist by now: GameObject::Create is not told which world to use.
        document = MakeDocument("Document", 0.0f);
        world->Step();
    }
    void TearDown() override {
        // This takes the game objects with it, and the raw document pointer must not be used
        // afterwards.
        world.reset();
        Screen::ResetToDefaults();
    }
    UIDocument* MakeDocument(const std::string& name, float order) {
        auto settings = std::make_shared<PanelSettings>();
        // Panels with a higher order lie on top and are asked first for pointer input.
        settings->sortingOrder = order;
        settings->scaleMode = PanelScaleMode::ConstantPixelSize;
        GameObject* go = GameObject::Create(name);
        UIDocument* d = go->AddComponent<UIDocument>();
        d->SetPanelSettings(settings);
        // Settings given after enabling reach the panel too.
        return d;
    }
    // An element at a fixed place of the panel (from the top left).
    template <class T> std::shared_ptr<T> Place(std::shared_ptr<T> e, float x, float y, float w, float h,
                                                UIDocument* on = nullptr) {
        // Absolute positions keep elements from pushing each other around, so a test can work out
        // beforehand what lies under a point.
        e->style()
            .SetPosition(Position::Absolute)
            .SetLength(StyleProperty::Left, Length::Px(x))
            .SetLength(StyleProperty::Top, Length::Px(y))
            .SetLength(StyleProperty::Width, Length::Px(w))
            .SetLength(StyleProperty::Height, Length::Px(h));
        (on ? on : document)->rootVisualElement()->Add(e);
        // The caller's pointer keeps the element alive even after it has been taken out of the
        // panel.
        return e;
    }
    // A press and a release at a panel point (screen pixels are from the bottom left), one frame each.
    void Press(float x, float y) { Input(InputEventType::MouseDown, x, y); }
    void Release(float x, float y) { Input(InputEventType::MouseUp, x, y); }
    void Move(float x, float y) { Input(InputEventType::MouseMove, x, y); }
    // Takes two frames, so a handler has run by the time this returns.
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    void Input(InputEventType type, float x, float y) {
        // Panel points count down from the top and screen points up from the bottom, so panel
        // point (20, 15) is sent as (20, 85). The 100 is the screen height from SetUp.
        world->Extension<InputSystem>().Enqueue(InputEvent::Mouse(type, 0, {x, 100.0f - y}));
        world->Step();
    }

    std::unique_ptr<Testing::TestWorld> world;
    UIDocument* document = nullptr;
};

TEST_F(DocumentInput, AButtonClicksOncePerPressAndReleaseOverItAndNeverWhileDisabled) {
    // The button covers x 10 to 60 and y 10 to 30: the point (20, 15) is on it and (100, 80) is
    // not.
    auto button = Place(std::make_shared<Button>("Go"), 10, 10, 50, 20);
    int clicks = 0;
    button->clicked.Add([&] { ++clicks; });
    // Before this step the button has no laid out place, and a click could not find it.
    world->Step();

    Click(20, 15);
    EXPECT_EQ(clicks, 1);
    Press(20, 15);
    EXPECT_EQ(clicks, 1) << "a press alone is no click";
    Release(100, 80);
    EXPECT_EQ(clicks, 1) << "released away from the button";
    // The other way round: the release is over the button but the press was not, so the button
    // must remember where the press began.
    Press(100, 80);
    Release(20, 15);
    EXPECT_EQ(clicks, 1) << "pressed elsewhere";

    button->SetEnabled(false);
    Click(20, 15);
    EXPECT_EQ(clicks, 1);
    // The disabled click must not be kept for later: enabling the button and clicking once adds
    // exactly one.
    button->SetEnabled(true);
    Click(20, 15);
    EXPECT_EQ(clicks, 2);
}

TEST_F(DocumentInput, AToggleFlipsWithOneChangeAndSettingWithoutNotifyRaisesNone) {
    auto toggle = Place(std::make_shared<Toggle>("Sound"), 10, 10, 100, 20);
    std::vector<ChangeEvent<bool>> changes;
    // The events are copied, since the reference is for the duration of the call and the values
    // are checked later.
    toggle->valueChanged.Add([&](const ChangeEvent<bool>& e) { changes.push_back(e); });
    world->Step();

    Click(30, 15);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].previousValue);
    EXPECT_TRUE(changes[0].newValue);
    EXPECT_TRUE(toggle->value());

    toggle->SetValueWithoutNotify(false);
    EXPECT_FALSE(toggle->value());
    // The value is false already, so setting it again is no change and raises nothing. The count
    // of one covers both this call and the silent one above.
    toggle->SetValue(false);
    EXPECT_EQ(changes.size(), 1u);
    Click(30, 15);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(DocumentInput, PickingIgnoreLetsTheClickReachTheElementBelow) {
    auto below = Place(std::make_shared<Button>("Below"), 10, 10, 80, 40);
    // Added after the button, so it lies above it, and it covers the whole panel. A plain element
    // takes pointers too, even though it does nothing with them.
    auto cover = Place(std::make_shared<VisualElement>("cover"), 0, 0, 200, 100);
    int clicks = 0;
    below->clicked.Add([&] { ++clicks; });
    world->Step();

    Click(30, 20);
    EXPECT_EQ(clicks, 0) << "the cover is on top and takes the click";
    cover->SetPickingMode(PickingMode::Ignore);
    Click(30, 20);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DocumentInput, TheTopMostPanelTakesThePointerFirstAndKeepsItFromThoseBelow) {
    // Order 10 against the 0 of the fixture's document puts this panel on top.
    UIDocument* top = MakeDocument("Top", 10.0f);
    world->Step();
    // The lower button fills its whole panel, so it lies under both points clicked below. The
    // upper one ends at x 60 and y 30.
    auto lower = Place(std::make_shared<Button>("Lower"), 0, 0, 200, 100);
    auto upper = Place(std::make_shared<Button>("Upper"), 10, 10, 50, 20, top);
    int lowerClicks = 0, upperClicks = 0;
    lower->clicked.Add([&] { ++lowerClicks; });
    upper->clicked.Add([&] { ++upperClicks; });
    world->Step();

    Click(20, 15);
    EXPECT_EQ(upperClicks, 1);
    EXPECT_EQ(lowerClicks, 0);
    // The root of the top panel is no target by itself, otherwise it would swallow this click.
    Click(150, 80);
    EXPECT_EQ(lowerClicks, 1) << "where the top panel has nothing, the one below gets it";
}

TEST_F(DocumentInput, AScheduledCallbackStopsOnceItsElementLeavesThePanel) {
    auto e = Place(std::make_shared<VisualElement>("ticker"), 0, 0, 10, 10);
    int runs = 0;
    std::shared_ptr<ScheduledItem> item = e->Schedule([&] { ++runs; });
    // Without an interval the callback runs once a frame, so three steps make three runs.
    world->Step(3);
    EXPECT_EQ(runs, 3);
    item->Pause();
    world->Step();
    EXPECT_EQ(runs, 3);
    item->Resume();
    world->Step();
    EXPECT_EQ(runs, 4);

    // The element itself lives on, because the test still holds it. What ends its callbacks is
    // leaving the panel, not being destroyed.
    e->RemoveFromHierarchy();
    world->Step(2);
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(item->isDetached());
    document->rootVisualElement()->Add(e);
    world->Step(2);
    EXPECT_EQ(runs, 4) << "a removed element's callbacks stop for good";
}

TEST_F(DocumentInput, ASliderFollowsPressAndDragAndKeepsWithinItsEnds) {
    auto slider = Place(std::make_shared<Slider>(std::string(), 0.0f, 10.0f), 0, 10, 200, 20);
    std::vector<float> values;
    slider->valueChanged.Add([&](const ChangeEvent<float>& e) { values.push_back(e.newValue); });
    world->Step();

    // The track is 200 wide for values from 0 to 10, so x 50 gives 50 / 200 * 10 = 2.5 and x 150
    // gives 7.5. A press sets the value at once, without a drag.
    Press(50, 20);
    EXPECT_NEAR(slider->value(), 2.5f, 0.01f);
    Move(150, 20);
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    // This point is outside the slider and even the screen. The slider has to keep following the
    // pointer until the release, and the value stops at its upper end.
    Move(400, 20);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "dragged past the end";
    Release(400, 20);
    // One change for the press and one for each of the two moves. The release happens at the value
    // already reached and adds none.
    EXPECT_EQ(values.size(), 3u);
    // Setting without notice still applies the limits: -3 becomes 0.
    slider->SetValueWithoutNotify(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(values.size(), 3u);
    slider->SetHighValue(5.0f);
    slider->SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
}

TEST_F(DocumentInput, AFoldoutOpensFromItsHeaderAndShowsItsContentOnlyWhileOpen) {
    auto foldout = Place(std::make_shared<Foldout>("Section"), 0, 0, 200, 100);
    auto inside = std::make_shared<Label>("inside");
    foldout->Add(inside);
    // Closed before the first step and without an event, so the list below holds nothing but what
    // the click causes.
    foldout->SetValueWithoutNotify(false);
    std::vector<bool> opened;
    foldout->valueChanged.Add([&](const ChangeEvent<bool>& e) { opened.push_back(e.newValue); });
    world->Step();
    // Add puts children into the content container rather than beside the header, which is what
    // lets the foldout hide them together.
    EXPECT_EQ(inside->parent(), foldout->contentContainer());
    EXPECT_FALSE(inside->displayedInHierarchy());

    // The header's size comes from layout, so its bounds are read after the step instead of being
    // written down as numbers.
    const Rect header = foldout->toggle().worldBound();
    Click(header.x + 5, header.y + header.height / 2);
    EXPECT_EQ(opened, std::vector<bool>{true});
    EXPECT_TRUE(inside->displayedInHierarchy());
    EXPECT_GT(inside->worldBound().y, header.y);
}

TEST_F(DocumentInput, ADropdownOpensItsListAndReportsTheChosenText) {
    auto field = Place(std::make_shared<DropdownField>("Mode", std::vector<std::string>{"One", "Two", "Three"}, 0),
                       0, 0, 200, 20);
    std::vector<std::string> chosen;
    field->valueChanged.Add([&](const ChangeEvent<std::string>& e) { chosen.push_back(e.newValue); });
    world->Step();
    EXPECT_EQ(field->value(), "One");

    // The point is on the right of the field, away from the label at its front.
    Click(150, 10);
    ASSERT_TRUE(field->isMenuOpen());
    std::vector<Button*> items = field->menuItems();
    ASSERT_EQ(items.size(), 3u);
    // The items come into being with the click. They need a frame of layout before their bounds
    // can be used for the next one.
    world->Step();
    const Rect two = items[1]->worldBound();
    Click(two.x + 2, two.y + two.height / 2);
    EXPECT_FALSE(field->isMenuOpen());
    // One entry also shows that neither the first value nor opening the list counted as a change.
    EXPECT_EQ(chosen, std::vector<std::string>{"Two"});
    EXPECT_EQ(field->value(), "Two");
}

TEST_F(DocumentInput, ATextFieldTakesKeysWhileFocusedAndReportsEveryEdit) {
    auto field = Place(std::make_shared<TextField>(), 0, 0, 200, 20);
    std::vector<std::string> edits;
    field->valueChanged.Add([&](const ChangeEvent<std::string>& e) { edits.push_back(e.newValue); });
    world->Step();
    // A key sent without focus is used up in its frame. It must not turn up in the edits once the
    // field is clicked.
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::A, u'a'));
    world->Step(2);
    EXPECT_TRUE(edits.empty()) << "not focused";

    Click(50, 10);
    EXPECT_TRUE(field->focused());
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::H, u'h'));
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::I, u'i'));
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::Backspace));
    // Events pushed now are handed out in the next frame; the second step makes sure that they
    // have been worked through.
    world->Step(2);
    // The three keys arrive in the same frame, yet each edit is reported by itself and in order.
    // Backspace has no character and is an edit all the same.
    EXPECT_EQ(edits, (std::vector<std::string>{"h", "hi", "h"}));
    KeyEventQueue::Push(KeyEvent::Key(KeyCode::Return));
    world->Step(2);
    // Return ends the editing in a field of one line.
    EXPECT_FALSE(field->focused());
}

TEST_F(DocumentInput, AScrollViewScrollsToShowAnElementAndByTheWheel) {
    auto scroll = Place(std::make_shared<ScrollView>(), 0, 0, 200, 50);
    std::vector<std::shared_ptr<Label>> rows;
    for (int i = 0; i < 20; ++i) {
        auto row = std::make_shared<Label>("row " + std::to_string(i));
        // Twenty rows of 10 make a content height of 200 in a view of 50, so the offset can go
        // from 0 to 200 - 50 = 150.
        row->style().SetLength(StyleProperty::Height, Length::Px(10));
        scroll->Add(row);
        rows.push_back(row);
    }
    world->Step();
    EXPECT_FLOAT_EQ(scroll->contentHeight(), 200.0f);
    EXPECT_EQ(scroll->horizontalScroller().resolvedStyle().display, DisplayStyle::None);

    scroll->ScrollTo(rows[12].get());
    world->Step();
    // Scrolling goes no further than needed. Row 12 lies from 120 to 130, below the view, so the
    // offset becomes 130 - 50 = 80.
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 80.0f) << "row 12 ends at 130: its bottom at the viewport's";
    EXPECT_NEAR(rows[12]->worldBound().yMax(), 50.0f, 0.01f);
    scroll->ScrollTo(rows[2].get());
    // Row 2 lies from 20 to 30, above the view that starts at 80, so this time its top is lined
    // up. The offset is right at once, without a step.
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 20.0f);
    scroll->SetScrollOffset(1000.0f);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 150.0f) << "kept within the content";
}

} // namespace
} // namespace Engine::UIElements

namespace Engine::UIElements {
namespace {

TEST_F(DocumentInput, AHandlerThatFailsIsReportedAndTheNextClickStillWorks) {
    auto button = Place(std::make_shared<Button>("Fails"), 10, 10, 50, 20);
    int clicks = 0;
    button->clicked.Add([&] {
        // Counted before the throw, so the total shows that the handler was really called for both
        // clicks.
        ++clicks;
        throw std::runtime_error("broken handler");
    });
    auto ticker = Place(std::make_shared<VisualElement>(), 100, 10, 10, 10);
    ticker->Schedule([] { throw std::runtime_error("broken tick"); });
    world->Step();
    // Capturing starts after the step above, in which the ticker has already failed once. The tick
    // error found below is therefore from a later run: failing does not end the schedule.
    Testing::LogCapture logs;
    Click(20, 15);
    Click(20, 15);
    EXPECT_EQ(clicks, 2);
    const auto errors = logs.Errors();
    // The whole message is compared, so changing its wording in the engine means changing it here.
    EXPECT_NE(std::find(errors.begin(), errors.end(), "UI document: a pointer handler failed: broken handler"),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "UI document: a scheduled callback failed: broken tick"),
              errors.end());
}

TEST_F(DocumentInput, ATextFieldShowsTheInputMethodsCompositionWithoutTakingIt) {
    auto field = Place(std::make_shared<TextField>("Name"), 0, 0, 200, 20);
    world->Step();
    // The field needs the focus first, since the composition belongs to the field being edited.
    Click(150, 10);
    InputMethod::SetCompositionString("ka");
    world->Step();
    // Unfinished input is shown but is not part of the value yet, so cancelling it leaves nothing
    // to undo.
    EXPECT_EQ(field->value(), "");
    // The empty first argument leaves the name open, and the label is found by its style class.
    EXPECT_EQ(field->Q<Label>({}, "text-field__input")->text(), "ka");
    InputMethod::Reset();
    world->Step();
    // The display has to follow the composition down to empty as well; otherwise ka would stay
    // visible while the value says nothing.
    EXPECT_EQ(field->Q<Label>({}, "text-field__input")->text(), "");
}

} // namespace
} // namespace Engine::UIElements
