// Selectables: state transitions (tint fades, sprite swaps, triggers), interactability through canvas
// groups, navigation between neighbours, buttons, scrollbars and drop-downs.
#include "engine/ui/UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Scrollbar.h"
#include "engine/render/Sprite.h"
#include "engine/ui/StandaloneInputModule.h"

#include "engine/render/Texture2D.h"

namespace Engine::Testing {
namespace {

// Tests queue pointer events in input, and Step() passes them through the input module and the
// raycaster to the controls. Controls are placed from the middle of the 200 x 100 screen, so one
// at (0, 0) is hit at (100, 50).
class Selectables : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* es = GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>()->SetInput(&input);
        canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
    }
    // No target graphic is set here; Tint() relies on the button using the Image on its own
    // object.
    Button* MakeButton(const std::string& name, const Vector2& position) {
        Image* image = MakeImage(name, canvas->transform(), {40, 20}, Color::white(), position);
        return image->gameObject()->AddComponent<Button>();
    }
    // The tint lives in the canvas renderer, apart from the Image's own colour, so that is where a
    // fade has to be read.
    static Color Tint(Selectable* s) { return s->targetGraphic()->canvasRenderer()->GetColor(); }

    QueuedPointerInput input;
    EventSystem* eventSystem = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(Selectables, ColourTintFadesToEachStatesColourOverTheFadeDuration) {
    Button* button = MakeButton("Button", {0, 0});
    ColorBlock colors;
    colors.highlightedColor = Color::red();
    colors.pressedColor = Color::blue();
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Step();
    EXPECT_EQ(Tint(button), Color::white());
    input.MouseMove({100, 50});
    Step(); // the fade starts
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Highlighted);
    Step(2); // a third of the way
    // From white to red the green channel falls from 1 to 0. The bounds rule out both a fade that
    // hasn't moved and a colour that switched at once.
    const Color midway = Tint(button);
    EXPECT_GT(midway.g, 0.2f);
    EXPECT_LT(midway.g, 0.9f);
    Step(10);
    EXPECT_EQ(Tint(button), Color::red());
    input.MouseDown(0, {100, 50});
    Step(10);
    EXPECT_EQ(Tint(button), Color::blue());
}

TEST_F(Selectables, NotInteractableShowsTheDisabledColourAtOnceWhenInstant) {
    Button* button = MakeButton("Button", {0, 0});
    Step();
    button->SetInteractable(false);
    // The state changes immediately, while the colour still has to fade; hence the frames before
    // the tint is checked.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Disabled);
    Step(20);
    EXPECT_EQ(Tint(button), button->colors().disabledColor);
    // Enabling again shows the current state instantly.
    button->SetEnabled(false);
    button->SetInteractable(true);
    button->SetEnabled(true);
    // There is no Step after enabling, so the colour must have been applied without a fade.
    EXPECT_EQ(Tint(button), button->colors().normalColor);
}

TEST_F(Selectables, CanvasGroupThatIsNotInteractableDisablesItsControlsAndTheirClicks) {
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {200, 100});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* image = MakeImage("Button", panel->transform(), {40, 20}, Color::white());
    Button* button = image->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    Step();
    group->SetInteractable(false);
    // The button's own flag is untouched; the answer also takes in the group above it.
    EXPECT_FALSE(button->IsInteractable());
    // Press and release are queued together and handled in a single frame, which is enough for a
    // click.
    input.Down(0, {100, 50});
    input.Up(0, {100, 50});
    Step();
    EXPECT_EQ(clicks, 0);
    group->SetInteractable(true);
    input.Down(0, {100, 50});
    input.Up(0, {100, 50});
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Selectables, SpriteSwapShowsEachStatesSprite) {
    Button* button = MakeButton("Button", {0, 0});
    auto texture = std::make_shared<Texture2D>(4, 4);
    SpriteState sprites;
    // Only the pressed state gets a sprite. The other states have none, so after the release the
    // override goes back to null.
    sprites.pressedSprite = Sprite::Create(texture, {0, 0, 4, 4});
    button->SetSpriteState(sprites);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    Step();
    input.Down(0, {100, 50});
    Step();
    EXPECT_EQ(button->image()->overrideSprite(), sprites.pressedSprite);
    input.Up(0, {100, 50});
    Step();
    EXPECT_EQ(button->image()->overrideSprite(), nullptr);
    button->SetTransition(Selectable::Transition::Animation);
    button->SetInteractable(false);
    // The trigger is recorded as soon as the state changes, without a frame step.
    EXPECT_EQ(button->lastAnimationTrigger(), "Disabled");
}

TEST_F(Selectables, AutomaticNavigationFindsTheNearestNeighbourInEachDirection) {
    Button* centre = MakeButton("Centre", {0, 0});
    Button* right = MakeButton("Right", {60, 0});
    Button* farRight = MakeButton("FarRight", {120, 0});
    Button* up = MakeButton("Up", {0, 40});
    // FarRight also lies in this direction, but at 120 it is twice as far away as Right.
    EXPECT_EQ(centre->FindSelectableOnRight(), right);
    EXPECT_EQ(right->FindSelectableOnRight(), farRight);
    EXPECT_EQ(centre->FindSelectableOnUp(), up);
    EXPECT_EQ(centre->FindSelectableOnDown(), nullptr);
    Navigation explicitNav;
    explicitNav.mode = Navigation::Mode::Explicit;
    explicitNav.selectOnRight = farRight;
    centre->SetNavigation(explicitNav);
    EXPECT_EQ(centre->FindSelectableOnRight(), farRight);
    // In explicit mode only the neighbours that were set count, so Up isn't found although it is
    // still there.
    EXPECT_EQ(centre->FindSelectableOnUp(), nullptr);
    right->SetInteractable(false);
    Navigation automatic;
    centre->SetNavigation(automatic);
    // Right is nearer but no longer interactable, so the search goes on to the next candidate.
    EXPECT_EQ(centre->FindSelectableOnRight(), farRight); // disabled ones are passed over
}

