// Scroll views dragged and scrolled with injected pointers: following the pointer, springing back
// past the edges, coasting with inertia, stopping, normalized positions and scrollbars.
#include "engine/ui/UITestSupport.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/StandaloneInputModule.h"

#include <cmath>

namespace Engine::Testing {
namespace {

// A 100 x 60 view in the middle of the screen over content 100 x 300, its top at the view's top.
class ScrollView : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        es->AddComponent<StandaloneInputModule>()->SetInput(&input);
        Canvas* canvas = MakeCanvas();
        canvas->gameObject()->AddComponent<GraphicRaycaster>();
        Image* view = MakeImage("View", canvas->transform(), {100, 60}, Color::white());
        content = MakeRect("Content", view->transform(), {0, 300});
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 300});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        Step();
    }
    float ContentY() const { return content->anchoredPosition().y; }
    void Drag(float dy, int steps = 4) {
        input.Down(0, {100, 50});
        Step();
        for (int i = 1; i <= steps; ++i) {
            input.Move(0, {100, 50 + dy * static_cast<float>(i) / static_cast<float>(steps)});
            Step();
        }
    }

    QueuedPointerInput input;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollView, DraggingMovesTheContentWithThePointer) {
    scroll->SetInertia(false);
    Drag(80); // moves of 20: the drag begins after the first, past the 10-pixel threshold
    EXPECT_NEAR(ContentY(), 60, 0.5f);
    input.Up(0, {100, 130});
    Step(5);
    EXPECT_NEAR(ContentY(), 60, 0.5f); // no inertia: it stays
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 60.0f / 240.0f, 1e-3f);
}

TEST_F(ScrollView, ElasticContentStretchesLessPastTheEdgeAndSpringsBack) {
    scroll->SetInertia(false);
    Drag(-60); // pulling down past the top
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -60.0f); // it follows less than the pointer moved
    input.Up(0, {100, -10});
    Step(60);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollView, ClampedContentNeverShowsPastItsEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(-60);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    Drag(1000);
    EXPECT_NEAR(ContentY(), 240.0f, 1e-3f);
}

TEST_F(ScrollView, InertiaKeepsTheContentMovingAndDecelerationStopsIt) {
    Drag(60, 3);
    input.Up(0, {100, 110});
    Step();
    const Vector2 v0 = scroll->velocity();
    EXPECT_GT(v0.y, 100.0f);
    const float released = ContentY();
    Step(10);
    EXPECT_GT(ContentY(), released);
    EXPECT_LT(scroll->velocity().y, v0.y);
    scroll->StopMovement();
    const float stopped = ContentY();
    Step(5);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_NEAR(ContentY(), stopped, 0.5f);
}

TEST_F(ScrollView, NormalizedPositionPlacesTheContentAndReportsChanges) {
    Vector2 reported{-1, -1};
    scroll->onValueChanged += [&](Vector2 p) { reported = p; };
    scroll->SetVerticalNormalizedPosition(0.0f); // the bottom of the content in view
    EXPECT_NEAR(ContentY(), 240.0f, 0.5f);
    Step();
    EXPECT_NEAR(reported.y, 0.0f, 1e-3f);
    scroll->SetNormalizedPosition({0.0f, 0.5f});
    EXPECT_NEAR(ContentY(), 120.0f, 0.5f);
}

TEST_F(ScrollView, WheelScrollsByItsSensitivity) {
    scroll->SetScrollSensitivity(10);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    input.Scroll({100, 50}, {0, -3}); // wheel towards the user scrolls down the content
    Step();
    EXPECT_NEAR(ContentY(), 30.0f, 0.5f);
}

TEST_F(ScrollView, ScrollbarFollowsTheContentAndMovesIt) {
    RectTransform* bar = MakeRect("Bar", scroll->transform(), {10, 60});
    RectTransform* handle = MakeRect("Handle", bar->transform(), {0, 0});
    Scrollbar* scrollbar = bar->gameObject()->AddComponent<Scrollbar>();
    scrollbar->SetHandleRect(handle);
    scrollbar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(scrollbar);
    Step(2);
    EXPECT_NEAR(scrollbar->size(), 60.0f / 300.0f, 1e-3f);
    EXPECT_NEAR(scrollbar->value(), 1.0f, 1e-3f);
    scrollbar->SetValue(0.25f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-3f);
    EXPECT_NEAR(ContentY(), 180.0f, 0.5f);
}

} // namespace
} // namespace Engine::Testing
