/*
 * Registers the interfaces and the car types of the test hierarchy; their base Vehicle is
 * registered in another source file.
 */
#include "engine/core/TestVehicles.h"

#include "engine/core/FormerlyKnownAsAttribute.h"

namespace Tests::Reflection {

int Vehicle::built = 0;

ENGINE_REFLECT_INTERFACE(IDrivable, "Tests.Reflection.IDrivable");
ENGINE_REFLECT_INTERFACE(IRaceable, "Tests.Reflection.IRaceable", BASES(IDrivable));
ENGINE_REFLECT_INTERFACE(ITunable, "Tests.Reflection.ITunable");

// Two former names also lead to this type. The top speed is private yet stored, while the odometer
// is reflected only.
ENGINE_REFLECT_BASES(Car, "Tests.Reflection.Car", BASES(IDrivable, Vehicle, ITunable),
                     ATTR(DisplayNameAttribute("Car"),
                          Engine::FormerlyKnownAsAttribute("Tests.Reflection.Automobile"),
                          Engine::FormerlyKnownAsAttribute("Tests.Legacy.Car, engine_tests")),
                     FIELD(gears), SERIALIZED_FIELD(_topSpeed), FIELD(tuning), PRIVATE_FIELD(_odometer));

// IDrivable is inherited twice, through Car and through IRaceable, as two separate subobjects.
ENGINE_REFLECT_BASES(SportsCar, "Tests.Reflection.SportsCar", BASES(Car, IRaceable), FIELD(spoiler));

} // namespace Tests::Reflection
