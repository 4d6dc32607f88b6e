#pragma once

#include "framework/ads/selectors/CrossPromoAdMode.h"

namespace Vantrel::Advertisements::Selectors {

// How the mediation-or-cross-promotion selector of one ad unit decides and retries.
struct PlexoSelectorAdUnitConfig {
    int mediationTimeout = 15000; // milliseconds each prepare attempt of the selector may take
    int retryCount = 3;           // prepare cycles before the selector gives up
    // -1: no cross-promotion; 0: cross-promotion only when mediation fails; N: cross-promotion is
    // preferred again after N successful mediation impressions since the last cross-promotion one.
    int cpAdInterval = 0;
    // Cross-promotion only while fewer successful cross-promotion impressions happened; 0 or less: no limit.
    int crossPromoMaxNumber = 0;
    // Cross-promotion may be used before the first successful mediation impression.
    bool crossPromoPossibleFirst = true;
    // Floor for the mediation provider's expected revenue, in US dollars per thousand impressions.
    double revenueThreshold = 0;
    CrossPromoAdMode crossPromoAdMode = CrossPromoAdMode::NoFillOnly;
};

} // namespace Vantrel::Advertisements::Selectors
