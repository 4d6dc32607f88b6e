#pragma once

#include "game/core/GameMode.h"
#include "game/core/GameRule.h"
#include "game/core/Hook.h"
#include "game/core/RecordEntry.h"
#include "game/core/storage/StorageProperty.h"
#include "game/garage/CarType.h"
#include "game/garage/VisualProfile.h"
#include "game/online/UserData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game {

// One player's recorded race: who drove, where, how fast, with what car, and the run itself as
// frames of five integers per sample. The same record travels to and from the match service as JSON,
// is kept on the device as the best local run of each mode, rule, map and track, and is replayed by
// the ghost cars.
//
// A frame: time, x, y, z in thousandths (of a second, of a world unit), then the rotation packed as
// whole degrees x in bits 22..30, y in bits 13..21, z in bits 4..12, the handbrake in bit 3 and the
// nitro in bit 2.
class RaceGhost {
public:
    static constexpr const char* DataContainerKey = "Ghosts";
    static constexpr const char* RaceGhostsKey = "RaceGhosts";
    // Where the player's record at the match service is stored.
    static constexpr const char* UserContainer = "Matches";
    static constexpr const char* UserKey = "User";
    static constexpr int FrameSize = 5;
    static constexpr std::size_t VisualsSize = 10;

    using Store = std::map<std::string, std::shared_ptr<RaceGhost>>;

    std::string id; // the service's id; empty for a record made on the device
    UserData user;
    int map = 0;
    int track = 0;
    int version = 0;
    float time = 0.0f; // seconds
    CarType carType = CarType::Road;
    int stars = 0;
    int potential = 0;
    std::optional<std::vector<int>> data; // the frames
    std::optional<std::vector<float>> carPerf;  // speed, hp, melee, ranged
    std::optional<std::vector<float>> partPerf; // the installed parts', the same four
    std::optional<std::vector<int>> visuals;    // the car's look in its ten-integer form
    // A ghost from the game's own configured lists rather than the service; never stored or sent.
    bool Prerecorded = false;

    const std::optional<std::string>& UserId() const { return user.id; }
    const std::string& Username() const { return user.username; }
    // The first look value; 0 without looks.
    int CarId() const { return visuals && !visuals->empty() ? visuals->front() : 0; }

    // A record from one JSON value of the service, or null: not an object, a member of the wrong
    // kind, a non-finite time, or a car id (the first look value) that names no car. Looks that are
    // not ten indices inside the car's lists give the car's own look; performance that is not four
    // finite numbers gives none; a trailing partial frame is dropped.
    static std::shared_ptr<RaceGhost> Parse(const nlohmann::json& value);
    // The records of a JSON list, leaving out those Parse refuses; empty for anything else.
    static std::vector<std::shared_ptr<RaceGhost>> ParseList(const nlohmann::json& value);
    // The form sent to the service, with the mode, rule and licence level of the race now running.
    nlohmann::ordered_json ToDictionary() const;

    // The run's samples; a trailing partial frame is left out.
    std::vector<RecordEntry> GetRecords() const;
    static std::vector<int> CreateGhostData(std::span<const RecordEntry> records);
    static std::array<int, FrameSize> CreateEntryData(const RecordEntry& entry);
    // The sample of the first five integers (zeros for fewer).
    static RecordEntry GetRecordEntry(std::span<const int> frame);
    // Rounded to thousandths (halves to even) and scaled to an integer, truncated toward zero.
    static std::int32_t FloatToInt(float value);
    static float IntToFloat(std::int32_t value);
    static std::int32_t PackInt(int rotX, int rotY, int rotZ, int drift, int nitro);
    static std::array<int, 5> UnpackInt(std::int32_t value);

    // The look the ghost carries; null without ten values.
    std::shared_ptr<VisualProfile> GetVisualSettings() const;
    // The same values; the arrays are copies.
    std::shared_ptr<RaceGhost> Clone() const;
    // A copy whose body colour is drawn anew (0..7).
    std::shared_ptr<RaceGhost> ChangeRandomColor() const;
    // A copy dressed as a plausible opponent of the player's current car: another car of its class,
    // a random colour and default name, the player's own performance.
    std::shared_ptr<RaceGhost> ChangeRandomCar() const;

    // A record of the player and the current car without a run.
    static std::shared_ptr<RaceGhost> FromCurrentPlayer();
    // The race just run: the recorder's samples and the last race time; stops the recorder first when asked.
    static std::shared_ptr<RaceGhost> FromCurrentRace(bool stopRecording);

    static std::string GetGhostKey(GameMode mode, GameRule rule, int map, int track);
    // The stored run of that race relabelled with the current user, stars and potential, or null.
    static std::shared_ptr<RaceGhost> LoadGhost(GameMode mode, GameRule rule, int map, int track);
    // Stores the race just run when it was not cancelled, not a replay, and set a new best time.
    static void SaveBestGhost();
    // Stores the race just run as the run of the current mode, rule, map and track when it has frames
    // and a positive finite time.
    static void SaveLocalGhost();
    static void ClearLocalGhosts();
    // The local best runs by key. On the first read, runs kept in the older form (each under its own
    // "Ghost_…" key of the container) move into the map, and their keys are deleted.
    static std::shared_ptr<Tamsol::Storage::StorageProperty<Store>> RaceGhostsProperty();
    static Store& RaceGhosts();

    // The player's display name from the stored record; empty while none is stored.
    static std::string CurrentUsername();

    // The player car's model (none without a car), the race clock as the last race ended, whether
    // that race set a new best time, and the current licence level (none: -1); filled above.
    static inline constinit Hook<std::optional<int>()> PlayerCarModel;
    static inline constinit Hook<float()> LastRaceTime;
    static inline constinit Hook<bool()> NewBestTime;
    static inline constinit Hook<std::optional<int>()> CurrentLevelId;
};

} // namespace Game
