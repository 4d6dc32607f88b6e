/*
 * Checks that hiding a track segment moves it, together with its separate minimap object, far
 * below the world while the object stays active, and that showing it restores the position noted
 * on the first visibility call.
 */
#include "game/racing/TrackSegment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/track/TrackTestSupport.h"

#include <gtest/gtest.h>

namespace Game::Testing {
namespace {

using Engine::Vector3;

class TrackSegmentTest : public TrackTest {
protected:
    TrackSegment* MakeSegment(const Vector3& at) {
        Engine::GameObject* minimapPiece = Engine::GameObject::Create("Minimap");
        Engine::GameObject* go = Engine::GameObject::Create("Segment");
        go->transform()->SetPosition(at);
        TrackSegment* segment = go->AddComponent<TrackSegment>();
        segment->minimap = minimapPiece;
        return segment;
    }
};

TEST_F(TrackSegmentTest, HidingMovesItFarDownAndShowingPutsItExactlyBack) {
    TrackSegment* segment = MakeSegment({12.5f, 3.0f, -40.0f});
    segment->SetVisible(false);
    // Only y changes: x 12.5 and z -40 survive the hiding, and the minimap object follows to the
    // same place.
    ExpectNear(segment->transform()->position(), {12.5f, -100000.0f, -40.0f}, 1e-3f);
    ExpectNear(segment->minimap->transform()->position(), segment->transform()->position(), 1e-3f);
    EXPECT_TRUE(segment->gameObject()->activeSelf()) << "hidden, not deactivated";

    segment->SetVisible(true);
    // The tolerance is zero, so the noted position itself has to come back, and a second round
    // must not take the hidden one for it.
    ExpectNear(segment->transform()->position(), {12.5f, 3.0f, -40.0f}, 0.0f);
    ExpectNear(segment->minimap->transform()->position(), {12.5f, 3.0f, -40.0f}, 0.0f);
    segment->SetVisible(false);
    segment->SetVisible(true);
    ExpectNear(segment->transform()->position(), {12.5f, 3.0f, -40.0f}, 0.0f);
}

TEST_F(TrackSegmentTest, TheFirstCallRemembersWhereItWasPlaced) {
    TrackSegment* segment = MakeSegment({0.0f, 0.0f, 100.0f});
    segment->SetVisible(true);
    // A later move must not replace the noted place.
    segment->transform()->SetPosition({5.0f, 5.0f, 5.0f});
    segment->SetVisible(true);
    ExpectNear(segment->transform()->position(), {0.0f, 0.0f, 100.0f}, 0.0f);
}

} // namespace
} // namespace Game::Testing
