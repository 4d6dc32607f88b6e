// Click-to-focus of the framework's controls: the nearest focusable window above a control takes the
// click, for every kind of control and every pointer button.
#include "UITestSupport.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/StandaloneInputModule.h"
#include "framework/ui/InputField.h"
#include "framework/ui/Label.h"
#include "framework/ui/Selectable.h"
#include "framework/ui/Toggle.h"

namespace Vantrel::UI::Testing {
namespace {

// Starts with two shown windows of which the front one has focus. The tests click controls mostly
// in the back one, so a change of focus is easy to see.
class ClickToFocus : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto* es = Engine::GameObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        es->AddComponent<Engine::StandaloneInputModule>();
        front = Make<TestFree>("Front");
        back = Make<TestFree>("Back");
        // Shown first and settled before the other, so that the front window is the last to take
        // focus.
        back->Show();
        Settle();
        front->Show();
        Settle();
        // Without this starting point a test that expects the front window to keep or lose focus
        // would prove nothing.
        ASSERT_TRUE(front->IsFocused());
    }
    template <class T> T* Control(Engine::Transform* parent) {
        auto* rect = Engine::RectTransform::Create("Control", parent);
        rect->gameObject()->AddComponent<Engine::Image>();
        return rect->gameObject()->AddComponent<T>();
    }
    // Calls the handler directly, with no raycast, so the size and position of the control and any
    // window covering it play no part.
    static void Click(Selectable* control, Engine::PointerEventData::InputButton which) {
        Engine::PointerEventData data(Engine::EventSystem::current());
        data.SetButton(which);
        control->OnPointerClick(data);
    }

    TestFree* front = nullptr;
    TestFree* back = nullptr;
};

TEST_F(ClickToFocus, TheNearestFocusableWindowAboveTheControlTakesTheClick) {
    // A plain object between the window and the control does not stop the walk.
    auto* panel = Engine::RectTransform::Create("Panel", back->transform());
    auto* control = Control<Selectable>(panel->transform());
    // The middle button shows that focusing a window is not tied to the left button, which is the
    // one that operates controls.
    Click(control, Engine::PointerEventData::InputButton::Middle);
    EXPECT_TRUE(back->IsFocused());
    EXPECT_FALSE(front->IsFocused());
}

TEST_F(ClickToFocus, AControlOutsideAnyWindowChangesNoFocus) {
    // Its parent is the canvas itself, so the walk upwards ends without finding a window and focus
    // stays where it was.
    auto* control = Control<Selectable>(canvas->transform());
    Click(control, Engine::PointerEventData::InputButton::Left);
    EXPECT_TRUE(front->IsFocused());
    EXPECT_FALSE(back->IsFocused());
}

TEST_F(ClickToFocus, AToggleFocusesItsWindowBeforeItFlips) {
    auto* toggle = Control<Toggle>(back->transform());
    bool focusedWhenFlipped = false;
    // Records the focus at the moment of the flip. A check after the click could not tell which of
    // the two came first.
    toggle->ValueChanged().Add([&](const bool&) { focusedWhenFlipped = back->IsFocused(); });
    Click(toggle, Engine::PointerEventData::InputButton::Left);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(focusedWhenFlipped);
}

TEST_F(ClickToFocus, AnInputFieldFocusesItsWindowAndStartsEditing) {
    auto* field = Control<InputField>(back->transform());
    auto* text = Engine::RectTransform::Create("Text", field->transform());
    text->SetSizeDelta({100, 20});
    auto* label = text->gameObject()->AddComponent<Label>();
    // A label without a font only waits, so the field's text component needs one before it can
    // show anything.
    label->SetFont(Engine::Font::GetDefault());
    field->SetTextComponent(label);
    // The right button focuses the window but does not start editing. The step after it gives an
    // edit time to begin, so the check that follows is meaningful.
    Click(field, Engine::PointerEventData::InputButton::Right);
    EXPECT_TRUE(back->IsFocused());
    Step();
    EXPECT_FALSE(field->isFocused());
    Click(field, Engine::PointerEventData::InputButton::Left);
    // Editing is checked after a frame, in the same way as for the right button, so the button is
    // the only difference.
    Step();
    EXPECT_TRUE(field->isFocused());
}

} // namespace
} // namespace Vantrel::UI::Testing
