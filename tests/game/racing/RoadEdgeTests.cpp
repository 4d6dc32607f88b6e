// The road of every chapter race, as the race loader chains its track segments, is closed at its edges:
// its surface runs unbroken from its line to the walls on both sides (no gap a wheel drops into), and the
// walls stand on both sides the whole way, higher than a car thrown into the air; and its track volumes
// (stage checkpoints, the lap checkpoint, the finish) reach from wall to wall, so a car driving along a
// wall passes them too.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/racing/MapInfo.h"
#include "game/racing/StageCheckpoint.h"
#include "game/racing/TrackSegment.h"
#include "game/track/Layers.h"
#include "game/track/TrackInfo.h"
#include "game/vehicles/RaceRoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <string>

namespace {

using Engine::Vector3;
using Game::RaceRoute;
using Ignore = Engine::QueryTriggerInteraction;

constexpr float kWallFace = 11.2f; // the walls' faces, either side of the road's line

int Bit(int layer) {
    return 1 << layer;
}

struct Race {
    const char* name;
    int map;
    int track;
};

void PrintTo(const Race& race, std::ostream* out) { *out << race.name; }

class RoadEdge : public ::testing::TestWithParam<Race> {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.Start(GetParam().map, GetParam().track));
        // The pieces ahead show as the car passes their stage checkpoints; here they all show at once.
        for (const auto& segment : Game::TrackSegment::Placed())
            if (segment) segment->SetVisible(true);
        fixture.StepPhysics(1);
        route = RaceRoute::OfLoadedRace();
        ASSERT_GT(route.Length(), 300.0f);
    }

    Game::Testing::RaceFixture fixture;
    RaceRoute route;
};

TEST_P(RoadEdge, TheSurfaceReachesTheWallsAndTheWallsStandHighOnBothSidesAllTheWay) {
    const int ground = Bit(Game::Layers::Ground()) | Bit(Game::Layers::Default());
    const int walls = Bit(Game::Layers::TrackWall());
    int gaps = 0, open = 0, samples = 0;
    for (float d = 2.0f; d < route.Length() - 2.0f; d += 2.0f) {
        const Vector3 p = route.PointAt(d);
        const Vector3 along = route.Locate(p).direction;
        const Vector3 right = Vector3::Cross(Vector3::up(), along).normalized();
        ++samples;
        for (float side : {-1.0f, 1.0f}) {
            // Down onto the road, the kerb and the shoulder, out to the foot of the wall.
            for (float across : {0.0f, 3.0f, 5.9f, 6.1f, 6.6f, 7.1f, 7.3f, 9.2f, 11.0f}) {
                const Vector3 above = p + right * (side * across) + Vector3::up() * 3.0f;
                Engine::RaycastHit hit;
                const bool found = Engine::Physics::Raycast(above, Vector3::down(), hit, 6.0f, ground, Ignore::Ignore);
                if (!found || hit.point().y < p.y - 0.15f) {
                    if (++gaps <= 5)
                        ADD_FAILURE() << std::setprecision(3) << "no surface " << across << " m to the " << (side > 0 ? "right" : "left")
                                      << " at " << d << " m";
                }
            }
            // Out to the wall, low, at a car's roof and well above it.
            for (float height : {0.5f, 1.4f, 4.0f}) {
                const Vector3 from = p + Vector3::up() * height;
                Engine::RaycastHit hit;
                const bool found =
                    Engine::Physics::Raycast(from, right * side, hit, kWallFace + 2.0f, walls, Ignore::Ignore);
                if (!found || std::fabs(hit.distance() - kWallFace) > 0.3f) {
                    if (++open <= 5)
                        ADD_FAILURE() << std::setprecision(3) << "no wall " << height << " m up to the " << (side > 0 ? "right" : "left")
                                      << " at " << d << " m" << (found ? " where it should stand" : "");
                }
            }
        }
    }
    EXPECT_EQ(gaps, 0) << "points without road surface, of " << samples << " places along the road";
    EXPECT_EQ(open, 0) << "points without a wall, of " << samples << " places along the road";
}

// A volume's trigger box holds points just short of both walls' faces, 1 m above the road.
void ExpectWallToWall(const Engine::Collider* box, const std::string& what) {
    ASSERT_NE(box, nullptr) << what;
    const Engine::Transform* t = box->transform();
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 point = t->position() + t->right() * (side * (kWallFace - 0.3f)) + Vector3::up();
        const auto inside = Engine::Physics::OverlapSphere(point, 0.05f, Engine::Physics::AllLayers, Ignore::Collide);
        EXPECT_NE(std::find(inside.begin(), inside.end(), box), inside.end())
            << what << " does not reach the " << (side > 0 ? "right" : "left") << " wall";
    }
}

TEST_P(RoadEdge, ItsTrackVolumesReachFromWallToWall) {
    int checkpoints = 0;
    for (const auto& segment : Game::TrackSegment::Placed()) {
        if (!segment || !segment->checkpoint) continue;
        ++checkpoints;
        ExpectWallToWall(segment->checkpoint->GetComponent<Engine::BoxCollider>(),
                         "the stage checkpoint of " + segment->gameObject()->name());
    }
    EXPECT_GT(checkpoints, 3);
    Game::MapInfo* map = Game::MapInfo::Loaded();
    ASSERT_NE(map, nullptr);
    Game::TrackInfo* info = map->GetTrackInfo();
    ASSERT_NE(info, nullptr);
    ExpectWallToWall(info->checkpointCollider.get(), "the lap checkpoint");
    ExpectWallToWall(info->endCollider.get(), "the finish");
}

INSTANTIATE_TEST_SUITE_P(, RoadEdge,
                         ::testing::Values(Race{"Chapter0Harbour", 1, 0}, Race{"Chapter1Highlands", 2, 0},
                                           Race{"Chapter2Canyon", 3, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
