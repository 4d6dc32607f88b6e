// The transform combiner: contributions of several effectors on one object, resting pose follow-up,
// and the render targets the fades write through.
#include "EffectsTestSupport.h"

#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/effects/effectors/SlideEffector.h"
#include "framework/effects/effectorsdata/ScaleEffectorData.h"
#include "framework/effects/effectorsdata/SlideEffectorData.h"
#include "framework/effects/internal/CanvasGroupRenderInfo.h"
#include "framework/effects/internal/RendererRenderInfo.h"
#include "framework/effects/internal/TransformationsController.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/LogCapture.h"

namespace Vantrel::Effects::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Internal::TransformationsController;

// Compares each component on its own, so a failure names the axis that is off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class Combiner : public EffectsTest {
protected:
    // The pose is set before the controller is added and initialized, because the tests expect it
    // as the base that contributions build on. The three scale factors differ, so a mixed-up axis
    // shows in the result.
    void SetUp() override {
        EffectsTest::SetUp();
        go = Engine::GameObject::Create("Animated");
        go->transform()->SetLocalPosition(rest);
        go->transform()->SetLocalScale({2, 3, 4});
        controller = go->AddComponent<TransformationsController>();
        controller->Initialize();
    }

    const Vector3 rest{10, 20, 30};
    Engine::GameObject* go = nullptr;
    TransformationsController* controller = nullptr;
};

// The first argument is the contributor's id, and offsets under different ids are summed. From
// (10, 20, 30) the first frame gives (13, 22, 30). Posting (1, 0, 0) under id 2 replaces its
// earlier 3 instead of adding to it, which gives (11, 22, 30).
TEST_F(Combiner, PositionOffsetsAddToTheRestingPosition) {
    controller->UpdatePosition(2, {3, 0, 0});
    controller->UpdatePosition(3, {0, 2, 0});
    Step();
    ExpectNear(go->transform()->localPosition(), rest + Vector3{3, 2, 0});
    controller->UpdatePosition(2, {1, 0, 0}); // replaces the id's own offset
    Step();
    ExpectNear(go->transform()->localPosition(), rest + Vector3{1, 2, 0});
}

// Relative scales multiply the resting (2, 3, 4): x is 2 * 2 * 0.5 = 2, y is 3 * 2 = 6 and z is 4
// * 2 = 8. The absolute scale then takes the place of (2, 3, 4) only, and the relative ones still
// apply, so x becomes 1 * 2 * 0.5 = 1 while y and z become 2.
TEST_F(Combiner, RelativeScalesMultiplyAndAnAbsoluteScaleReplacesTheBase) {
    controller->UpdateRelativeScale(2, {2, 2, 2});
    controller->UpdateRelativeScale(3, {0.5f, 1, 1});
    Step();
    ExpectNear(go->transform()->localScale(), {2 * 1, 3 * 2, 4 * 2});
    controller->SetAbsoluteScale(4, {1, 1, 1});
    Step();
    ExpectNear(go->transform()->localScale(), {1, 2, 2});
}

// Id 5 posts before id 2, so combining by ascending id would give b * a and fail here. The order
// of the first post decides.
TEST_F(Combiner, RotationDeltasCombineInTheOrderTheyFirstPosted) {
    const Quaternion a = Quaternion::Euler(90, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    controller->UpdateRotation(5, a);
    controller->UpdateRotation(2, b);
    Step();
    EXPECT_LT(Quaternion::Angle(go->transform()->localRotation(), a * b), 0.01f);
    // Guards the inputs: if a * b and b * a were nearly equal, the check above could not tell the
    // two orders apart.
    EXPECT_GT(Quaternion::Angle(a * b, b * a), 10.0f); // the order matters
}

// A shift along y made from outside the controller, and whether the controller should adopt the
// shifted position as its rest.
struct MoveCase {
    float move;
    bool becomesRest;
};
class OutsideMove : public Combiner, public ::testing::WithParamInterface<MoveCase> {};

// After the first frame the object stands at (11, 20, 30), offset included. A move of 0.051 puts
// it at (11, 20.051, 30); once that is the new rest, the offset is added again and x becomes 12. A
// move of 0.049 is dropped, and the object returns to (11, 20, 30).
TEST_P(OutsideMove, AMoveOfAtLeastTheThresholdBecomesTheNewRest) {
    controller->UpdatePosition(2, {1, 0, 0});
    Step();
    const Vector3 moved = go->transform()->localPosition() + Vector3{0, GetParam().move, 0};
    go->transform()->SetLocalPosition(moved);
    // The same offset is posted again so that the controller has a position to write in this
    // frame.
    controller->UpdatePosition(2, {1, 0, 0});
    Step();
    const Vector3 expected = GetParam().becomesRest ? moved + Vector3{1, 0, 0} : rest + Vector3{1, 0, 0};
    ExpectNear(go->transform()->localPosition(), expected);
}

// 0.049 and 0.051 enclose the threshold closely, and the negative moves show that the size of the
// move counts, not its sign.
INSTANTIATE_TEST_SUITE_P(, OutsideMove,
                         ::testing::Values(MoveCase{0.051f, true}, MoveCase{-0.5f, true},
                                           MoveCase{0.049f, false}, MoveCase{-0.01f, false}));

// With no contribution the controller writes no scale back, so the 7s set from outside survive the
// frame instead of returning to (2, 3, 4).
TEST_F(Combiner, NothingPostedLeavesTheObjectAlone) {
    Step();
    go->transform()->SetLocalScale({7, 7, 7});
    go->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));
    Step();
    ExpectNear(go->transform()->localScale(), {7, 7, 7});
}

