/*
 * Turns reports of driving actions into RaceEvents and keeps running counts, times and distances
 * for each event type. Trigger updates the type's status, copies the figures into an event and
 * hands it to the OnRaceEvent handlers at once. The statuses are static and are cleared at each
 * countdown start, which needs a manager that is awake. A lasting action is expected to report
 * Start before Progress or End, since both measure from the start values.
 */
#include "game/core/RaceEventManager.h"

#include "engine/core/Delegate.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/core/RaceFlow.h"

namespace Game {

ENGINE_REFLECT_BASES(RaceEventManager, "Game.RaceEventManager", BASES(Engine::Component));

std::array<RaceEventManager::Status, static_cast<std::size_t>(RaceEvent::Type::Count)>
    RaceEventManager::_statuses{};

namespace {

float DrivenDistance() {
    return RaceEventManager::PlayerDrivenDistance();
}

// Count is the size of the arrays and no event of its own, so it is refused like any number out of
// range.
bool Known(RaceEvent::Type type) {
    const int value = static_cast<int>(type);
    return value >= 0 && value < static_cast<int>(RaceEvent::Type::Count);
}

// The event handed to the handlers: one kept for each type and filled in again once no handler holds on
// to it, so the events of every physics step (a drift's progress) allocate nothing.
std::array<std::shared_ptr<RaceEvent>, static_cast<std::size_t>(RaceEvent::Type::Count)>& KeptEvents() {
    static std::array<std::shared_ptr<RaceEvent>, static_cast<std::size_t>(RaceEvent::Type::Count)> kept;
    return kept;
}

// Makes the kept event of every type while the race loads, so that a type first seen in a race finds
// its event made.
void KeepEvents() {
    auto& kept = KeptEvents();
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!kept[i]) kept[i] = std::make_shared<RaceEvent>(static_cast<RaceEvent::Type>(i), RaceEvent::State::Start);
}

std::shared_ptr<RaceEvent> NextEvent(RaceEvent::Type type, RaceEvent::State state) {
    std::shared_ptr<RaceEvent>& slot = KeptEvents()[static_cast<std::size_t>(type)];
    // A count of one means only the array holds the event. A handler that kept it keeps its
    // values, and a handler that triggers the same type again gets a separate event, because the
    // outer Trigger still holds the first.
    if (slot && slot.use_count() == 1)
        *slot = RaceEvent(type, state);
    else
        slot = std::make_shared<RaceEvent>(type, state);
    return slot;
}

} // namespace

void RaceEventManager::Awake() {
    KeepEvents();
    RaceFlow::OnCountdownStart.Add(Engine::Delegate<void()>(&RaceEventManager::ResetStatus));
}

void RaceEventManager::OnDestroy() {
    RaceFlow::OnCountdownStart.Remove(Engine::Delegate<void()>(&RaceEventManager::ResetStatus));
}

void RaceEventManager::ResetStatus() {
    // Totals, counts and combos of the previous attempt do not carry over into the new race.
    _statuses.fill(Status{});
}

RaceEventManager::Status RaceEventManager::GetStatus(RaceEvent::Type type) {
    return Known(type) ? _statuses[static_cast<std::size_t>(type)] : Status{};
}

// Turns the state now and the state before into an event: off to on is Start, on to on Progress,
// on to off End. Off to off reports nothing.
void RaceEventManager::Trigger(RaceEvent::Type type, bool started, bool wasStarted) {
    if (started && !wasStarted)
        Trigger(type, RaceEvent::State::Start);
    else if (started && wasStarted)
        Trigger(type, RaceEvent::State::Progress);
    else if (wasStarted)
        Trigger(type, RaceEvent::State::End);
}

void RaceEventManager::Trigger(RaceEvent::Type type, RaceEvent::State state) {
    if (!Known(type)) return;
    Status& status = _statuses[static_cast<std::size_t>(type)];
    const float now = Engine::Time::time();
    const float driven = DrivenDistance();
    const std::shared_ptr<RaceEvent> event = NextEvent(type, state);
    switch (state) {
    case RaceEvent::State::Start:
        status.times += 1;
        status.combos = 1;
        status.startTime = now;
        status.startDistance = driven;
        status.duration = 0.0f;
        status.distance = 0.0f;
        event->times = status.times;
        event->combos = 1;
        break;
    case RaceEvent::State::Complete:
        // An instant event within a second of the previous one extends the combo. After a combo of
        // 1 at 10.0 s, one at 10.6 s makes 2, and one at 11.9 s starts again at 1, as 1.3 s have
        // passed.
        status.combos = now - status.startTime < 1.0f ? status.combos + 1 : 1;
        status.times += 1;
        status.startTime = now;
        status.startDistance = driven;
        event->times = status.times;
        event->combos = status.combos;
        break;
    case RaceEvent::State::Progress:
    case RaceEvent::State::End: {
        const float duration = now - status.startTime;
        const float distance = driven - status.startDistance;
        if (RaceFlow::CurrentState() == GameState::Gameplay) {
            // Only the growth since the last report is added, because duration counts from the
            // start. Reports at 0.5 s and 0.8 s add 0.5 and 0.3, a total of 0.8 s.
            status.totalDuration += duration - status.duration;
            status.totalDistance += distance - status.distance;
        }
        // Updated outside gameplay too, so time and distance reported there are not added to the
        // totals by the next report in gameplay.
        status.duration = duration;
        status.distance = distance;
        event->times = status.times;
        event->combos = status.combos;
        event->duration = duration;
        event->distance = distance;
        event->totalDuration = status.totalDuration;
        event->totalDistance = status.totalDistance;
        break;
    }
    }
    // Raised last, so a handler that calls GetStatus sees the figures with this event already
    // counted.
    OnRaceEvent.Invoke(event);
}

} // namespace Game
