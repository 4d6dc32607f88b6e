#pragma once

#include <cstdint>

namespace Vantrel::Data::Configuration {

// When a container is saved without being asked.
enum class SavingMode : std::int32_t {
    Minimal = 0,    // with the others when the application pauses or quits
    Aggresive = 1,  // also every property on every change
    ManualOnly = 2, // only on request
};

} // namespace Vantrel::Data::Configuration
