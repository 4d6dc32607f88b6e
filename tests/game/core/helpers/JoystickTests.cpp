// The on-screen joystick: the input a finger gives, its dead zone, its edge, its axis options and the
// placement kinds of the variable joystick.
#include "engine/ui/UITestSupport.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "game/core/helpers/Joystick.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector2;
using Game::AxisOptions;

// A joystick filling a 200 x 100 screen, its background 100 x 100 at the centre (radius 50).
class JoystickTest : public Engine::Testing::UITest {
protected:
    // Builds the tree canvas, joystick, background, handle and wires up the two rectangles. No
    // frame has run when it returns, so tests set their options first and then call Step(), which
    // lets the joystick start with them. The canvas group is added because the joystick's start
    // changes its alpha.
    template <class T> T* Make() {
        Engine::Canvas* canvas = MakeCanvas();
        Engine::RectTransform* base = MakeRect("Joystick", canvas->transform(), {200, 100});
        base->gameObject()->AddComponent<Engine::CanvasGroup>();
        background = MakeRect("Background", base->transform(), {100, 100});
        handle = MakeRect("Handle", background->transform(), {30, 30});
        T* joystick = base->gameObject()->AddComponent<T>();
        joystick->background = background;
        joystick->handle = handle;
        return joystick;
    }
    // A press (then a drag step) at `offset` pixels from the background's centre.
    static void Press(Game::Joystick* joystick, const Vector2& offset) {
        Engine::PointerEventData data(nullptr);
        // The centre of the 200 x 100 screen is (100, 50), so an offset of (25, 0) is a press at
        // (125, 50).
        data.SetPosition(Vector2{100.0f, 50.0f} + offset);
        joystick->OnPointerDown(data);
    }

    // Set by Make() and owned by their game objects; null until it has been called.
    Engine::RectTransform* background = nullptr;
    Engine::RectTransform* handle = nullptr;
};

struct FingerCase {
    Vector2 offset;     // pixels from the centre
    Vector2 expected;   // the input
    Vector2 handleAt;   // the handle's position (handle range 0.8)
};
class JoystickFinger : public JoystickTest, public ::testing::WithParamInterface<FingerCase> {};

TEST_P(JoystickFinger, GivesTheInputOfItsPlaceWithinTheDeadZoneAndTheEdge) {
    auto* joystick = Make<Game::Joystick>();
    joystick->deadZone = -0.2f; // made positive at start
    joystick->handleRange = 0.8f;
    // Start runs in this step and works on the values set above; the next line checks that the
    // dead zone lost its sign.
    Step();
    EXPECT_FLOAT_EQ(joystick->deadZone, 0.2f);
    Press(joystick, GetParam().offset);
    EXPECT_NEAR(joystick->input.x, GetParam().expected.x, 1e-4f);
    EXPECT_NEAR(joystick->input.y, GetParam().expected.y, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition().x, GetParam().handleAt.x, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition().y, GetParam().handleAt.y, 1e-3f);
}

