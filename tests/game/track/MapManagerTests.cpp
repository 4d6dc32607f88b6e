/*
 * Checks how MapManager turns the active configuration into a lookup by id and a list of offered
 * matches per game mode. Every fixture test starts from the same five maps, which SetUp installs
 * through Use; a test then moves the player's level with ExpSystem::SetCurrentId and reads the
 * offers back. Configuration, catalogue and level are static state shared by the whole process, so
 * Use and TearDown both put them into a known state. The catalogue is kept once built, which is
 * why a new configuration has to be followed by MapManager::Reset.
 */
#include "game/track/MapManager.h"

#include "game/flow/DefaultGameConfiguration.h"
#include "game/core/helpers/GraphicManager.h"
#include "game/progression/ExpSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Game::ExpSystem;
using Game::GameMode;
using Game::MapManager;
using Game::Match;

// A catalogue of five maps, configured in this order:
//   map 10: every mode, level 0, tracks 0 and 1 (versions 3 and 4), car class 2
//   map 11: Tournament only, level 0, track 0
//   map 12: Qualifying and Tournament, level 2, track 0
//   map 13: every mode, disabled
//   map 14: Qualifying only, level 5, track 0
class MapCatalogue : public ::testing::Test {
protected:
    // An empty modes list admits the map to every mode. Track ids are the positions in versions,
    // so {3, 4} makes track 0 with version 3 and track 1 with version 4.
    static Game::Map MakeMap(int id, std::vector<GameMode> modes, int expLevel, std::vector<int> versions,
                             bool enabled = true) {
        Game::Map map;
        map.id = id;
        map.modes = std::move(modes);
        map.expLevel = expLevel;
        map.enabled = enabled;
        map.scenePath = "Scene" + std::to_string(id);
        for (std::size_t i = 0; i < versions.size(); ++i)
            map.tracks.push_back({static_cast<int>(i), versions[i], {}});
        return map;
    }

    void SetUp() override {
        std::vector<Game::Map> maps;
        maps.push_back(MakeMap(10, {}, 0, {3, 4}));
        // back() is the map pushed last, so this has to stay ahead of the next push_back.
        maps.back().carType = 2;
        maps.push_back(MakeMap(11, {GameMode::Tournament}, 0, {1}));
        maps.push_back(MakeMap(12, {GameMode::Qualifying, GameMode::Tournament}, 2, {1}));
        // Open to every mode at level 0, so that the enabled flag alone can keep it out of the
        // offers.
        maps.push_back(MakeMap(13, {}, 0, {1}, /*enabled=*/false));
        maps.push_back(MakeMap(14, {GameMode::Qualifying}, 5, {1}));
        Use(std::move(maps));
    }
    void TearDown() override {
        // The static state outlives the fixture; without these three calls the next test in the
        // process would begin with this one's maps and level.
        Game::DefaultGameConfiguration::SetActive(nullptr);
        MapManager::Reset();
        ExpSystem::SetCurrentId(0);
    }

    // Replaces the whole catalogue. The reset makes a second call within one test count, since a
    // lookup built from the earlier maps would otherwise go on answering.
    void Use(std::vector<Game::Map> maps) {
        auto config = std::make_shared<Game::DefaultGameConfiguration>();
        config->maps = std::move(maps);
        Game::DefaultGameConfiguration::SetActive(std::move(config));
        MapManager::Reset();
        ExpSystem::SetCurrentId(0);
    }

    // The offers as "map:track" texts, in order.
    static std::vector<std::string> Offered(GameMode mode) {
        std::vector<std::string> offered;
        for (const Match& match : MapManager::GetMatches(mode))
            offered.push_back(std::to_string(match.map) + ":" + std::to_string(match.track));
        return offered;
    }
};

struct OfferCase {
    GameMode mode;
    int level;
    std::vector<std::string> offers;
};
class OffersPerMode : public MapCatalogue, public ::testing::WithParamInterface<OfferCase> {};

// SetUp leaves the level at 0 with nothing built, so the level is changed before the first list is
// asked for.
TEST_P(OffersPerMode, FollowModesEnabledAndLevel) {
    ExpSystem::SetCurrentId(GetParam().level);
    EXPECT_EQ(Offered(GetParam().mode), GetParam().offers);
}

// The level bound is inclusive: map 12 asks for level 2 and appears at exactly 2, while map 14
// asks for 5 and appears in the case for 9. League and Realtime get the two tracks of map 10
// because no other enabled map admits them.
INSTANTIATE_TEST_SUITE_P(
    , OffersPerMode,
    ::testing::Values(OfferCase{GameMode::Tournament, 0, {"10:0", "10:1", "11:0"}},
                      OfferCase{GameMode::Qualifying, 0, {"10:0", "10:1"}},
                      OfferCase{GameMode::Tournament, 2, {"10:0", "10:1", "11:0", "12:0"}},
                      OfferCase{GameMode::Qualifying, 2, {"10:0", "10:1", "12:0"}},
                      OfferCase{GameMode::Qualifying, 9, {"10:0", "10:1", "12:0", "14:0"}},
                      OfferCase{GameMode::League, 9, {"10:0", "10:1"}},
                      OfferCase{GameMode::Realtime, 0, {"10:0", "10:1"}}));

// League is admitted by map 10 alone, so the list is its two tracks and offers[1] is track 1 with
// version 4, not the 3 of track 0.
TEST_F(MapCatalogue, AnOfferCarriesTheMapsClassAndTheTracksVersion) {
    const std::vector<Match>& offers = MapManager::GetMatches(GameMode::League);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[1].mode, GameMode::League);
    EXPECT_EQ(offers[1].carType, 2);
    EXPECT_EQ(offers[1].map, 10);
    EXPECT_EQ(offers[1].track, 1);
    EXPECT_EQ(offers[1].version, 4);
    EXPECT_EQ(offers[1].rule, Game::GameRule::Standard);
    EXPECT_EQ(offers[1].potential, 0);
}

