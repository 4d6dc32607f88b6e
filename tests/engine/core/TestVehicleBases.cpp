// The bases of the test hierarchy register here, apart from the types derived from them.
#include "engine/core/TestVehicles.h"

namespace Tests::Reflection {

ENGINE_REFLECT(Vehicle, "Tests.Reflection.Vehicle", ATTR(DisplayNameAttribute("Vehicle")), FIELD(name),
               FIELD_ATTR(mass, RangeAttribute(500.0f, 3000.0f), ShortNameAttribute("m")), FIELD(wheels),
               FIELD(built));
ENGINE_REFLECT_BASES(Buggy, "Tests.Reflection.Buggy", BASES(Vehicle, IDrivable), FIELD(suspension));
ENGINE_REFLECT_BASES(kart, "Tests.Reflection.kart", BASES(Vehicle), MODULE("karts"));
ENGINE_REFLECT_BASES(AbstractTruck, "Tests.Reflection.AbstractTruck", BASES(Vehicle));

} // namespace Tests::Reflection
