#pragma once

#include "engine/core/Event.h"

#include <any>

namespace Vantrel {

// An observable value. ISmartProperty<T> is the typed view; ISmartProperty<> the untyped one, used where
// values of several types are handled alike.
template <class T = void> class ISmartProperty {
public:
    virtual ~ISmartProperty() = default;

    virtual const T& Value() const = 0;
    virtual void SetValue(const T& value) = 0;
    // Raised with the new value.
    virtual Engine::Event<const T&>& ValueChanged() = 0;
    // Raised with the new value, then the previous one.
    virtual Engine::Event<const T&, const T&>& ValueChangedFrom() = 0;
};

template <> class ISmartProperty<void> {
public:
    virtual ~ISmartProperty() = default;

    virtual std::any ObjectValue() const = 0;
    // Throws std::bad_any_cast, changing nothing, when the value is not of the property's type.
    virtual void SetObjectValue(const std::any& value) = 0;
    // Raised with the property itself.
    virtual Engine::Event<ISmartProperty<>&>& ObjectValueChanged() = 0;
};

} // namespace Vantrel
