#pragma once

#include <cstdint>

namespace Vantrel::Advertisements::Selectors {

// How a unit would use cross-promotion; stored with the selector's configuration, read by no selection.
enum class CrossPromoAdMode : std::int32_t { Disabled = 0, NoFillOnly = 1, Interval = 2 };

} // namespace Vantrel::Advertisements::Selectors
