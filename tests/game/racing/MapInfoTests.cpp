/*
 * Ranks a player car and ghosts on a small straight map, and checks the objects and shadows the
 * map switches. A test places its cars, StartRace fires the countdown and start events and steps
 * the world, and the map then updates each car's mark and the ranked list that Order reads. Later
 * moves take effect at the next step, so a test steps the world before it looks at the ranking
 * again. The record, the RaceHooks functions and the quality level are shared with the code under
 * test and steer it from outside.
 */
#include "game/racing/MapInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/QualitySettings.h"
#include "game/racing/ProgressMark.h"
#include "game/track/RaceTestSupport.h"
#include "game/GhostCarTestAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Game::Testing {
namespace {

using Engine::Vector3;

// Eight marks 10 m apart along +z, 12 m wide.
class MapInfoTest : public RaceTest {
protected:
    void SetUp() override {
        RaceTest::SetUp();
        player = MakePlayerCar();
        Engine::GameObject* go = Engine::GameObject::Create("Map");
        Engine::GameObject* marks = Engine::GameObject::Create("Marks");
        // Marks 0 to 7 stand at z = 0 to 70. None is given an index, so the order of creation
        // becomes the lap order.
        for (int i = 0; i < 8; ++i) {
            Engine::GameObject* mark = Engine::GameObject::Create("Mark");
            mark->transform()->SetParent(marks->transform(), false);
            mark->transform()->SetLocalPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
            mark->transform()->SetLocalScale({12.0f, 1.0f, 1.0f});
            mark->AddComponent<ProgressMark>();
        }
        map = go->AddComponent<MapInfo>();
        // The parent has to be set before SetTrack, which collects the marks below it.
        map->progressMarks = marks->transform();
        map->SetTrack(0);
    }

    // Ghosts have to exist and be placed before this call, so that they take part in the first
    // ranking made by its single step.
    void StartRace() {
        // The player car puts itself on the start pose at the countdown start: it goes back where the
        // test placed it.
        const Vector3 placed = player->transform()->position();
        // This event moves the player, so the saved position is put back before the game start and
        // the first ranking.
        GameManager::OnCountdownStart.Invoke();
        player->transform()->SetPosition(placed);
        GameManager::OnGameStart.Invoke();
        world->Step();
    }
    // Puts a car on the centre line, so that z alone decides its nearest mark.
    static void Place(Engine::Component* car, float z) { car->transform()->SetPosition({0.0f, 0.0f, z}); }
    // Names from first place to last. Tests name their ghosts to tell them apart; the player keeps
    // its own name.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        for (const auto& car : map->rankedCars)
            names.push_back(car->Trans()->gameObject()->name());
        return names;
    }

    PlayerCar* player = nullptr;
    MapInfo* map = nullptr;
};

TEST_F(MapInfoTest, CollectsTheMarksOnceWithTheirLapOrder) {
    ASSERT_NE(map->ProgressMarks(), nullptr);
    EXPECT_EQ(map->ProgressMarks()->size(), 8u);
    EXPECT_EQ(map->ProgressMarksCount(), 8);
    EXPECT_EQ((*map->ProgressMarks())[5]->Index(), 5) << "sibling order stands in for an unset index";
}

TEST_F(MapInfoTest, ARaceOfTwoIsRankedToo) {
    GhostCar* ghost = MakeGhost({0.0f, 0.0f, 45.0f});
    ghost->gameObject()->SetName("Ghost");
    Place(player, 15.0f);
    StartRace();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ghost", "PlayerCar"}));
    EXPECT_EQ(ghost->RacePosition(), 1);
    EXPECT_EQ(player->RacePosition(), 2);
    EXPECT_EQ(player->ProgressIndex(), 1);
    // 45 is halfway between marks 4 and 5 and counts as the one behind, just as the player's 15
    // counts as mark 1.
    EXPECT_EQ(ghost->ProgressIndex(), 4);
}

