/*
 * Registers the event interface and both full-screen events with the engine's reflection, naming
 * IAdEvent as the base of each, which mirrors their C++ inheritance.
 */
#include "framework/ads/events/AdEvents.h"

#include "engine/core/Reflect.h"

namespace Vantrel::Advertisements::Events {

ENGINE_REFLECT_INTERFACE(IAdEvent, "Vantrel.Advertisements.Events.IAdEvent");
ENGINE_REFLECT_BASES(FullscreenAdShownEvent, "Vantrel.Advertisements.Events.FullscreenAdShownEvent", BASES(IAdEvent));
ENGINE_REFLECT_BASES(FullscreenAdHiddenEvent, "Vantrel.Advertisements.Events.FullscreenAdHiddenEvent",
                     BASES(IAdEvent));

} // namespace Vantrel::Advertisements::Events
