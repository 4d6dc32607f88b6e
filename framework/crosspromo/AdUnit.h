#pragma once

#include <cstdint>

namespace Vantrel::CrossPromo {

// The cross-promotion ad formats; also the index of the service's unit controllers.
enum class AdUnit : std::int32_t {
    EmbeddedSquare = 0,
    Banner = 1,
    Interstitial = 2,
    Rewarded = 3,
    MoreGames = 4,
    InteractiveIcon = 5,
};

} // namespace Vantrel::CrossPromo
