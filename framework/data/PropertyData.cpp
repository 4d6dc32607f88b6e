/*
 * Ties a record to its observable: each value change of the observable is passed on as the
 * record's own event. The subscription is renewed in one place, Follow, which runs when the
 * observable is set and when the event is asked for.
 */
#include "framework/data/PropertyData.h"

#include "engine/core/FormerlyKnownAsAttribute.h"
#include "engine/core/Reflect.h"

namespace Vantrel::Data {

// The delegate captures `this`, so it must not stay behind in an observable that outlives the
// record.
PropertyData::~PropertyData() {
    if (_followed) _followed->ObjectValueChanged().Remove(_subscription);
}

void PropertyData::SetProperty(std::shared_ptr<ISmartProperty<>> value) {
    property = std::move(value);
    Follow();
}

void PropertyData::Follow() {
    // Makes repeated calls harmless: the same observable is never subscribed to twice.
    if (_followed == property.get()) return;
    if (_followed) _followed->ObjectValueChanged().Remove(_subscription);
    _followed = property.get();
    if (!_followed) return;
    _subscription =
        Engine::Delegate<void(ISmartProperty<>&)>([this](ISmartProperty<>&) { _propertyUpdated(*this); });
    _followed->ObjectValueChanged().Add(_subscription);
}

Engine::Event<PropertyData&>& PropertyData::PropertyUpdated() {
    Follow(); // a record read from storage got its observable without SetProperty
    return _propertyUpdated;
}

// An empty request key is passed over like a missing one: request "" with loading "A" gives "A".
std::optional<std::string> PropertyData::CurrentDataContainerKey() const {
    if (RequestDataContainerKey && !RequestDataContainerKey->empty()) return RequestDataContainerKey;
    return LoadingDataContainerKey;
}

std::string PropertyData::Tag() const {
    if (RequestTag && !RequestTag->empty()) return *RequestTag;
    return LoadingTag.value_or(std::string());
}

ENGINE_REFLECT(PropertyData, "Vantrel.Data.PropertyData",
               ATTR(Engine::FormerlyKnownAsAttribute("Vantrel.Data.PropertyData, Vantrel.Data"),
                    Engine::FormerlyKnownAsAttribute("Vantrel.Data.PropertyData, game")),
               FIELD(property), FIELD(version));

} // namespace Vantrel::Data
