#pragma once

#include <string>
#include <vector>

namespace Game {

// One configured track of a map: its index among the map scene's tracks and its version, which the
// race offers carry.
struct Track {
    int id = 0;
    int version = 0;
    // The track-segment templates a race on this track chains, in driving order ("Prefabs/Segments/…");
    // empty for a track that lies whole in the map scene.
    std::vector<std::string> segments;
};

} // namespace Game
