/*
 * Registers the consent enumerations with the engine's reflection and turns their values into text
 * for log lines.
 */
#include "framework/consent/ConsentType.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Privacy {

ENGINE_REFLECT_ENUM(ConsentType, "Vantrel.Privacy.ConsentType", VALUE(None), VALUE(Legal),
                    VALUE(AdvertisingIdentifier), VALUE(All));
ENGINE_REFLECT_ENUM(ConsentStatus, "Vantrel.Privacy.ConsentStatus", VALUE(Unknown), VALUE(Granted), VALUE(Denied),
                    VALUE(Unavailable));

// Legal | AdvertisingIdentifier equals All and prints as that name.
std::string ToString(ConsentType type) {
    switch (type) {
    case ConsentType::None: return "None";
    case ConsentType::Legal: return "Legal";
    case ConsentType::AdvertisingIdentifier: return "AdvertisingIdentifier";
    case ConsentType::All: return "All";
    }
    // Reached by bit patterns without a name, which the operators can produce: ~Legal is -2 and
    // prints as "-2".
    return std::to_string(static_cast<std::int32_t>(type));
}

std::string ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::Granted: return "Granted";
    case ConsentStatus::Denied: return "Denied";
    case ConsentStatus::Unavailable: return "Unavailable";
    }
    // A status cast from a number outside 0 to 3 ends here.
    return std::to_string(static_cast<std::int32_t>(status));
}

} // namespace Vantrel::Privacy
