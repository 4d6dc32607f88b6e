#pragma once

#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/Hook.h"
#include "game/core/RecordEntry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// One player's recorded race: its time, the driver's name and car looks, and the recorded samples.
// The player's own runs are kept in the game storage, one per mode, rule, map and track.
class RaceGhost {
public:
    static constexpr const char* Container = "Ghosts";

    // Race time in seconds.
    float time = 0.0f;
    // The car's looks; the first number is the car model id.
    std::array<int, 10> visuals{};
    // The recorded driver's name, shown as typed.
    std::string Username;
    // The samples, in time order.
    std::vector<RecordEntry> data;

    // A new list of the run's samples.
    std::vector<RecordEntry> GetRecords() const { return data; }

    // Where the player's record at the match service is stored.
    static constexpr const char* UserContainer = "Matches";
    static constexpr const char* UserKey = "User";
    // The player's display name from that record; empty while none is stored.
    static std::string CurrentUsername();
    // A run of the current player and car without samples.
    static std::shared_ptr<RaceGhost> FromCurrentPlayer();
    // The player car's model (none without a car) and the race clock as the last race ended; filled by
    // the player car and the race clock.
    static inline constinit Hook<std::optional<int>()> PlayerCarModel;
    static inline constinit Hook<float()> LastRaceTime;
    // The race just run: the recorder's samples and the last race time; stops the recorder first when asked.
    static std::shared_ptr<RaceGhost> FromCurrentRace(bool stopRecording);
    // The stored run of that race relabelled with the current player and car, or null.
    static std::shared_ptr<RaceGhost> LoadGhost(GameMode mode, GameRule rule, int map, int track);
    // Stores the race just run as the run of the current mode, rule, map and track when it has samples
    // and a positive finite time.
    static void SaveLocalGhost();

    // The stored form: JSON text; null from text that is not a run.
    std::string Serialize() const;
    static std::shared_ptr<RaceGhost> Deserialize(const std::string& text);
    static std::string StorageKey(GameMode mode, GameRule rule, int map, int track);
};

} // namespace Game
