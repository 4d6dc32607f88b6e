#pragma once

#include "engine/core/Object.h"
#include "game/vehicles/GameplayDependent.h"
#include "game/core/PathEntry.h"
#include "game/core/RecordEntry.h"

#include <memory>
#include <vector>

namespace Game {

class RaceEvent;

// Samples the player car's pose and its handbrake and nitro flags during every race, about once per
// `interval` of race time, from the race start to the pose at the race's end. The list feeds the
// replay, the player's ghost and the car's rewind; nothing is recorded while a replay runs, so the list
// of the race last driven survives it. Also turns a sample list and a time into a pose.
class GameRecorder final : public GameplayDependent {
public:
    // Minimum race time between two samples, in seconds.
    float interval = 1.0f;
    // The samples of the current or last driven race.
    std::vector<RecordEntry> records;

    // The scene's recorder, set when it is created; null when there is none.
    static GameRecorder* Instance();

    // Outside a replay: clears the list and starts it with the current pose at time 0.
    void StartRecording();
    // Outside a replay and once started: appends the current pose, so the list ends with the end pose.
    void StopRecording();
    // The car's pose now, timed from the recording's start.
    RecordEntry GetCurrentEntry() const;

    // The pose of a run at `time`: all zeros with fewer than two samples; held at the first and the
    // last sample outside the run.
    static PathEntry GetPathEntry(const std::vector<RecordEntry>& records, float time);
    // The pose between two samples at `time`: position linear, rotation spherical, flags from the
    // nearer sample (the later one from halfway on).
    static PathEntry GetPathEntry(const RecordEntry& start, const RecordEntry& end, float time);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnGameStart() override;
    void OnPreGameOver() override;

private:
    void OnRaceEvent(const std::shared_ptr<RaceEvent>& event);

    float _startTime = 0.0f;
    float _lastTime = 0.0f;
};

} // namespace Game
