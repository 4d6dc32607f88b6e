/*
 * Checks how a path creator on one node positions the node that follows it. UpdateNode computes
 * the next node's pose from the creator's type, angle and straight length, appending a node when
 * there is none, and then carries on along the chain of creators. The parameterised cases cover
 * the geometry of a single step, while the remaining tests cover repeated updates, a chain of four
 * nodes and a node that belongs to no track.
 */
#include "game/track/TrackPathCreator.h"

#include "engine/core/GameObject.h"
#include "game/track/TrackNode.h"
#include "TrackTestSupport.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// The inputs of one creator, followed by the world position and heading expected of the node it
// places from an origin node facing +z.
struct PlacementCase {
    const char* name;
    TrackPathCreator::Type type;
    float angle;
    float straight;
    Vector3 position;
    Vector3 forward;
};

class CreatorPlacement : public TrackTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(CreatorPlacement, PlacesTheNextNode) {
    SplineTrack* track = MakeTrack();
    TrackNode* node = AddNode(track, {0, 0, 0});
    auto* creator = node->gameObject()->AddComponent<TrackPathCreator>();
    creator->type = GetParam().type;
    creator->angle = GetParam().angle;
    creator->straight = GetParam().straight;
    creator->UpdateNode();
    const auto nodes = track->Nodes();
    ASSERT_EQ(nodes.size(), 2u);
    ExpectNear(nodes[1]->transform()->position(), GetParam().position, 1e-3f);
    ExpectNear(nodes[1]->transform()->forward(), GetParam().forward, 1e-3f);
    // The control points are the same in every case: 10 m ahead of the first node and 10 m behind
    // the second, each in its own node's space.
    EXPECT_EQ(node->startControlPoint, (Vector3{0, 0, 10}));
    EXPECT_EQ(nodes[1]->endControlPoint, (Vector3{0, 0, -10}));
    // Creator types 0 to 3 carry over to the path type unchanged; 4 and above are clamped to 4 and
    // then wrap to 0.
    EXPECT_EQ(static_cast<int>(node->pathType), std::min(static_cast<int>(GetParam().type), 4) % 4);
}

// No case sets a radius, and the expected positions correspond to 30 m: a 90 degree turn ends 30 m
// ahead and 30 m aside. StraightThenTurn adds its 20 m before the turn, giving z = 20 + 30 = 50.
INSTANTIATE_TEST_SUITE_P(
    , CreatorPlacement,
    ::testing::Values(PlacementCase{"DefaultTurnsRight", TrackPathCreator::Type::WorldYCircular, 90, 0, {30, 0, 30}, {1, 0, 0}},
                      PlacementCase{"NegativeTurnsLeft", TrackPathCreator::Type::WorldYCircular, -90, 0, {-30, 0, 30}, {-1, 0, 0}},
                      PlacementCase{"BezierGoesStraight", TrackPathCreator::Type::Bezier, 0, 50, {0, 0, 50}, {0, 0, 1}},
                      PlacementCase{"LoopDown", TrackPathCreator::Type::LocalXCircular, 90, 0, {0, -30, 30}, {0, -1, 0}},
                      PlacementCase{"HillUp", TrackPathCreator::Type::LocalXCircular, -90, 0, {0, 30, 30}, {0, 1, 0}},
                      PlacementCase{"StraightThenTurn", TrackPathCreator::Type::WorldYBezier, 90, 20, {30, 0, 50}, {1, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TrackTest, UpdatingTheLastNodeAppendsExactlyOneNode) {
    SplineTrack* track = MakeTrack();
    TrackNode* node = AddNode(track, {0, 0, 0});
    auto* creator = node->gameObject()->AddComponent<TrackPathCreator>();
    creator->UpdateNode();
    // The second call finds the node appended by the first and reuses it, so the count stays at
    // two.
    creator->UpdateNode();
    EXPECT_EQ(track->Nodes().size(), 2u);
}

TEST_F(TrackTest, UpdatingTheFirstCreatorRelaysTheChain) {
    SplineTrack* track = MakeTrack();
    std::vector<TrackNode*> nodes;
    for (int i = 0; i < 4; ++i)
        nodes.push_back(AddNode(track, {0, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        auto* creator = nodes[static_cast<size_t>(i)]->gameObject()->AddComponent<TrackPathCreator>();
        creator->type = TrackPathCreator::Type::Bezier;
        creator->straight = 10;
    }
    // Clearing the flag first makes the final check meaningful: only the relay started at node 0
    // can set it again. Node 3 has no creator, so the chain ends there, with the nodes at z = 10,
    // 20 and 30.
    nodes[3]->SetDirty(false);
    nodes[0]->gameObject()->GetComponent<TrackPathCreator>()->UpdateNode();
    EXPECT_EQ(track->Nodes().size(), 4u);
    for (int i = 1; i < 4; ++i)
        ExpectNear(nodes[static_cast<size_t>(i)]->transform()->position(), {0, 0, 10.0f * static_cast<float>(i)}, 1e-3f);
    EXPECT_TRUE(nodes[3]->Dirty());
}

TEST_F(TrackTest, CreatorOffATrackDoesNothing) {
    Engine::GameObject* lone = Engine::GameObject::Create("Lone");
    lone->AddComponent<TrackNode>();
    auto* creator = lone->AddComponent<TrackPathCreator>();
    // The node has no track above it, so there is no next node, and UpdateNode must not create one
    // beneath the lone object.
    EXPECT_EQ(creator->NextNode(), nullptr);
    creator->UpdateNode();
    EXPECT_EQ(lone->transform()->childCount(), 0);
}

} // namespace
} // namespace Game::Testing
