/*
 * Extends the common macro table with two Android entries and registers a maker function on the
 * reflected type, through which the object can be created without naming its class.
 */
#include "framework/crosspromo/TrackingEventsAndroid.h"

#include "engine/core/Reflect.h"
#include "engine/device/Device.h"
#include "framework/crosspromo/CachedAdvertisingId.h"

namespace Vantrel::CrossPromo {

namespace {

std::shared_ptr<TrackingEvents> Make(std::shared_ptr<AdData> adData) {
    return std::make_shared<TrackingEventsAndroid>(std::move(adData));
}

} // namespace

TrackingEvents::ValueMap TrackingEventsAndroid::BuildReplaceMap() const {
    // The base entries come first, so the two added here are replaced last.
    ValueMap map = TrackingEvents::BuildReplaceMap();
    map.Add(GaidKey, CachedAdvertisingId::Value());
    map.Add(OsVersionKey, Engine::Device::operatingSystem());
    return map;
}

ENGINE_REFLECT_BASES(TrackingEventsAndroid, "Vantrel.CrossPromo.TrackingEventsAndroid", BASES(TrackingEvents),
                     ATTR(TrackingEventsMakerAttribute(&Make)));

} // namespace Vantrel::CrossPromo
