#pragma once
// The race state every racing car keeps (progress mark, lap, position, suture, checkpoint and finish
// flags), shared by the player car and the ghost cars.
#include "engine/core/Component.h"
#include "game/vehicles/IRaceCar.h"

namespace Game {

class RaceCar : public Engine::Component, public IRaceCar {
public:
    Engine::Transform* Trans() override;
    float RaceTime() const override { return raceTime; }
    int ProgressIndex() const override { return progressIndex; }
    void SetProgressIndex(int index) override { progressIndex = index; }
    int Laps() const override { return laps; }
    int RacePosition() const override { return racePosition; }
    void SetRacePosition(int position) override { racePosition = position; }
    bool CheckpointReached() const override { return checkpointReached; }
    void SetCheckpointReached(bool reached) override { checkpointReached = reached; }
    bool SutureReached() const override { return sutureReached; }
    void SetSutureReached(bool reached) override { sutureReached = reached; }
    bool FinishLineReached() const override { return finishLineReached; }

    float raceTime = 0.0f;
    int progressIndex = -1;
    int laps = 1;
    int racePosition = 0;
    bool sutureReached = false;
    bool checkpointReached = false;
    bool finishLineReached = false;
};

} // namespace Game