TEST_F(MapInfoTest, FourCarsRankByProgressAndAFinishedCarRanksFirst) {
    // Deliberately out of order, so the ranking cannot come out right just by keeping the order of
    // creation.
    const float at[] = {5.0f, 65.0f, 45.0f};
    std::vector<GhostCar*> ghosts;
    for (int i = 0; i < 3; ++i) {
        ghosts.push_back(MakeGhost({0.0f, 0.0f, at[i]}));
        ghosts.back()->gameObject()->SetName("Ghost" + std::to_string(i));
    }
    Place(player, 25.0f);
    StartRace();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ghost1", "Ghost2", "PlayerCar", "Ghost0"}));
    EXPECT_EQ(player->RacePosition(), 3);
    // Third is the player's worst place so far; it becomes 4 below, once the finished ghost pushes
    // the player back.
    EXPECT_EQ(player->MaxRacePosition(), 3);

    // The last car has finished (a whole lap ahead or not): it ranks first.
    GhostCarTestAccess::Finish(*ghosts[0], 30.0f);
    world->Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ghost0", "Ghost1", "Ghost2", "PlayerCar"}));
    // Of two finished cars the earlier finisher is ahead.
    GhostCarTestAccess::Finish(*ghosts[2], 29.0f);
    // Ghost2 is marked as finished after Ghost0 but with the shorter time, 29 against 30, so the
    // time decides and not the order of the calls.
    world->Step();
    EXPECT_EQ(Order(), (std::vector<std::string>{"Ghost2", "Ghost0", "Ghost1", "PlayerCar"}));
    EXPECT_EQ(player->MaxRacePosition(), 4);
}

TEST_F(MapInfoTest, LevelCarsKeepTheirOrderWhenThePlayerStands) {
    GhostCar* a = MakeGhost({-3.0f, 0.0f, 21.0f});
    a->gameObject()->SetName("A");
    GhostCar* b = MakeGhost({3.0f, 0.0f, 19.0f});
    b->gameObject()->SetName("B");
    Place(player, 20.0f);
    StartRace(); // all at mark 2 and the player is not moving: level, so the countdown order stays
    // A is a metre ahead of the player and B a metre behind, yet neither distance changes the
    // order.
    EXPECT_EQ(Order(), (std::vector<std::string>{"PlayerCar", "A", "B"}));
}

TEST_F(MapInfoTest, BeatIsRaisedOnlyAfterTenSecondsAndOnlyForThePlayer) {
    GhostCar* ghost = MakeGhost({0.0f, 0.0f, 35.0f});
    Place(player, 15.0f);
    // The clock is set to 5 here and to 12 later, one on each side of the ten-second limit.
    record.time = 5.0f;
    StartRace();
    ASSERT_EQ(player->RacePosition(), 2);
    Place(player, 55.0f);
    world->Step();
    EXPECT_EQ(player->RacePosition(), 1);
    EXPECT_EQ(record.beats, 0) << "too early in the race";

    Place(ghost, 65.0f); // the ghost passes back: nothing for a ghost
    // Late enough for a beat, so the count staying at 0 after this step is due to the ghost being
    // the one that passed.
    record.time = 12.0f;
    world->Step();
    EXPECT_EQ(player->RacePosition(), 2);
    EXPECT_EQ(record.beats, 0);
    // Mark 7 against the ghost's mark 6.
    Place(player, 70.0f);
    world->Step();
    EXPECT_EQ(player->RacePosition(), 1);
    EXPECT_EQ(record.beats, 1);
}

TEST_F(MapInfoTest, ACarOffTheRoadCannotJumpMarks) {
    StartRace();
    Place(player, 10.0f);
    world->Step();
    ASSERT_EQ(player->ProgressIndex(), 1);
    // Nearest is mark 4, 8 m off to the side, but mark 1 is still within 50 m.
    player->transform()->SetPosition({8.0f, 0.0f, 40.0f});
    // Mark 1 is about 31 m away (8 across, 30 along), and 8 m to the side is outside the 6 m half
    // width of mark 4.
    world->Step();
    EXPECT_EQ(player->ProgressIndex(), 1);
    // Close to mark 4: it counts.
    player->transform()->SetPosition({1.0f, 0.0f, 40.0f});
    world->Step();
    // At 1 m from its centre the car is on the road at mark 4, so going from 1 to 4 in one step is
    // accepted.
    EXPECT_EQ(player->ProgressIndex(), 4);
}

TEST_F(MapInfoTest, FromTheLastMarkToTheFirstIsAStepNotAJump) {
    StartRace();
    Place(player, 70.0f);
    world->Step();
    ASSERT_EQ(player->ProgressIndex(), 7);
    // As far to the side as in the test above, but mark 0 comes right after mark 7 on a lap.
    player->transform()->SetPosition({8.0f, 0.0f, 0.0f});
    world->Step();
    EXPECT_EQ(player->ProgressIndex(), 0);
}

