/*
 * Checks how queued input events become the touches, mouse buttons and keys that a game reads in a
 * frame. The Frame helper queues a batch and steps the world once, and the assertions then read
 * the state of that frame. Events queued while a frame is running wait for the next one. The tests
 * follow a finger through its phases, the reuse of finger ids, the mouse and touch standing in for
 * each other, and key edges. The last one checks that repeated frames allocate no memory.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/AllocationCounter.h"
#include "engine/core/Component.h"
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {

InputEvent Down(std::int64_t finger, float x, float y) {
    return InputEvent::Touch(InputEventType::TouchDown, finger, {x, y});
}
InputEvent Move(std::int64_t finger, float x, float y) {
    return InputEvent::Touch(InputEventType::TouchMove, finger, {x, y});
}
InputEvent Up(std::int64_t finger, float x, float y) {
    return InputEvent::Touch(InputEventType::TouchUp, finger, {x, y});
}
// A cancel is given an empty position, since these tests look at just its phase and the touch's
// removal.
InputEvent Cancel(std::int64_t finger) {
    return InputEvent::Touch(InputEventType::TouchCancel, finger, {});
}
InputEvent Mouse(InputEventType type, int button, float x, float y) {
    return InputEvent::Mouse(type, button, {x, y});
}

class InputFrames : public ::testing::Test {
protected:
    // Queues the events and runs the frame that applies them.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        for (const InputEvent& e : events)
            input.Enqueue(e);
        world.Step();
    }

    // Must be declared before input, whose initializer asks this world for its input system.
    Testing::TestWorld world;
    InputSystem& input = world.Extension<InputSystem>();
};

TEST_F(InputFrames, AFingerGoesThroughItsPhasesOneFrameAtATime) {
    Frame({Down(77, 10, 20)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // The platform's id 77 is not passed on; the game sees the smallest free id, here 0.
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).position, Vector2(10, 20));
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::zero());

    // The delta runs from the last frame's position to the final one: (18, 24) - (10, 20) = (8,
    // 4).
    Frame({Move(77, 15, 20), Move(77, 18, 24)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(8, 4)) << "moves within a frame add up";

    Frame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2::zero());

    // The lift carries a position of its own, which still counts as movement: from (18, 24) to
    // (20, 24) gives (2, 0).
    Frame({Up(77, 20, 24)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(2, 0));

    // An ended touch is listed for the one frame that reports its end, then removed.
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, FingersTakeTheSmallestFreeId) {
    // Ids are given in order of landing, so 500, 9 and -3 become 0, 1 and 2. Platform ids may be
    // large or negative.
    Frame({Down(500, 0, 0), Down(9, 1, 1), Down(-3, 2, 2)});
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.GetTouch(2).fingerId, 2);
    Frame({Up(9, 1, 1)});
    // The lifted finger is still listed in the frame of its lift. This empty frame removes it and
    // frees id 1.
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    Frame({Down(44, 5, 5)});
    ASSERT_EQ(input.touchCount(), 3);
    // The new finger goes to the end of the list but takes the freed id, so index and finger id
    // differ: index 2 holds id 1.
    EXPECT_EQ(input.GetTouch(2).fingerId, 1) << "the lifted finger's id is free again";
    EXPECT_THROW(input.GetTouch(3), std::out_of_range);
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
}

TEST_F(InputFrames, ATapWithinOneFrameStillBeginsBeforeItEnds) {
    // The lift is held back for a frame, so code that looks for Began cannot miss a quick tap.
    Frame({Down(1, 3, 3), Up(1, 3, 3)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, ACanceledFingerReportsCanceledAndUnknownFingersAreIgnored) {
    // Fingers 2 and 3 never went down, so their move and lift create no touch.
    Frame({Down(1, 0, 0), Move(2, 5, 5), Up(3, 5, 5)});
    EXPECT_EQ(input.touchCount(), 1);
    Frame({Cancel(1)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    Frame({Move(1, 9, 9)});
    EXPECT_EQ(input.touchCount(), 0) << "a lifted finger takes no more events";
}

TEST_F(InputFrames, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    input.SetMultiTouchEnabled(false);
    Frame({Down(1, 0, 0), Down(2, 50, 50)});
    ASSERT_EQ(input.touchCount(), 1);
    // Finger 2 landed while finger 1 was held, so it is ignored and does not take over when finger
    // 1 lifts.
    Frame({Move(2, 60, 60), Up(1, 0, 0)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // This lift ends the ignoring of finger 2, so its next press counts and gets id 0.
    Frame({Up(2, 60, 60)});
    EXPECT_EQ(input.touchCount(), 0) << "the ignored finger stays ignored until it is lifted";
    Frame({Down(2, 1, 1)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
}

TEST_F(InputFrames, TheLeftMouseButtonActsAsAFinger) {
    // A move with no button held makes no touch. The finger starts at the press, at (10, 10), so
    // the next move to (30, 10) gives a delta of (20, 0).
    Frame({Mouse(InputEventType::MouseMove, 0, 5, 5), Mouse(InputEventType::MouseDown, 0, 10, 10)});
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    Frame({Mouse(InputEventType::MouseMove, 0, 30, 10)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vector2(20, 0));
    EXPECT_EQ(input.mousePosition(), Vector3(30, 10, 0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    // The right button goes down as the left goes up. Both show as mouse edges, but the touch
    // follows the left button alone and ends.
    Frame({Mouse(InputEventType::MouseDown, 1, 30, 10), Mouse(InputEventType::MouseUp, 0, 30, 10)});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    Frame();
    EXPECT_EQ(input.touchCount(), 0) << "other buttons are no fingers";

    // With this off, the button is still reported as a mouse button but no longer creates a touch.
    input.SetMouseAsTouch(false);
    Frame({Mouse(InputEventType::MouseDown, 0, 1, 1)});
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
}

TEST_F(InputFrames, TheFirstFingerPressesTheMouseWhenSimulating) {
    Frame({Down(8, 40, 30)});
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.mousePosition(), Vector3(40, 30, 0));
    // Finger 9 lands at (90, 90) while finger 8 still drives the mouse, so the pointer goes to
    // finger 8's new position.
    Frame({Down(9, 90, 90), Move(8, 45, 30)});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), Vector3(45, 30, 0)) << "the mouse follows the first finger only";
    // Lifting the first finger releases the button even though finger 9 is still down.
    Frame({Up(8, 45, 30)});
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    // Finger 9 was never promoted to drive the mouse, so its lift produces no second release.
    Frame({Up(9, 90, 90)});
    EXPECT_FALSE(input.GetMouseButtonUp(0));

    input.SetSimulateMouseWithTouches(false);
    Frame({Down(1, 1, 1)});
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST_F(InputFrames, KeysAreDownForOneFrameHeldThenUp) {
    Frame({InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape)});
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    // The key is already held, so a second press without a release between them raises no new
    // edge.
    Frame({InputEvent::Key(InputEventType::KeyDown, KeyCode::Escape)});
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape)) << "a repeat is no new press";
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    Frame({InputEvent::Key(InputEventType::KeyUp, KeyCode::Escape),
           InputEvent::Key(InputEventType::KeyUp, KeyCode::A)});
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::A)) << "a key never pressed is not released";
    Frame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
    // These two values stand for no pressed key, and a query for either must simply answer false.
    EXPECT_FALSE(input.GetKey(KeyCode::None));
    EXPECT_FALSE(input.GetKey(KeyCode::Count));
}

// Queues a touch from Update, the way a window event can arrive in the middle of a frame.
class LateReporter final : public Component {
public:
    InputSystem* input = nullptr;
    // Starts at -1 so that an Update that never ran cannot be mistaken for one that saw no
    // touches.
    int touchesSeen = -1;

protected:
    void Update() override {
        touchesSeen = Input::touchCount();
        // Queues in the first frame alone, so a touch seen later can come from no other event. The
        // input pointer must be set before that frame runs.
        if (Time::frameCount() == 1) input->Enqueue(Down(1, 0, 0));
    }
};

TEST_F(InputFrames, EventsQueuedDuringAFrameArriveAtTheNextOne) {
    auto* reporter = GameObject::Create("Reporter")->AddComponent<LateReporter>();
    reporter->input = &input;
    Frame();
    EXPECT_EQ(reporter->touchesSeen, 0);
    EXPECT_EQ(Input::touchCount(), 0);
    // The event queued by the previous Update is applied before this frame's Update, so the
    // component sees the touch as it begins.
    Frame();
    EXPECT_EQ(reporter->touchesSeen, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches().size(), 1u);
}

TEST_F(InputFrames, SteadyFramesAllocateNothing) {
    // These first frames let the buffers grow before counting starts. They hold two touches and up
    // to three events per frame, and the batches in the loop are no longer than that.
    Frame({Down(1, 0, 0), Down(2, 0, 0), InputEvent::Key(InputEventType::KeyDown, KeyCode::W)});
    Frame({Up(1, 0, 0), Up(2, 0, 0), Move(2, 1, 1)});
    Frame();
    // Counting starts here, after the warm-up, so the growth above is left out.
    Testing::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        const auto x = static_cast<float>(i);
        // Each round mixes presses, moves, lifts, mouse clicks and a key release, so the paths for
        // all of these are covered by the count of zero.
        Frame({Down(5, x, 0), Move(5, x + 1, 2), InputEvent::Key(InputEventType::KeyUp, KeyCode::W)});
        Frame({Up(5, x, 0), Mouse(InputEventType::MouseDown, 0, x, x),
               Mouse(InputEventType::MouseUp, 0, x, x)});
    }
    EXPECT_EQ(counter.Allocations(), 0u);
}

} // namespace
