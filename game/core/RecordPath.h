#pragma once
// The pose of a recorded run at a time: between the two samples around it, position lerped, rotation
// slerped, the flags of the nearer sample.
#include "game/core/Hook.h"
#include "game/core/PathEntry.h"
#include "game/core/RecordEntry.h"

#include <vector>

namespace Game {

// Before the first sample the first pair's start holds, after the last the last pair's end; fewer than two
// samples give a default pose.
PathEntry GetPathEntry(const std::vector<RecordEntry>& records, float time);
PathEntry GetPathEntry(const RecordEntry& start, const RecordEntry& end, float time);

// The recording of the race being driven, kept by the game's recorder (which fills these): its samples
// (null without a recorder) and a stop of the recording.
struct RaceRecording {
    static inline constinit Hook<const std::vector<RecordEntry>*()> Records;
    static inline constinit Hook<void()> Stop;
};

} // namespace Game