// Assigning the data already registers the effector with the controller on its object. A second
// registration hands back the same id and logs a message, so no second contribution slot comes
// into being.
TEST_F(Combiner, ARegisteredEffectorKeepsItsIdAndTheSecondRegistrationIsReported) {
    auto* slide = go->AddComponent<SlideEffector>();
    Internal::SlideEffectorData data;
    data.SetDirection(SlideDirection::Top);
    data.SetOffScreen(false);
    data.SetOffset({0, 5, 0});
    data.SetCustomDirectionVector({});
    slide->AssignData(std::make_unique<Internal::SlideEffectorData>(data));
    ASSERT_EQ(slide->Transform(), controller);
    EXPECT_EQ(slide->TransformationId(), 2);
    slide->ProcessPlayForward(0.0f, true);
    // The capture starts after the regular registration, so the message it finds belongs to the
    // repeated call.
    Vantrel::Testing::LogCapture log;
    EXPECT_EQ(controller->Register(*slide), 2);
    EXPECT_TRUE(log.Contains("The transform effect is already registered. This may be a bug"));
}

// The slide holds a position offset and an absolute scale under one id. Destroying it has to
// withdraw both: y goes from 25 back to 20, and the scale from 9 back to (2, 3, 4).
TEST_F(Combiner, ADestroyedEffectorTakesItsContributionOff) {
    auto* slide = go->AddComponent<SlideEffector>();
    Internal::SlideEffectorData data;
    data.SetDirection(SlideDirection::Top);
    data.SetOffScreen(false);
    data.SetOffset({0, 5, 0});
    slide->AssignData(std::make_unique<Internal::SlideEffectorData>(data));
    slide->ProcessPlayForward(1.0f, false); // an independent slide moves out to its offset
    // Posted by hand under the slide's own id, so that the test covers more than the position the
    // slide writes itself.
    controller->SetAbsoluteScale(slide->TransformationId(), {9, 9, 9});
    Step();
    ExpectNear(go->transform()->localPosition(), rest + Vector3{0, 5, 0});
    Engine::Object::Destroy(slide);
    Step();
    ExpectNear(go->transform()->localPosition(), rest);
    ExpectNear(go->transform()->localScale(), {2, 3, 4});
}

// For a RectTransform the resting value is the anchored position, so (4, 6) plus (1, 1) is checked
// there and not in the local position.
TEST_F(Combiner, AUIRectangleMovesByItsAnchoredPosition) {
    Engine::RectTransform* rt = Engine::RectTransform::Create("Rect");
    rt->SetSizeDelta({10, 10});
    rt->SetAnchoredPosition({4, 6});
    auto* rectController = rt->gameObject()->AddComponent<TransformationsController>();
    rectController->Initialize();
    EXPECT_TRUE(rectController->IsRectTransform());
    rectController->UpdatePosition(2, {1, 1, 0});
    Step();
    ExpectNear(rt->anchoredPosition3D(), {5, 7, 0});
}

// A canvas group has an alpha but no colour. Setting red therefore changes nothing and logs one
// line, while the alpha goes through to the component.
TEST_F(EffectsTest, ACanvasGroupReportsWhiteAndRefusesColours) {
    auto* group = Engine::GameObject::Create("Group")->AddComponent<Engine::CanvasGroup>();
    Internal::CanvasGroupRenderInfo info(group);
    Vantrel::Testing::LogCapture log;
    info.SetColor(Engine::Color::red());
    EXPECT_EQ(info.Color(), Engine::Color::white());
    ASSERT_EQ(log.Lines().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the rest of the message open.
    EXPECT_EQ(log.Lines()[0].text.rfind("Can't set color ", 0), 0u);
    info.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FALSE(info.SupportsPropertyBlock());
}

// The block is fetched from the renderer itself, which proves that the alpha arrived there and is
// not merely remembered by the wrapper.
TEST_F(EffectsTest, ARendererTargetWritesAlphaThroughItsPropertyBlock) {
    Engine::GameObject* go = Engine::GameObject::Create("Mesh");
    auto* renderer = go->AddComponent<Engine::MeshRenderer>();
    Internal::RendererRenderInfo info(renderer);
    info.SetAlpha(0.4f);
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat("_Alpha"), 0.4f);
    EXPECT_FLOAT_EQ(info.Alpha(), 0.4f);
    // The exception is caught by hand because its parameter name is checked too. FAIL ends the
    // test if the constructor accepts the null renderer.
    try {
        Internal::RendererRenderInfo missing(nullptr);
        FAIL() << "a missing renderer is refused";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "go");
    }
}

} // namespace
} // namespace Vantrel::Effects::Testing
