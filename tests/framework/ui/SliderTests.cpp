// Sliders: clamping and whole numbers, events once per change, the fill and handle anchors, pointer
// presses and drags, and steps from navigation moves.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/FieldInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/ui/BaseEventData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "framework/kernel/events/EventCommandRegistry.h"
#include "framework/ui/Slider.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Vantrel::UI::Testing {
namespace {

using Engine::RectTransform;

// The designer's calls and the binding event, in the order they ran.
std::vector<std::string>& Heard() {
    // Created at the first call, so it does not depend on the order in which the file's other
    // statics are initialized.
    static std::vector<std::string> heard;
    return heard;
}

struct SliderCommands {
    // Written as a whole number to keep the expected strings short: 3.0 gives "call 3".
    static void Took(float value) { Heard().push_back("call " + std::to_string(static_cast<int>(value))); }
};

// Runs while the program's statics are initialized, so the command is known before the first test.
// The two strings must match the classType and classMethod of the action that names it.
const bool commandsRegistered = [] {
    Events::EventCommandRegistry::Instance().Register<&SliderCommands::Took>("Tests.SliderCommands", "Took");
    return true;
}();
using Engine::Vector2;

class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Screen::ResetToDefaults();
        // A slider 100 wide in the middle of a 200 wide screen makes one pixel worth 0.01 of the
        // value, so expected values can be read off the pointer's x.
        Engine::Screen::SetSize(200, 100);
        world = std::make_unique<Engine::Testing::TestWorld>();
        auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceOverlay);
        RectTransform* root = Rect("Slider", canvas->transform(), {100, 20});
        RectTransform* fillArea = Rect("Fill Area", root->transform(), {100, 20});
        // Has no size of its own: its extent comes only from the anchors, which the slider moves
        // inside the fill area.
        fill = Rect("Fill", fillArea->transform(), {0, 0});
        fillImage = fill->gameObject()->AddComponent<Engine::Image>();
        RectTransform* handleArea = Rect("Handle Area", root->transform(), {100, 20});
        // Ten wide, so it reaches five pixels to each side of the value's position. The test that
        // grabs it off centre depends on this.
        handle = Rect("Handle", handleArea->transform(), {10, 0});
        slider = root->gameObject()->AddComponent<Slider>();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->ValueChanged().Add([this](const float& v) { changes.push_back(v); });
        world->Step();
    }
    void TearDown() override {
        world.reset();
        Engine::Screen::ResetToDefaults();
    }
    static RectTransform* Rect(const char* name, Engine::Transform* parent, const Vector2& size) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetSizeDelta(size);
        return rt;
    }
    // Press and current position are the same, so each event stands for a pointer at one point. A
    // drag is made by passing a second event with another x to OnDrag.
    Engine::PointerEventData Pointer(float screenX, float screenY) {
        Engine::PointerEventData data(nullptr);
        data.SetButton(Engine::PointerEventData::InputButton::Left);
        data.SetPosition({screenX, screenY});
        data.SetPressPosition({screenX, screenY});
        return data;
    }
    // Hands the move straight to the slider, with no event system or selected object involved.
    void Move(Engine::MoveDirection direction) {
        Engine::AxisEventData data(nullptr);
        data.SetMoveDir(direction);
        slider->OnMove(data);
    }

    std::unique_ptr<Engine::Testing::TestWorld> world;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    Engine::Image* fillImage = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

struct WholeCase {
    float input;
    // The value expected after rounding and clamping.
    float held;
};

class WholeNumberSlider : public SliderTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeNumberSlider, HoldsTheNearestWholeNumberInRange) {
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(GetParam().input);
    EXPECT_EQ(slider->value(), GetParam().held);
}

// 2.5 goes to 2 and 3.5 to 4: a half goes to the even neighbour. 11 and -3 end at the limits 10
// and 0, and 6.4 shows ordinary rounding.
INSTANTIATE_TEST_SUITE_P(, WholeNumberSlider,
                         ::testing::Values(WholeCase{2.5f, 2.0f}, WholeCase{3.5f, 4.0f},
                                           WholeCase{11.0f, 10.0f}, WholeCase{-3.0f, 0.0f},
                                           WholeCase{6.4f, 6.0f}));

TEST_F(SliderTest, TheSameValueTwiceRaisesTheEventsOnce) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
}

TEST_F(SliderTest, AMinimumAboveTheValueMovesItThereWithEvents) {
    slider->SetMaxValue(10.0f);
    slider->SetValue(2.0f);
    // Drops the event from setting 2, so that only what the new minimum causes is compared.
    changes.clear();
    slider->SetMinValue(4.0f);
    EXPECT_EQ(slider->value(), 4.0f);
    EXPECT_EQ(changes, (std::vector<float>{4.0f}));
}

TEST_F(SliderTest, EqualMinimumAndMaximumGiveNormalizedZero) {
    slider->SetMinValue(3.0f);
    slider->SetMaxValue(3.0f);
    // The range has no length, so dividing by it would be 0 / 0. The slider gives 0 instead of a
    // value that is not a number.
    EXPECT_EQ(slider->value(), 3.0f);
    EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueAndTheReversal) {
    slider->SetValue(0.25f);
    // The fill runs from the start of its area to the value, while both handle anchors sit on the
    // value itself.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.25f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    // Reversed, the position is 1 - 0.25 = 0.75, and the fill covers the rest up to 1.
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.75f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
    slider->SetDirection(Slider::Direction::BottomToTop);
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 0.25f);
    // The fill now follows the vertical axis, so the horizontal one has to go back to its full
    // width.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, AFilledImageTakesTheValueAsItsFillAmount) {
    fillImage->SetType(Engine::Image::Type::Filled);
    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.4f);
    // For a filled image the anchors stay at full width. Were they narrowed as well, only 0.4 of
    // 0.4, or 0.16 of the area, would appear filled.
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1.0f);
}

