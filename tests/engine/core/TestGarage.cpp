/*
 * Registers the JSON test records with reflection and defines the special members of Garage, which
 * need the complete Vehicle type.
 */
#include "engine/core/TestGarage.h"

#include "engine/core/Reflect.h"
#include "engine/core/TestVehicles.h"

namespace Tests::Reflection {

// Garage owns a Vehicle through unique_ptr, and its header only forward-declares that class.
// Defaulting these members in the header would need the full type there, to be able to delete it.
Garage::Garage() = default;
Garage::Garage(Garage&&) noexcept = default;
Garage& Garage::operator=(Garage&&) noexcept = default;
Garage::~Garage() = default;

ENGINE_REFLECT_ENUM(Drivetrain, "Tests.Reflection.Drivetrain", VALUE(Front), VALUE(Rear), VALUE(AllWheel));
ENGINE_REFLECT(Tuning, "Tests.Reflection.Tuning", FIELD(grip), FIELD(gearRatios));
ENGINE_REFLECT(Skin, "Tests.Reflection.Skin", FIELD(colour));
ENGINE_REFLECT(Garage, "Tests.Reflection.Garage", FIELD(owner), FIELD(slots), FIELD(preferred), FIELD(setups),
               FIELD(bestLaps), FIELD(sectorTimes), FIELD(sponsorId), FIELD(current), FIELD(showcase),
               FIELD(codes), FIELD(rival), FIELD(skin));

} // namespace Tests::Reflection
