/*
 * Registers the per-store click destinations with the engine's reflection, and then the struct
 * that holds one pointer to each of them.
 */
#include "framework/crosspromo/CrossPromoClickTarget.h"

#include "engine/core/Reflect.h"

namespace Vantrel::CrossPromo {

ENGINE_REFLECT(CrossPromoAppStoreClickTarget, "Vantrel.CrossPromo.CrossPromoAppStoreClickTarget", FIELD(url),
               FIELD(useDefaultPage), FIELD(appleId), FIELD(productPageId), FIELD(ignoreWhitelist));
ENGINE_REFLECT(CrossPromoWebTarget, "Vantrel.CrossPromo.CrossPromoWebTarget", FIELD(url), FIELD(ignoreWhitelist));
// One registration serves the three Android stores, because googlePlay, amazonStore and
// samsungStore share this type and differ only in the member that holds them.
ENGINE_REFLECT(CrossPromoAndroidTarget, "Vantrel.CrossPromo.CrossPromoAndroidTarget", FIELD(url),
               FIELD(useDefaultPage), FIELD(bundleId), FIELD(utmSource), FIELD(ignoreWhitelist));
ENGINE_REFLECT(CrossPromoClickTarget, "Vantrel.CrossPromo.CrossPromoClickTarget", FIELD(appStore), FIELD(web),
               FIELD(googlePlay), FIELD(amazonStore), FIELD(samsungStore));
} // namespace Vantrel::CrossPromo