// Input is the offset divided by the radius of 50, and the handle sits at input x 50 x 0.8. So
// (25, 0) gives 0.5 and a handle at 20. Longer offsets are cut to length 1: (300, 400) is ten
// radii out and gives (0.6, 0.8), the same as (30, 40). An offset of 10 is exactly 0.2, which
// still counts as inside the dead zone.
INSTANTIATE_TEST_SUITE_P(
    , JoystickFinger,
    ::testing::Values(FingerCase{{7.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},        // 15 % of the radius
                      FingerCase{{0.0f, -10.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},      // on the dead zone
                      FingerCase{{25.0f, 0.0f}, {0.5f, 0.0f}, {20.0f, 0.0f}},
                      FingerCase{{50.0f, 0.0f}, {1.0f, 0.0f}, {40.0f, 0.0f}},      // the edge
                      FingerCase{{-150.0f, 0.0f}, {-1.0f, 0.0f}, {-40.0f, 0.0f}},  // beyond it
                      FingerCase{{30.0f, 40.0f}, {0.6f, 0.8f}, {24.0f, 32.0f}},
                      FingerCase{{300.0f, 400.0f}, {0.6f, 0.8f}, {24.0f, 32.0f}}));

TEST_F(JoystickTest, AHorizontalJoystickReportsNoVerticalInput) {
    auto* joystick = Make<Game::Joystick>();
    joystick->axisOptions = AxisOptions::Horizontal;
    Step();
    Press(joystick, {20.0f, 45.0f});
    EXPECT_FLOAT_EQ(joystick->Vertical(), 0.0f);
    // 20 / 50 = 0.4: the horizontal part is kept as it is while the vertical 45 is dropped.
    EXPECT_NEAR(joystick->Horizontal(), 0.4f, 1e-4f);
    Press(joystick, {0.0f, 45.0f});
    EXPECT_EQ(joystick->Direction(), (Vector2{0.0f, 0.0f}));
}

TEST_F(JoystickTest, SnappedAxesGiveMinusOneZeroOrOne) {
    auto* joystick = Make<Game::Joystick>();
    joystick->snapX = joystick->snapY = true;
    Step();
    // The offset is (0.1, 0.8) in radii. The small sideways part snaps to 0 and the upward part to
    // a full 1, not 0.8.
    Press(joystick, {5.0f, 40.0f}); // nearly straight up
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
    EXPECT_EQ(joystick->Vertical(), 1.0f);
    Press(joystick, {-40.0f, -5.0f}); // nearly straight left
    EXPECT_EQ(joystick->Horizontal(), -1.0f);
    EXPECT_EQ(joystick->Vertical(), 0.0f);
}

TEST_F(JoystickTest, ReleaseAndResetCentreTheHandleAndStartFadesItOut) {
    auto* joystick = Make<Game::Joystick>();
    int downs = 0, ups = 0;
    // The counters show that one press and one release raise each event exactly once.
    joystick->OnDragDown.Add([&] { ++downs; });
    joystick->OnDragUp.Add([&] { ++ups; });
    Step();
    EXPECT_EQ(joystick->GetComponent<Engine::CanvasGroup>()->alpha(), 0.0f) << "invisible for the race";
    Press(joystick, {20.0f, 0.0f});
    // A fresh event with no position set: the release centres the joystick wherever the finger
    // was.
    Engine::PointerEventData data(nullptr);
    joystick->OnPointerUp(data);
    EXPECT_EQ(joystick->input, (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(handle->anchoredPosition(), (Vector2{0.0f, 0.0f}));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    // Drive sets the input without a finger. The handle moves to 0.5 x 50 = 25, as the handle
    // range is left at its default here.
    joystick->Drive({0.5f, 0.0f});
    EXPECT_NEAR(handle->anchoredPosition().x, 25.0f, 1e-3f);
    joystick->Reset();
    EXPECT_EQ(joystick->Horizontal(), 0.0f);
}

TEST_F(JoystickTest, AFloatingJoystickAppearsWherePressedAndHidesOnRelease) {
    auto* joystick = Make<Game::VariableJoystick>();
    // The type must be set before the first step, because the start hides the background of a
    // floating joystick.
    joystick->joystickType = Game::JoystickType::Floating;
    Step();
    EXPECT_FALSE(background->gameObject()->activeSelf());
    Engine::PointerEventData data(nullptr);
    data.SetPosition({40.0f, 30.0f});
    joystick->OnPointerDown(data);
    EXPECT_TRUE(background->gameObject()->activeSelf());
    // The background moves under the finger. Its position counts from the screen centre: 40 - 100
    // = -60 and 30 - 50 = -20.
    EXPECT_NEAR(background->anchoredPosition().x, -60.0f, 1e-3f);
    EXPECT_NEAR(background->anchoredPosition().y, -20.0f, 1e-3f);
    EXPECT_EQ(joystick->input, (Vector2{0.0f, 0.0f})) << "pressed at its own centre";
    joystick->OnPointerUp(data);
    EXPECT_FALSE(background->gameObject()->activeSelf());
}

TEST_F(JoystickTest, ADynamicJoystickTrailsAFingerThatLeavesIt) {
    auto* joystick = Make<Game::VariableJoystick>();
    joystick->joystickType = Game::JoystickType::Dynamic;
    Step();
    Engine::PointerEventData data(nullptr);
    // Pressed at the screen centre, so the background begins at offset 0 and the drag alone
    // accounts for its movement.
    data.SetPosition({100.0f, 50.0f});
    joystick->OnPointerDown(data);
    data.SetPosition({250.0f, 50.0f}); // three radii to the right
    joystick->OnDrag(data);
    // The finger is 150 pixels out and the radius is 50. The background follows by the 100 pixels
    // beyond its edge, which leaves the finger one radius from the new centre and the input at 1.
    EXPECT_NEAR(background->anchoredPosition().x, 100.0f, 1e-3f) << "moved by (3 - 1) radii";
    EXPECT_NEAR(joystick->input.x, 1.0f, 1e-4f);
}

} // namespace
