// The player car against the walls of a packaged road, hands off the controls: driven into a wall at
// speed, at a shallow or a steep angle, it crashes and glances off along the wall or bounces back,
// and it never climbs the wall, tips up against it or leaves the road; and a reset puts it back on the
// road, on its wheels, facing and driving along the road, wherever it was reset from (a straight, a
// turn, the slopes of a hill).
#include "game/PlayerCarTestAccess.h"
#include "game/RaceFixture.h"

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/racing/MapInfo.h"
#include "game/racing/ProgressMark.h"
#include "game/racing/TrackSegment.h"
#include "game/vehicles/Body.h"
#include "game/vehicles/RaceRoute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Game::PlayerCar;
using Game::RaceRoute;
using Access = Game::PlayerCarTestAccess;

constexpr float kDegrees = 3.14159265f / 180.0f;
// The faces of the packaged walls stand 11.2 m either side of the road's line; the car is 1.9 m wide.
constexpr float kWallFace = 11.2f;

// Puts the car at `position`, its nose along `nose`, moving that way at `speed` km/h.
void Launch(PlayerCar& car, const Vector3& position, const Vector3& nose, float speed) {
    const Quaternion rotation = Quaternion::LookRotation(-nose, Vector3::up());
    car.transform()->SetPositionAndRotation(position, rotation);
    car.rigid->SetPosition(position);
    car.rigid->SetRotation(rotation);
    car.rigid->SetVelocity(nose * (speed / 3.6f));
    car.rigid->SetAngularVelocity(Vector3::zero());
    car.SetSpeed(speed);
    Access::SetVelocityDir(car, nose);
}

float AngleBetween(const Vector3& a, const Vector3& b) {
    return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) / kDegrees;
}

struct WallCase {
    const char* name;
    float angle; // degrees from the road's direction towards the wall
    float speed; // km/h
    float side;  // +1: the wall on the right of the road's line (+x), -1: on the left
    bool glances; // off along the wall; otherwise it bounces back
};

void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class WallContact : public ::testing::TestWithParam<WallCase> {};

// The check map's second track: two straights along +z from the origin, with nothing on them that
// moves. The car sets off 3 m from the line towards the wall.
TEST_P(WallContact, GlancesOffOrBouncesBackAndNeverClimbsTheWallOrLeavesTheRoad) {
    const WallCase c = GetParam();
    Game::Testing::RaceFixture race;
    ASSERT_TRUE(race.Start(0, 1));
    PlayerCar* car = race.Car();
    race.StepPhysics(20);
    ASSERT_TRUE(car->AllGrounded());
    const float road = car->transform()->position().y; // the car's height resting on the road
    const Vector3 nose{c.side * std::sin(c.angle * kDegrees), 0.0f, std::cos(c.angle * kDegrees)};
    Launch(*car, {c.side * 3.0f, road, 20.0f}, nose, c.speed);

    float highest = -1000.0f, widest = 0.0f, mostTipped = 0.0f, slowest = 1000.0f;
    bool crashed = false;
    for (int step = 0; step < 150; ++step) {
        race.StepPhysics(1);
        const Vector3 p = car->transform()->position();
        highest = std::max(highest, p.y - road);
        widest = std::max(widest, std::fabs(p.x));
        mostTipped = std::max(mostTipped, AngleBetween(car->transform()->up(), Vector3::up()));
        crashed = crashed || car->CrashesCount() > 0;
        if (crashed) slowest = std::min(slowest, car->CurrentSpeed());
    }
    EXPECT_GE(car->CrashesCount(), 1) << "the wall crashes the car";
    EXPECT_LT(highest, 0.3f) << "the car never rises off the road";
    EXPECT_LT(mostTipped, 20.0f) << "nor tips up against the wall";
    EXPECT_LT(widest, kWallFace) << "nor gets past the wall's face";
    EXPECT_EQ(car->Resets(), 0) << "nor gets stuck or falls off";
    const Vector3 velocity = car->Velocity();
    if (c.glances) {
        EXPECT_GT(slowest, 0.0f) << "it never stops";
        EXPECT_GT(velocity.z, 20.0f) << "it drives on along the road";
    } else {
        EXPECT_LT(slowest, 0.0f) << "it bounces back";
    }
    EXPECT_TRUE(car->AllGrounded()) << "on its wheels at the end";
}

