// The race's road as one: the tracks of the chained segments end to end, so that a distance along the
// whole race (where the player car is, where a launcher lays its shots) names one point of it, on
// whichever segment it falls.
#include "game/RaceFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/racing/MapInfo.h"
#include "game/racing/TrackSegment.h"
#include "game/track/SplineTrack.h"
#include "game/vehicles/PlayerCar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::Vector3;

class RaceRoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The first chapter's track: six segments, turns and a hill among them.
        ASSERT_TRUE(fixture.Start(1, 0));
        map = Game::MapInfo::Loaded();
        ASSERT_NE(map, nullptr);
        tracks = map->RaceTracks();
        ASSERT_EQ(tracks.size(), Game::TrackSegment::Placed().size());
        ASSERT_GE(tracks.size(), 3u);
    }

    Game::Testing::RaceFixture fixture;
    Game::MapInfo* map = nullptr;
    std::vector<Game::SplineTrack*> tracks;
};

TEST_F(RaceRoad, EachSegmentsTrackStartsWhereTheOnesBeforeItEnd) {
    float start = 0.0f;
    for (Game::SplineTrack* track : tracks) {
        EXPECT_FLOAT_EQ(map->RaceTrackStart(track), start);
        start += track->length;
    }
    EXPECT_FLOAT_EQ(map->RaceTrackStart(nullptr), -1.0f) << "a track not on the road";
}

TEST_F(RaceRoad, ADistanceAlongTheRaceNamesThePointOfItsOwnSegmentEvenAHiddenOne) {
    const auto& placed = Game::TrackSegment::Placed();
    for (size_t i = 0; i < tracks.size(); ++i) {
        // Read where the segment is placed, shown for the moment.
        const bool hidden = placed[i]->transform()->position().y < -1000.0f;
        const auto along = map->GetRacePoint(map->RaceTrackStart(tracks[i]) + 10.0f);
        ASSERT_TRUE(along.has_value());
        placed[i]->SetVisible(true);
        const auto own = tracks[i]->GetPointAtDistance(10.0f);
        if (hidden) placed[i]->SetVisible(false);
        ASSERT_TRUE(own.has_value());
        EXPECT_LT((along->position - own->position).magnitude(), 1e-3f) << "segment " << i;
        if (hidden) {
            EXPECT_LT(placed[i]->transform()->position().y, -1000.0f) << "left hidden";
        }
    }
}

TEST_F(RaceRoad, TheRoadRunsOnUnbrokenAcrossTheSegmentsAndHoldsItsEnds) {
    for (const auto& segment : Game::TrackSegment::Placed()) segment->SetVisible(true);
    float total = 0.0f;
    for (Game::SplineTrack* track : tracks) total += track->length;
    Vector3 last = map->GetRacePoint(0.0f)->position;
    for (float d = 5.0f; d <= total; d += 5.0f) {
        const Vector3 here = map->GetRacePoint(d)->position;
        // A track's own points are not spaced evenly by distance (up to 7 m for 5 m along a straight
        // piece); what matters here is that no join between segments jumps or stalls.
        EXPECT_LT((here - last).magnitude(), 8.0f) << "a jump at " << d << " m";
        EXPECT_GT((here - last).magnitude(), 3.0f) << "stuck at " << d << " m";
        last = here;
    }
    EXPECT_LT((map->GetRacePoint(total + 50.0f)->position - map->GetRacePoint(total)->position).magnitude(), 1e-3f);
    EXPECT_LT((map->GetRacePoint(-20.0f)->position - map->GetRacePoint(0.0f)->position).magnitude(), 1e-3f);
}

TEST_F(RaceRoad, ThePlayerCarsTrackDistanceCountsAlongTheWholeRace) {
    for (const auto& segment : Game::TrackSegment::Placed()) segment->SetVisible(true);
    Game::PlayerCar* car = fixture.Car();
    ASSERT_NE(car, nullptr);
    for (size_t i : {size_t{0}, tracks.size() / 2, tracks.size() - 1}) {
        const float expected = map->RaceTrackStart(tracks[i]) + 30.0f;
        const Vector3 at = tracks[i]->GetPointAtDistance(30.0f)->position;
        car->transform()->SetPosition(at + Vector3{0.0f, 0.5f, 0.0f});
        fixture.StepPhysics(1); // its wheels on the road there
        EXPECT_NEAR(car->GetTrackDistance(), expected, 3.0f) << "on segment " << i;
    }
}

} // namespace
