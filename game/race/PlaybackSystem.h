#pragma once

namespace Game {

// The replays of recorded races. For now only the flag the analytics read.
class PlaybackSystem {
public:
    // True while a recorded race is replayed.
    static inline bool Playback = false;
};

} // namespace Game
