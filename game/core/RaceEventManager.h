#pragma once

#include "engine/core/Component.h"
#include "game/core/Hook.h"
#include "engine/core/Event.h"
#include "game/core/RaceEvent.h"

#include <array>
#include <memory>

namespace Game {

// Receives the driving events of the player's race, keeps per-type statistics of the current race
// (counts, combos, durations, driven distances) and broadcasts each event. The statistics are zeroed at
// every countdown start; all 28 records exist from the start of the process, so a report or a read
// before the first race works on zeros.
class RaceEventManager final : public Engine::Component {
public:
    // The metres the player car has driven (0 without one), filled by the player car.
    static inline constinit Hook<float()> PlayerDrivenDistance;

    // The statistics of one event type in the current race.
    struct Status {
        int times = 0;
        int combos = 0;
        float startTime = 0.0f;     // game time
        float startDistance = 0.0f; // the car's driven distance then
        float duration = 0.0f;
        float distance = 0.0f;
        float totalDuration = 0.0f;
        float totalDistance = 0.0f;

        friend bool operator==(const Status&, const Status&) = default;
    };

    // Raised with every report, inside the reporting call.
    static inline Engine::Event<const std::shared_ptr<RaceEvent>&> OnRaceEvent;

    static void Trigger(RaceEvent::Type type, RaceEvent::State state);
    // The edge of a flag: Start when it rose, Progress while it stays, End when it fell; nothing when off.
    static void Trigger(RaceEvent::Type type, bool started, bool wasStarted);
    static Status GetStatus(RaceEvent::Type type);
    // Zeroes the statistics of every type.
    static void ResetStatus();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::array<Status, static_cast<std::size_t>(RaceEvent::Type::Count)> _statuses;
};

} // namespace Game
