/*
 * Provides the base fixture for track tests, with a fresh world around each test and helpers that
 * assemble a track from nodes. MakeTrack comes first, and AddNode then hangs nodes under the
 * track's spline in the order of the calls.
 */
#pragma once
// A small world with tracks built node by node, for the track tests.
#include "engine/core/EngineTestWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/track/SplineTrack.h"
#include "game/track/TrackNode.h"

#include <gtest/gtest.h>

#include <memory>

namespace Game::Testing {

class TrackTest : public ::testing::Test {
protected:
    void SetUp() override { world = std::make_unique<Engine::Testing::TestWorld>(); }
    void TearDown() override { world.reset(); }

    // A track without shapes unless a test adds some.
    static SplineTrack* MakeTrack(bool closed = false, bool withRoad = false) {
        Engine::GameObject* go = Engine::GameObject::Create("Track");
        SplineTrack* track = go->AddComponent<SplineTrack>();
        track->closePath = closed;
        // A new track component may bring shapes of its own; clearing them leaves the bare path.
        if (!withRoad) track->trackShapes.clear();
        return track;
    }

    static TrackNode* AddNode(SplineTrack* track, const Engine::Vector3& position,
                              const Engine::Vector3& euler = Engine::Vector3::zero(),
                              TrackPathType type = TrackPathType::Bezier) {
        Engine::GameObject* go = Engine::GameObject::Create("Node");
        go->transform()->SetParent(track->Spline(), false);
        // The pose is set after parenting, so the node ends at the given position whatever the
        // parent's pose is.
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        // The component is added last, when its object already hangs under the track.
        TrackNode* node = go->AddComponent<TrackNode>();
        node->pathType = type;
        return node;
    }

    static void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance) {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    // Released in TearDown, before the fixture's own members are destroyed; a derived fixture must
    // therefore drop its use of scene objects by then.
    std::unique_ptr<Engine::Testing::TestWorld> world;
};

} // namespace Game::Testing