TEST_F(MapInfoTest, ACarFallsBackOneMarkOnlyWithinHalfItsWidth) {
    StartRace();
    Place(player, 30.0f);
    world->Step();
    ASSERT_EQ(player->ProgressIndex(), 3);
    // 4 m from mark 2 and 6 m from mark 3.
    Place(player, 24.0f); // nearer to mark 2 and within half its 12 m width
    world->Step();
    EXPECT_EQ(player->ProgressIndex(), 2);
    // Back to mark 3, so the second attempt starts from the same mark as the first.
    Place(player, 30.0f);
    world->Step();
    player->transform()->SetPosition({7.0f, 0.0f, 24.0f}); // 7.3 m from mark 2: beyond half its width
    world->Step();
    EXPECT_EQ(player->ProgressIndex(), 3);
}

TEST_F(MapInfoTest, WithoutALicenceLevelEveryContainerAndGoalObjectIsOff) {
    Engine::GameObject* container = Engine::GameObject::Create("Checkpoints");
    Engine::GameObject* goal = Engine::GameObject::Create("Goal");
    map->checkpointContainers.emplace_back(container);
    // The 3 is the level this object belongs to; the hook below reports the same number.
    map->levelGoalObjects.push_back({3, goal});
    StartRace();
    EXPECT_FALSE(container->activeSelf());
    EXPECT_FALSE(goal->activeSelf());

    RaceHooks::CurrentLevel = [] { return std::optional<RaceHooks::LevelInfo>(RaceHooks::LevelInfo{{3}, 0}); };
    // The switching happens as a race starts, so a new level takes effect with another start.
    StartRace();
    EXPECT_TRUE(container->activeSelf());
    EXPECT_TRUE(goal->activeSelf());
}

TEST_F(MapInfoTest, RoadSideMarkIsNoneInTheMenuOrBeforeTheFirstMark) {
    // Gameplay is on, so the -1 below can only be due to the missing mark.
    record.gameplay = true;
    GameManager::OnCountdownStart.Invoke();
    EXPECT_EQ(map->GetRoadSideMarkIndex(10.0f), -1) << "the car has no mark before the first ranking";
    Place(player, 20.0f);
    GameManager::OnGameStart.Invoke();
    world->Step();
    EXPECT_GE(map->GetRoadSideMarkIndex(10.0f), 0);
    // The car still has its mark; now gameplay alone turns the answer into -1.
    record.gameplay = false;
    EXPECT_EQ(map->GetRoadSideMarkIndex(10.0f), -1);
}

TEST_F(MapInfoTest, ShowingTheMapSetsItsShadowsAndHidingItGivesTheMenuItsOwnBack) {
    // A reference to the current level's live settings, so the map's changes can be read through
    // it and the test's own writes reach the map.
    Engine::QualityLevel& level = Engine::QualitySettings::level(Engine::QualitySettings::GetQualityLevel());
    const auto before = std::make_pair(level.shadows, level.shadowDistance);
    map->shadowDistance = 75.0f;
    map->SetActive(true);
    // The default level draws hard shadows to 25 m: the map's shadows stay within that.
    EXPECT_EQ(level.shadows, Engine::ShadowQuality::HardOnly);
    // The smaller of the two distances, 25 against the map's 75.
    EXPECT_EQ(level.shadowDistance, 25.0f);
    map->SetActive(false);
    EXPECT_EQ(std::make_pair(level.shadows, level.shadowDistance), before);

    // A level that draws any shadows, further than the map asks: the map's distance.
    level.shadows = Engine::ShadowQuality::All;
    level.shadowDistance = 150.0f;
    map->SetActive(true);
    EXPECT_EQ(level.shadows, Engine::ShadowQuality::All);
    EXPECT_EQ(level.shadowDistance, 75.0f);
    map->SetActive(false);
    // Hiding gives back what the level held when the map was shown, here the edited 150 and not
    // the value from the start of the test.
    EXPECT_EQ(level.shadowDistance, 150.0f);
    // The test wrote to the shared level itself, so it has to undo that itself; the map gives back
    // no more than it found.
    level.shadows = before.first;
    level.shadowDistance = before.second;

    // A reported quality of 0 overrides both the level and the map's 75 m.
    RaceHooks::QualityLevel = [] { return 0; };
    map->SetActive(true);
    EXPECT_EQ(level.shadows, Engine::ShadowQuality::Disable) << "no shadows at the lowest quality";
    EXPECT_EQ(level.shadowDistance, 0.0f);
    map->SetActive(false);
    EXPECT_EQ(std::make_pair(level.shadows, level.shadowDistance), before);
}

} // namespace
} // namespace Game::Testing
