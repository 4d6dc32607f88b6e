/*
 * Registers both structs with the engine's reflection, field by field; a new field must be listed
 * here to be known to it.
 */
#include "framework/crosspromo/CrossPromoAnalytics.h"

#include "engine/core/Reflect.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT(CrossPromoAnalyticsItem, "Vantrel.CrossPromo.CrossPromoAnalyticsItem", FIELD(uri), FIELD(method));
ENGINE_REFLECT(CrossPromoAnalytics, "Vantrel.CrossPromo.CrossPromoAnalytics", FIELD(onClick), FIELD(onImpression));

} // namespace Vantrel::CrossPromo
