/*
 * Keeps two views of the configured maps in one process-wide state: a lookup by id, filled once,
 * and a list of offers per mode, built on demand for the player's level. GetMap runs Init itself,
 * while GetMatches reads the configuration directly and needs no Init. Both keep what they built,
 * so a changed configuration shows only after Reset.
 */
#include "game/track/MapManager.h"

#include "game/core/ConfigSection.h"
#include "game/core/helpers/GraphicManager.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <unordered_map>

namespace Game {

namespace {

struct Offers {
    bool built = false;
    std::vector<Match> list;
};

struct Catalogue {
    bool initialized = false;
    std::map<int, Map> mapById;
    // Entries are rebuilt in place and never erased, so a list handed out stays a valid object.
    std::map<GameMode, Offers> matchesByMode;
    // The level the built offers belong to; GetMatches compares it with the player's level on
    // every call.
    int expLevel = 0;
};

Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

bool OfferedIn(const Map& map, GameMode mode) {
    return map.modes.empty() || std::find(map.modes.begin(), map.modes.end(), mode) != map.modes.end();
}

void BuildOffers(GameMode mode, int level, std::vector<Match>& offers) {
    offers.clear();
    const std::vector<Map>& maps = MapManager::Maps();
    // Of two enabled maps with the same id the later one is the map, so only it makes offers.
    std::unordered_map<int, std::size_t> winner;
    // With enabled maps at indexes 0 and 2 sharing id 7, winner[7] ends as 2 and index 0 is
    // skipped below, which agrees with insert_or_assign in Init.
    for (std::size_t i = 0; i < maps.size(); ++i)
        if (maps[i].enabled) winner[maps[i].id] = i;
    for (std::size_t i = 0; i < maps.size(); ++i) {
        const Map& map = maps[i];
        if (!map.enabled || winner[map.id] != i || map.expLevel > level || !OfferedIn(map, mode)) continue;
        for (const Track& track : map.tracks) {
            Match match;
            match.mode = mode;
            match.carType = map.carType;
            match.map = map.id;
            match.track = track.id;
            match.version = track.version;
            offers.push_back(match);
        }
    }
}

// The scene's picture catalogue takes map pictures from here.
void InstallPictureLookup() {
    // For an unknown or disabled id the lookup returns false and leaves the pictures as they were.
    GraphicManager::SetMapLookup([](int id, GraphicManager::MapPictures& pictures) {
        const Map* map = MapManager::GetMap(id);
        if (!map) return false;
        pictures.image = map->image;
        pictures.theme = map->theme;
        return true;
    });
}

// Installs the lookup during static initialisation, before anyone calls Init.
[[maybe_unused]] const bool s_picturesInstalled = (InstallPictureLookup(), true);

} // namespace

const std::vector<Map>& MapManager::Maps() {
    return ConfigSection<std::vector<Map>>::Active();
}

void MapManager::Init() {
    Catalogue& state = State();
    if (state.initialized) return;
    InstallPictureLookup();
    for (const Map& map : Maps())
        if (map.enabled) state.mapById.insert_or_assign(map.id, map);
    state.initialized = true;
}

// The pointer refers into the catalogue's own copy of the map and is valid until Reset clears it.
const Map* MapManager::GetMap(int id) {
    Init();
    const auto& byId = State().mapById;
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : &found->second;
}

const std::vector<Match>& MapManager::GetMatches(GameMode mode) {
    Catalogue& state = State();
    const int level = PlayerLevel();
    // A level change marks the lists of all modes stale, but each is rebuilt only when its mode is
    // next asked for. Going from level 3 to 4 thus costs one rebuild per mode used.
    if (level != state.expLevel) {
        state.expLevel = level;
        for (auto& [cached, offers] : state.matchesByMode)
            offers.built = false;
    }
    // Creates an unbuilt entry the first time a mode is requested.
    Offers& offers = state.matchesByMode[mode];
    if (!offers.built) {
        BuildOffers(mode, level, offers.list);
        offers.built = true;
    }
    return offers.list;
}

void MapManager::Reset() {
    Catalogue& state = State();
    state.initialized = false;
    state.mapById.clear();
    // The entries stay in the map and only their lists are emptied, so references handed out
    // earlier still point to a live, now empty, vector.
    for (auto& [mode, offers] : state.matchesByMode) {
        offers.built = false;
        offers.list.clear();
    }
    state.expLevel = 0;
}

} // namespace Game