TEST_F(MapCatalogue, ANewMatchIsForAnyClass) {
    const Match match;
    EXPECT_EQ(match.carType, -1);
    EXPECT_EQ(match.mode, GameMode::None);
    EXPECT_EQ(match.map, 0);
    EXPECT_EQ(match.version, 0);
}

// Compares addresses rather than contents: a repeated call has to hand out the very same vector.
TEST_F(MapCatalogue, TheSameListIsReturnedUntilTheLevelChanges) {
    const std::vector<Match>* first = &MapManager::GetMatches(GameMode::Qualifying);
    EXPECT_EQ(&MapManager::GetMatches(GameMode::Qualifying), first);
    EXPECT_EQ(first->size(), 2u);

    // The pointer taken above is not read after this, as a change of level may rebuild the list.
    // The third offer is map 12, which opens at level 2.
    ExpSystem::SetCurrentId(2);
    const std::vector<Match>& rebuilt = MapManager::GetMatches(GameMode::Qualifying);
    EXPECT_EQ(rebuilt.size(), 3u);
    EXPECT_EQ(rebuilt.back().map, 12);
    // The tournament list, never asked for at level 0, is built for the new level too.
    EXPECT_EQ(Offered(GameMode::Tournament), (std::vector<std::string>{"10:0", "10:1", "11:0", "12:0"}));

    // Going down a level has to shrink the lists again, so map 12 disappears from both.
    ExpSystem::SetCurrentId(0);
    EXPECT_EQ(Offered(GameMode::Qualifying), (std::vector<std::string>{"10:0", "10:1"}));
    EXPECT_EQ(Offered(GameMode::Tournament), (std::vector<std::string>{"10:0", "10:1", "11:0"}));
}

// A disabled id (13) and an unknown one (99) both give null, so a caller cannot tell them apart.
TEST_F(MapCatalogue, ADisabledMapIsNeitherFoundNorOffered) {
    EXPECT_EQ(MapManager::GetMap(13), nullptr);
    EXPECT_EQ(MapManager::GetMap(99), nullptr);
    ASSERT_NE(MapManager::GetMap(12), nullptr);
    EXPECT_EQ(MapManager::GetMap(12)->scenePath, "Scene12");
    for (GameMode mode : {GameMode::Tournament, GameMode::Qualifying, GameMode::League, GameMode::Realtime}) {
        for (const Match& match : MapManager::GetMatches(mode))
            EXPECT_NE(match.map, 13);
    }
}

TEST_F(MapCatalogue, OfTwoMapsWithOneIdTheLaterWins) {
    std::vector<Game::Map> maps;
    // Two tracks here, so that the offers would number four instead of two if the earlier map 20
    // survived.
    maps.push_back(MakeMap(20, {}, 0, {1, 1}));
    maps.back().scenePath = "Earlier";
    maps.push_back(MakeMap(21, {}, 0, {1}));
    maps.push_back(MakeMap(20, {}, 0, {7}));
    maps.back().scenePath = "Later";
    // A disabled later map does not hide the enabled one.
    maps.push_back(MakeMap(21, {}, 0, {1}, /*enabled=*/false));
    Use(std::move(maps));

    ASSERT_NE(MapManager::GetMap(20), nullptr);
    EXPECT_EQ(MapManager::GetMap(20)->scenePath, "Later");
    ASSERT_NE(MapManager::GetMap(21), nullptr);
    // The surviving map 20 keeps its own later place in the configuration, after map 21, instead
    // of taking over the place of the one it displaces.
    const std::vector<Match>& offers = MapManager::GetMatches(GameMode::Tournament);
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].map, 21);
    EXPECT_EQ(offers[1].map, 20);
    EXPECT_EQ(offers[1].version, 7);
}

TEST_F(MapCatalogue, TheLookupIsBuiltOnce) {
    ASSERT_NE(MapManager::GetMap(10), nullptr);
    // A configuration changed afterwards is not seen until the catalogue is reset.
    auto changed = std::make_shared<Game::DefaultGameConfiguration>();
    Game::DefaultGameConfiguration::SetActive(changed);
    EXPECT_NE(MapManager::GetMap(10), nullptr);
    // The new configuration was given no maps, so once the lookup is built again map 10 is gone.
    MapManager::Reset();
    EXPECT_EQ(MapManager::GetMap(10), nullptr);
}

TEST_F(MapCatalogue, TheSceneCatalogueTakesMapPicturesFromHere) {
    std::vector<Game::Map> maps;
    maps.push_back(MakeMap(30, {}, 0, {1}));
    maps.back().image = Engine::Sprite::Create(nullptr);
    maps.back().theme = Engine::Sprite::Create(nullptr);
    maps.push_back(MakeMap(31, {}, 0, {1}, /*enabled=*/false));
    maps.back().image = Engine::Sprite::Create(nullptr);
    // The handles are copied out here because maps is moved from in the call to Use.
    const auto image = maps[0].image;
    const auto theme = maps[0].theme;
    Use(std::move(maps));
    MapManager::Init();

    EXPECT_EQ(Game::GraphicManager::GetMapImage(30), image);
    EXPECT_EQ(Game::GraphicManager::GetThemeImage(30), theme);
    EXPECT_EQ(Game::GraphicManager::GetMapImage(31), nullptr);
}

} // namespace