INSTANTIATE_TEST_SUITE_P(, WallContact,
                         ::testing::Values(WallCase{"ShallowLeftAt200", 10.0f, 200.0f, -1.0f, true},
                                           WallCase{"ShallowRightAt150", 10.0f, 150.0f, 1.0f, true},
                                           WallCase{"GrazingRightAt180", 25.0f, 180.0f, 1.0f, true},
                                           WallCase{"ScrapingLeftAt150", 20.0f, 150.0f, -1.0f, true},
                                           WallCase{"ScrapingLeftAt120", 15.0f, 120.0f, -1.0f, true},
                                           WallCase{"ScrapingRightAt170", 18.0f, 170.0f, 1.0f, true},
                                           WallCase{"SteepLeftAt150", 45.0f, 150.0f, -1.0f, false},
                                           WallCase{"SteepRightAt200", 45.0f, 200.0f, 1.0f, false},
                                           WallCase{"SteeperRightAt180", 70.0f, 180.0f, 1.0f, false},
                                           WallCase{"HeadOnLeftAt120", 90.0f, 120.0f, -1.0f, false},
                                           WallCase{"HeadOnRightAt200", 90.0f, 200.0f, 1.0f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct ResetCase {
    const char* name;
    int mark;      // the progress mark the car passed last
    float offset;  // metres to the right of the mark the car was when it passed it
    float heading; // degrees the car was turned off the road's direction
};

void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }

class ResetOnTheRoad : public ::testing::TestWithParam<ResetCase> {};

// The first chapter's road (map 1, track 0): a straight, a right turn, a straight, a hill, a left turn
// and a straight, with a progress mark every 20 m or so (every fifth of a piece). The car passes a
// mark beside the road's line, turned towards the wall, and is reset.
TEST_P(ResetOnTheRoad, PutsTheCarOnTheRoadOnItsWheelsFacingAndDrivingAlongIt) {
    const ResetCase c = GetParam();
    Game::Testing::RaceFixture race;
    ASSERT_TRUE(race.Start(1, 0));
    PlayerCar* car = race.Car();
    Game::MapInfo* map = Game::MapInfo::Loaded();
    ASSERT_NE(map, nullptr);
    // The pieces ahead show as the car passes their stage checkpoints; here it gets there at once.
    for (const auto& segment : Game::TrackSegment::Placed())
        if (segment) segment->SetVisible(true);
    race.StepPhysics(5);
    ASSERT_NE(map->ProgressMarks(), nullptr);
    Game::ProgressMark* mark = nullptr;
    for (const auto& each : *map->ProgressMarks())
        if (each && each->Index() == c.mark) mark = each.get();
    ASSERT_NE(mark, nullptr);
    const RaceRoute route = RaceRoute::OfLoadedRace();
    ASSERT_FALSE(route.Empty());

    const Vector3 along = mark->Trans()->forward();
    const Vector3 right = Vector3::Cross(Vector3::up(), along).normalized();
    const Vector3 nose = Quaternion::AngleAxis(c.heading, Vector3::up()) * along;
    Launch(*car, mark->Position() + right * c.offset, nose, 120.0f);
    race.StepPhysics(2); // the race controller takes the mark as the reset point
    car->ResetFromLastCheckpoint();
    ASSERT_EQ(car->Resets(), 1);

    const Vector3 placed = car->transform()->position();
    const RaceRoute::Place place = route.Locate(placed);
    EXPECT_LT(std::fabs(place.offset), 0.5f) << "on the road's line";
    EXPECT_NEAR(placed.y, route.PointAt(place.distance).y, 0.5f) << "at the road's height";
    EXPECT_LT(AngleBetween(-car->transform()->forward(), place.direction), 3.0f)
        << "facing along the road, up or down its slope";

    race.StepPhysics(10);
    EXPECT_TRUE(car->AllGrounded()) << "on its wheels";
    race.StepPhysics(15); // half a second of driving on, hands off
    const RaceRoute::Place later = route.Locate(car->transform()->position());
    EXPECT_GT(later.distance - place.distance, 6.0f) << "driving on along the road";
    EXPECT_LT(std::fabs(later.offset), 3.0f);
    EXPECT_EQ(car->CrashesCount(), 0);
    EXPECT_EQ(car->Resets(), 1) << "no second reset";
}

INSTANTIATE_TEST_SUITE_P(, ResetOnTheRoad,
                         ::testing::Values(ResetCase{"OnTheFirstStraight", 2, 4.0f, 50.0f},
                                           ResetCase{"InTheRightTurn", 7, -4.0f, -60.0f},
                                           ResetCase{"UpTheHill", 16, 3.0f, 40.0f},
                                           ResetCase{"DownTheHill", 19, -3.0f, -40.0f},
                                           ResetCase{"InTheLeftTurn", 22, 4.0f, 90.0f}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