TEST_F(SliderTest, APressBesideTheHandleJumpsToThePointerAndADragFollowsIt) {
    // The slider spans screen x 50..150; the handle sits at 50.
    auto press = Pointer(75, 50);
    slider->OnPointerDown(press);
    // (75 - 50) / 100 = 0.25; the drag below gives (140 - 50) / 100 = 0.9 in the same way.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    auto drag = Pointer(140, 50);
    slider->OnDrag(drag);
    EXPECT_NEAR(slider->value(), 0.9f, 1e-4f);
    auto outside = Pointer(190, 50);
    slider->OnDrag(outside);
    // Position 190 would be 1.4, which is clamped to the maximum.
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, AHandleTakenOffCentreKeepsItsOffsetWhileDragged) {
    slider->SetValue(0.5f); // handle over screen x 95..105
    auto press = Pointer(103, 50);
    slider->OnPointerDown(press);
    // The press is 3 right of the handle's centre at 100 but still on the handle, so the value
    // does not jump to 0.53.
    EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
    auto drag = Pointer(113, 50);
    slider->OnDrag(drag);
    // The offset of 3 is taken off again: 113 - 3 = 110, and (110 - 50) / 100 = 0.6.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4f);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresPointers) {
    slider->SetInteractable(false);
    auto press = Pointer(75, 50);
    slider->OnPointerDown(press);
    slider->OnDrag(press);
    EXPECT_EQ(slider->value(), 0.0f);
}

TEST_F(SliderTest, MovesAlongTheAxisStepAndAReversedSliderStepsTheOtherWay) {
    slider->SetValue(0.5f);
    Move(Engine::MoveDirection::Right);
    // One move changes the value by a tenth of the 0 to 1 range. The two moves to the left then
    // take 0.6 to 0.4.
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f);
    Move(Engine::MoveDirection::Left);
    Move(Engine::MoveDirection::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    Move(Engine::MoveDirection::Right);
    // Reversed, a move to the right lowers the value, from 0.4 to 0.3.
    EXPECT_NEAR(slider->value(), 0.3f, 1e-5f);
    slider->SetMaxValue(10.0f);
    slider->SetWholeNumbers(true);
    slider->SetDirection(Slider::Direction::BottomToTop);
    Move(Engine::MoveDirection::Up);
    // With whole numbers on, 0.3 has become 0, and one step up along the vertical axis gives 1.
    EXPECT_EQ(slider->value(), 1.0f);
}

TEST_F(SliderTest, AfterAnAnimationTheValueIsClampedAndReported) {
    slider->SetValue(0.5f);
    changes.clear();
    Engine::UICallbacks::AnimationApplied(*slider);
    // The value is the same as before, yet an event is raised, whereas SetValue stays silent for
    // an unchanged value.
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.5f);
}

TEST_F(SliderTest, AStoredValueOutOfRangeIsClampedOnEnableWithoutEvents) {
    slider->SetEnabled(false);
    const Engine::FieldInfo* stored = Engine::TypeOf<Slider>()->FindField("m_Value");
    ASSERT_NE(stored, nullptr);
    // Writes the field directly and so goes round the clamping in SetValue, as loading stored data
    // may do. std::any keeps the exact type, hence the float literal.
    ASSERT_TRUE(stored->Set(static_cast<void*>(slider), std::any(20.0f)));
    changes.clear();
    slider->SetEnabled(true);
    // Enabling brings 20 down to the maximum of 1 and moves the handle there, but listeners are
    // not told.
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 1.0f);
}

TEST_F(SliderTest, ContentBindingReadsAndSetsTheValue) {
    IContentContainer<float>& content = *slider;
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(10.0f);
    content.SetContent(6.6f);
    EXPECT_EQ(content.Content(), 7.0f);
    // The event carries the rounded value that the slider holds, not the 6.6 that was passed in.
    EXPECT_EQ(changes, (std::vector<float>{7.0f}));
}

TEST_F(SliderTest, TheDesignersCallsTakeTheValueBeforeTheBindingHearsIt) {
    ASSERT_TRUE(commandsRegistered);
    // The list is shared by the whole process, so entries from earlier calls are removed first.
    Heard().clear();
    Events::EventAction<> action;
    action.actionType = Events::ActionType::Static;
    action.classType = "Tests.SliderCommands";
    action.classMethod = "Took";
    // The command receives the value that the event carries, which is why the expected entry is
    // "call 3".
    action.parameterType = Events::ParameterType::EventDefined;
    // Configured before the slider starts up, as a loaded object is.
    auto* object = Engine::GameObject::Create("Configured");
    object->SetActive(false);
    auto* configured = object->AddComponent<Slider>();
    configured->m_OnValueChanged.actions = {action};
    object->SetActive(true);
    configured->ValueChanged().Add(
        [](const float& v) { Heard().push_back("bound " + std::to_string(static_cast<int>(v))); });
    // Raised first, since the default maximum of 1 would clamp the 3 below. This slider has
    // neither fill nor handle and works without them.
    configured->SetMaxValue(10.0f);
    configured->SetValue(3.0f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"call 3", "bound 3"}));
}

} // namespace
} // namespace Vantrel::UI::Testing
