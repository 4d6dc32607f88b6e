// The stunt target that stunt volumes hand the car, until the car's jumps and stunts are built: the car
// keeps the last target and does not turn to it yet.
#include "game/vehicles/PlayerCar.h"

namespace Game {

void PlayerCar::SetStuntAngle(float /*angle*/, StuntAxis /*axis*/) {}

} // namespace Game
