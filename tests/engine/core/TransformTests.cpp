/*
 * Exercises the transform hierarchy: how local and world poses combine, what reparenting does to
 * poses, scenes and sibling order, and how components are found up and down the tree. Tests create
 * objects through the fixture, which holds the test world, and link them with SetParent, whose
 * flag decides whether the world pose or the local pose survives the move.
 */
#include "engine/core/EngineTestWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

using namespace Engine;
using Engine::Testing::TestWorld;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public ::testing::Test {
protected:
    TestWorld world;
    Transform* Make(const char* name) { return GameObject::Create(name)->transform(); }
};

TEST_F(Transforms, ChildWorldPoseComposesParentRotationScaleAndPosition) {
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0)); // local forward becomes world right
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("child");
    child->SetParent(parent, false);
    child->SetLocalPosition({0, 0, 1});
    // Scale applies first, then rotation, then position: {0, 0, 1} becomes {0, 0, 2}, turns to {2,
    // 0, 0} and lands at {12, 0, 0}.
    ExpectNear(child->position(), {12, 0, 0});
    ExpectNear(child->forward(), {1, 0, 0});
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(parent->InverseTransformPoint(child->position()), {0, 0, 1});
    // Directions ignore scale: the result keeps length 1 although the parent is scaled by 2.
    ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectNear(parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
}

TEST_F(Transforms, ReparentingKeepsOrDropsTheWorldPose) {
    Transform* parent = Make("parent");
    parent->SetPosition({0, 5, 0});
    Transform* a = Make("a");
    a->SetPosition({1, 1, 1});
    a->SetParent(parent, true);
    ExpectNear(a->position(), {1, 1, 1});
    // Keeping the world pose makes the local y 1 - 5 = -4. Below, b keeps its local y of 1 instead
    // and ends at 1 + 5 = 6.
    ExpectNear(a->localPosition(), {1, -4, 1});
    Transform* b = Make("b");
    b->SetPosition({1, 1, 1});
    b->SetParent(parent, false);
    ExpectNear(b->position(), {1, 6, 1});
}

TEST_F(Transforms, ParentingUnderAnObjectOfAnotherSceneLeavesNoRootBehind) {
    Transform* keeper = Make("keeper");
    Object::DontDestroyOnLoad(keeper->gameObject());
    const Scene active = SceneManager::GetActiveScene();
    // Counted after keeper has gone to its other scene, so the baseline does not include it.
    const int rootsBefore = active.rootCount();
    Transform* child = Make("child");
    ASSERT_EQ(active.rootCount(), rootsBefore + 1);

    child->SetParent(keeper, false);
    EXPECT_EQ(active.rootCount(), rootsBefore);
    EXPECT_EQ(child->gameObject()->scene().handle(), keeper->gameObject()->scene().handle());
    EXPECT_EQ(keeper->gameObject()->scene().rootCount(), 1);

    // Back to the root of its new scene, then gone: no scene keeps a stale entry.
    child->SetParent(nullptr, false);
    EXPECT_EQ(keeper->gameObject()->scene().rootCount(), 2);
    Object::DestroyImmediate(child->gameObject());
    EXPECT_EQ(keeper->gameObject()->scene().rootCount(), 1);
    EXPECT_EQ(active.rootCount(), rootsBefore);
}

TEST_F(Transforms, MovingTheParentMarksChildrenChangedAndMovesThem) {
    Transform* parent = Make("parent");
    Transform* child = Make("child");
    child->SetParent(parent);
    // Cleared after SetParent, so that a set flag below can come only from moving the parent.
    child->SetHasChanged(false);
    parent->SetHasChanged(false);
    parent->Translate({0, 0, 3});
    EXPECT_TRUE(child->hasChanged());
    ExpectNear(child->position(), {0, 0, 3});
}

TEST_F(Transforms, SiblingIndexFindAndChildren) {
    Transform* root = Make("root");
    Transform* a = Make("a");
    Transform* b = Make("b");
    Transform* c = Make("c");
    for (Transform* t : {a, b, c}) t->SetParent(root);
    Transform* deep = Make("deep");
    deep->SetParent(b);
    EXPECT_EQ(root->childCount(), 3);
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    // The order is now c, a, b: moving c to the front pushed a from 0 to 1.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(root->Find("b/deep"), deep);
    EXPECT_EQ(root->Find("nothing"), nullptr);
    EXPECT_TRUE(deep->IsChildOf(root));
    EXPECT_EQ(deep->root(), root);
    // A cycle is refused.
    root->SetParent(deep);
    EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(Transforms, LookAtRotateAndTranslateInSelfSpace) {
    Transform* t = Make("t");
    t->LookAt({0, 0, -10});
    ExpectNear(t->forward(), {0, 0, -1});
    t->Translate({0, 0, 1}); // self space: along its forward
    ExpectNear(t->position(), {0, 0, -1});
    t->Rotate({0, 90, 0});
    // Facing -z is a yaw of 180 degrees, so 90 more about y gives 270, which is -x.
    ExpectNear(t->forward(), {-1, 0, 0});
    EXPECT_NEAR(t->eulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(Transforms, FindComponentsUpAndDownTheHierarchy) {
    class Marker final : public Component {};
    Transform* root = Make("root");
    Transform* mid = Make("mid");
    Transform* leaf = Make("leaf");
    mid->SetParent(root);
    leaf->SetParent(mid);
    auto* m = mid->gameObject()->AddComponent<Marker>();
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), m);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
    // Deactivating mid hides its component from the default search; passing true includes inactive
    // objects.
    mid->gameObject()->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
    std::vector<Transform*> all;
    root->GetComponentsInChildren<Transform>(all, true);
    // The search includes the object it starts from, so root, mid and leaf make three.
    EXPECT_EQ(all.size(), 3u);
}

} // namespace
