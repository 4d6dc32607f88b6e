#pragma once
// What race logic reads from any racing car, the player's or a ghost: its transform, its car model and
// body, race time, the progress mark it is at, the lap, its race position, the checkpoint, suture and
// finish flags and its run record.
#include <memory>

namespace Engine {
class Transform;
}

namespace Game {

class Body;
class RaceGhost;

class IRaceCar {
public:
    virtual ~IRaceCar() = default;

    virtual Engine::Transform* Trans() = 0;
    // The car model whose body is loaded; -1 before the first body.
    virtual int ModelId() const = 0;
    // The loaded body, or null.
    virtual Body* CurrentBody() const = 0;
    // Seconds of race time the car took to the finish (its current race time before it).
    virtual float RaceTime() const = 0;
    // The progress mark the car is at; -1 before the first.
    virtual int ProgressIndex() const = 0;
    virtual void SetProgressIndex(int index) = 0;
    // The lap being driven, from 1.
    virtual int Laps() const = 0;
    // 1 = leader; 0 before the first ranking.
    virtual int RacePosition() const = 0;
    virtual void SetRacePosition(int position) = 0;
    virtual bool CheckpointReached() const = 0;
    virtual void SetCheckpointReached(bool reached) = 0;
    virtual bool SutureReached() const = 0;
    virtual void SetSutureReached(bool reached) = 0;
    virtual bool FinishLineReached() const = 0;
    // The car's run record: the player's being recorded or just driven, a ghost's being replayed; may be
    // null.
    virtual const std::shared_ptr<RaceGhost>& Ghost() const = 0;
};

} // namespace Game
