// The module's contracts, registered so that implementations are found by type.
#include "engine/core/Reflect.h"
#include "framework/crosspromo/AdUnit.h"
#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/IAdFilter.h"
#include "framework/crosspromo/IAdInfo.h"
#include "framework/crosspromo/IAdUnitController.h"
#include "framework/crosspromo/IClickTarget.h"
#include "framework/crosspromo/ITrackingEvents.h"
#include "framework/crosspromo/IWaterfallsSource.h"

namespace Vantrel::CrossPromo {

// The names are registered here, while CrossPromoService relies on the numbers: it accepts values
// from 0 to below AdUnitCount.
ENGINE_REFLECT_ENUM(AdUnit, "Vantrel.CrossPromo.AdUnit", VALUE(EmbeddedSquare), VALUE(Banner), VALUE(Interstitial),
                    VALUE(Rewarded), VALUE(MoreGames), VALUE(InteractiveIcon));

ENGINE_REFLECT_INTERFACE(IAd, "Vantrel.CrossPromo.IAd");
ENGINE_REFLECT_INTERFACE(ISplitAd, "Vantrel.CrossPromo.ISplitAd");
ENGINE_REFLECT_INTERFACE(IAdInfo, "Vantrel.CrossPromo.IAdInfo");
ENGINE_REFLECT_INTERFACE(IAdUnitController, "Vantrel.CrossPromo.IAdUnitController");
// An optional side of a controller, which the service finds with a dynamic_cast.
ENGINE_REFLECT_INTERFACE(IFullscreenAdController, "Vantrel.CrossPromo.IFullscreenAdController");
ENGINE_REFLECT_INTERFACE(IMoreGamesController, "Vantrel.CrossPromo.IMoreGamesController");
// The implementation is created from the type name in the configuration's waterfallsSource.
ENGINE_REFLECT_INTERFACE(IWaterfallsSource, "Vantrel.CrossPromo.IWaterfallsSource");
// Also optional: a source without it runs normally and gets no more-games controller.
ENGINE_REFLECT_INTERFACE(IMoreGamesWaterfallSource, "Vantrel.CrossPromo.IMoreGamesWaterfallSource");
ENGINE_REFLECT_INTERFACE(IAdSignature, "Vantrel.CrossPromo.IAdSignature");
// The service creates the implementations it finds for this contract and tries them in turn for a
// click.
ENGINE_REFLECT_INTERFACE(IClickTarget, "Vantrel.CrossPromo.IClickTarget");
// Handled like the click targets, but sorted by descending priority.
ENGINE_REFLECT_INTERFACE(IImpressionTarget, "Vantrel.CrossPromo.IImpressionTarget");
ENGINE_REFLECT_INTERFACE(ITrackingEvents, "Vantrel.CrossPromo.ITrackingEvents");
// Only the first implementation found is used.
ENGINE_REFLECT_INTERFACE(IAdFilter, "Vantrel.CrossPromo.IAdFilter");
ENGINE_REFLECT_INTERFACE(IAdFilterArgs, "Vantrel.CrossPromo.IAdFilterArgs");

} // namespace Vantrel::CrossPromo
