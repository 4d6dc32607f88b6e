#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/core/Hook.h"
#include "game/core/RecordEntry.h"
#include "game/online/EncryptedClient.h"
#include "game/online/RaceGhost.h"
#include "game/track/Match.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Game {

// Realtime rooms: several players race one track at the same time over the match service's race
// socket. An instance is the mode's section of the configuration asset; the static members hold the one
// room the player can be in, its connection, its players and the ghost cars that show the other
// players during a race. Every frame is one binary message: a type byte, then its payload.
class RealtimeMatch {
public:
    // ---- the configuration section ----
    float syncPeriod = 0.1f;      // seconds between two Sync frames while racing
    float predictPeriod = 1.0f;   // seconds the sender predicts its car ahead; at 0 or below nothing is replaced
    float ghostSmoothing = 0.2f;  // handed to every remote player's ghost car
    float ghostTimeOffset = 0.2f; // seconds of playback delay handed to every remote player's ghost car

    enum class ConnStatus { Connecting = 0, Connected = 1, Closed = 2 };
    enum class EventType : std::uint8_t { Create = 0, Join = 1, Info = 2, Race = 3, Ready = 4, Sync = 5, Finish = 6 };

    static constexpr std::size_t SyncFrameBytes = 42;
    static constexpr std::size_t FinishFrameBytes = 6;
    // Real seconds after the race has loaded within which every remote player must report ready; a
    // player that has not is dropped from the race.
    static constexpr double ReadyTimeoutSeconds = 20.0;

    static const RealtimeMatch& Config();
    // One offer of mode Realtime per track of every enabled map that allows the mode and that the
    // player's level has reached.
    static const std::vector<Game::Match>& Matches();

    // The room's id, name, match or players changed, or the host edited the room.
    static inline Engine::Event<> OnRoomChange;
    // Every remote player of the race being loaded has reported ready.
    static inline Engine::Event<> OnReadyToStart;
    // The room was left and the connection is gone.
    static inline Engine::Event<> OnDisconnect;

    static const std::optional<std::string>& Room();
    static const std::optional<std::string>& RoomName();
    // The room's map and track; map -1 stands for a random map.
    static const std::shared_ptr<const Game::Match>& Match();
    static bool IsHost();
    static bool ReadyToStart();
    // Sets the flag and, when it becomes set, raises OnReadyToStart.
    static void SetReadyToStart(bool ready);
    static ConnStatus Status();
    // The room's players in the order of the last Info; the first is the host.
    static const std::vector<std::shared_ptr<RaceGhost>>& Players();
    // The player's own position in Players, sent in Sync and Finish frames.
    static int Index();

    // Opens the race connection: nothing while connecting, onSuccess at once while connected.
    static void Connect(std::function<void()> onSuccess, std::function<void()> onError);
    static void Create();
    // The room id is sent trimmed and upper-cased; empty asks the service for any open room.
    static void Join(const std::string& room);
    static void ReJoin();
    // The host's edit of the room.
    static void Info(const std::string& name, const Game::Match& match);
    // The host starts the race: a random realtime offer when the room's map is -1.
    static void Race();
    static void Ready();
    static void Sync();
    static void Finish();
    static void Disconnect();
    // Counts a frame's scaled time toward the next Sync, which is sent once the period is full; the
    // rest carries over. At most one Sync a frame.
    static void AdvanceSync(float deltaTime);
    static float SyncTimer();

    // The player car as it will be when the next Sync is due: up to predictPeriod ahead, less when a
    // wall is nearer along the car's way. Angles stay in 0..360.
    static RecordEntry Predict(const RecordEntry& entry);
    static void SetReady(const std::string& id, bool ready);
    static void SendEvent(EventType type, const nlohmann::ordered_json& data);
    static void SendEvent(EventType type, std::span<const std::uint8_t> bytes);
    static void Log(const std::string& message);

    // Back to a new process's state, without events (tests).
    static void ResetStaticState();
    // Sync frames sent and received since the process started.
    static int SyncsSent();
    static int SyncsReceived();

    // ---- what this mode asks of the race, filled above ----
    struct Motion {
        Engine::Vector3 velocity;
        Engine::Vector3 position;
        Engine::Vector3 angularVelocity; // radians per second, as the physics reports it
        Engine::Vector3 up;
        bool allGrounded = false;
    };
    // The player car's rigid body now; none without a car.
    static inline constinit Hook<std::optional<Motion>()> PlayerMotion;
    // The distance at which a ray from `origin` along `direction` meets the player car's ground or
    // hitting layers within `maxDistance`; none when it meets nothing.
    static inline constinit Hook<std::optional<float>(const Engine::Vector3&, const Engine::Vector3&, float)> CastAhead;
    // The recorder's current entry of the player car.
    static inline constinit Hook<RecordEntry()> CurrentEntry;
    // Ghost car k shows this remote player (false when there is no such car).
    static inline constinit Hook<bool(int, std::shared_ptr<RaceGhost>, float, float)> SetRealtimeGhost;
    // The entry list ghost car k plays back; null without that car.
    static inline constinit Hook<std::vector<RecordEntry>*(int)> GhostRecords;
    static inline constinit Hook<void(int, float)> SetGhostTime;
    static inline constinit Hook<void(int)> ClearGhost;
    // The result screen's time of that player.
    static inline constinit Hook<void(const std::string&, float)> SetPlayerTime;

private:
    friend struct RealtimeMatchTestAccess;
    static void OnConnected(std::shared_ptr<EncryptedClient::WSConnection> connection);
    static void Subscribe(bool on);
    static void OnData(const std::vector<std::uint8_t>& data);
    static void OnClose();
    static void OnError(const std::string& message);
    static void OnGameLoaded();
    static void OnGameUpdate();
    static void OnRaceEnd();
    static void OnPostGameOver();
    static void OnAppQuit();
    static void HandleInfo(std::span<const std::uint8_t> payload);
    static void HandleRace(std::span<const std::uint8_t> payload);
    static void HandleReady(std::span<const std::uint8_t> payload);
    static void HandleSync(std::span<const std::uint8_t> payload);
    static void HandleFinish(std::span<const std::uint8_t> payload);
    static void StartRace(std::shared_ptr<const Game::Match> match);
    static void CheckAllReady();
    static void DropUnready();
    static Engine::Routine WaitForReady();
    static void LeaveRoom();
    static void SendJoin(const std::string& room);
    static nlohmann::ordered_json PlayerJson();
};

} // namespace Game
