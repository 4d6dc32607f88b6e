#pragma once
// What the ghost-race mode tests share: maps to draw matches from.
#include "game/flow/DefaultGameConfiguration.h"
#include "game/track/Map.h"
#include "game/track/Track.h"

namespace Game::Testing {

// An enabled map of that id with two tracks (0 and 1, version 1), added to the configuration.
inline void AddMapWithTwoTracks(DefaultGameConfiguration& config, int id) {
    Map map;
    map.id = id;
    map.enabled = true;
    for (int t = 0; t < 2; ++t) {
        Track track;
        track.id = t;
        track.version = 1;
        map.tracks.push_back(track);
    }
    config.maps.push_back(map);
}

} // namespace Game::Testing