TEST_F(Selectables, SubmitPressesAndShowsThePressedStateForTheFade) {
    Button* button = MakeButton("Button", {0, 0});
    int clicks = 0;
    button->onClick += [&] { ++clicks; };
    ColorBlock colors;
    colors.pressedColor = Color::blue();
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    Step();
    BaseEventData data(eventSystem);
    // The handler is called directly, without a pointer, and the click is raised before it
    // returns.
    button->OnSubmit(data);
    EXPECT_EQ(clicks, 1);
    Step(4);
    // The red channel falls from 1 to 0 on the way to blue, so a value below 0.6 shows the fade
    // well under way.
    EXPECT_LT(Tint(button).r, 0.6f); // fading towards the pressed blue
    Step(30);
    EXPECT_EQ(Tint(button), Color::white()); // and back once the fade's time has passed
    // Not interactable: no press and no pressed look.
    button->SetInteractable(false);
    // Lets the fade to the disabled colour finish, so the submit that follows acts on a settled
    // button.
    Step(30);
    button->OnSubmit(data);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Selectables, ScrollbarDragMovesItsValueAndItsHandle) {
    RectTransform* bar = MakeRect("Scrollbar", canvas->transform(), {100, 20});
    RectTransform* area = MakeRect("Sliding Area", bar->transform(), {0, 0});
    // The area is stretched over the whole bar, so the handle's track is the bar's full 100
    // pixels.
    area->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Image* handle = MakeImage("Handle", area->transform(), {0, 0}, Color::white());
    Image* background = bar->gameObject()->AddComponent<Image>();
    Scrollbar* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->SetTargetGraphic(background);
    scrollbar->SetHandleRect(handle->rectTransform());
    scrollbar->SetSize(0.2f);
    float reported = -1;
    scrollbar->onValueChanged += [&](float v) { reported = v; };
    Step();
    // The handle covers 20 % at the left: grabbed in its middle and moved 40 pixels right.
    input.Down(0, {60, 50});
    input.Move(0, {80, 50});
    input.Move(0, {100, 50});
    input.Up(0, {100, 50});
    Step();
    // The bar covers x 50 to 150 and the handle is 20 pixels wide, which leaves 80 pixels of
    // travel. Moving 40 of them gives 0.5.
    EXPECT_NEAR(scrollbar->value(), 0.5f, 0.01f);
    EXPECT_NEAR(reported, 0.5f, 0.01f);
    // The handle's lower anchor is the value times the free part, 0.5 * (1 - 0.2) = 0.4, and its
    // size of 0.2 is added for the upper one.
    EXPECT_NEAR(handle->rectTransform()->anchorMin().x, 0.4f, 0.01f);
    EXPECT_NEAR(handle->rectTransform()->anchorMax().x, 0.6f, 0.01f);
    // Three steps allow the values 0, 0.5 and 1. The current 0.5 is one of them and stays, while
    // 0.8 below is rounded to 1.
    scrollbar->SetNumberOfSteps(3);
    EXPECT_FLOAT_EQ(scrollbar->value(), 0.5f);
    scrollbar->SetValueWithoutNotify(0.8f);
    EXPECT_FLOAT_EQ(scrollbar->value(), 1.0f);
    // The last value reported is still the drag's, so the silent setter changed the value without
    // raising the event.
    EXPECT_NEAR(reported, 0.5f, 0.01f);
}

TEST_F(Selectables, DropdownShowsItsOptionsAndAChoiceClosesIt) {
    Image* image = MakeImage("Dropdown", canvas->transform(), {80, 20}, Color::white(), {0, 30});
    Dropdown* dropdown = image->gameObject()->AddComponent<Dropdown>();
    Text* caption = MakeText("Label", image->transform(), {80, 20}, "");
    RectTransform* list = MakeRect("Template", image->transform(), {0, 60});
    // Anchored to the caption's bottom edge with its pivot at the top, the list hangs down from y
    // 70 to y 10 on the screen.
    list->Set({0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 60});
    dropdown->SetTemplate(list);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"Easy", "Normal", "Hard"});
    // Starts at -1, which is no option's index, so that even a choice of the first option would
    // show.
    int chosen = -1;
    dropdown->onValueChanged += [&](int v) { chosen = v; };
    // The caption takes the first option's text as soon as the options are added, before any frame
    // runs.
    EXPECT_EQ(caption->text(), "Easy");
    Step();
    input.Down(0, {100, 80});
    input.Up(0, {100, 80});
    Step(2);
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->items().size(), 3u);
    // The template object itself is what opens as the list, so its active flag follows the
    // expanded state.
    EXPECT_TRUE(list->gameObject()->activeSelf());
    // The list hangs below the caption: the third option is 50 pixels below its top.
    input.Down(0, {100, 70 - 50});
    input.Up(0, {100, 70 - 50});
    Step(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(caption->text(), "Hard");
    EXPECT_FALSE(list->gameObject()->activeSelf());
    // A press outside an open list closes it without a choice.
    dropdown->Show();
    Step();
    input.Down(0, {5, 5});
    input.Up(0, {5, 5});
    Step(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    // Closing without a choice leaves the earlier selection, index 2, as it was.
    EXPECT_EQ(dropdown->value(), 2);
}

} // namespace
} // namespace Engine::Testing
