#pragma once
// What race logic reads from any racing car, the player's or a ghost: its transform, race time, the
// progress mark it is at, the lap, its race position and the suture, checkpoint and finish flags.
namespace Engine {
class Transform;
}

namespace Game {

class IRaceCar {
public:
    virtual ~IRaceCar() = default;

    virtual Engine::Transform* Trans() = 0;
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
    virtual bool SutureReached() const = 0;
    virtual void SetSutureReached(bool reached) = 0;
    virtual bool CheckpointReached() const = 0;
    virtual bool FinishLineReached() const = 0;
};

} // namespace Game
