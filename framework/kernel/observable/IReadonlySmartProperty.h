#pragma once

#include "engine/core/Event.h"

namespace Vantrel {

// Read access to an observable value.
template <class T> class IReadonlySmartProperty {
public:
    virtual ~IReadonlySmartProperty() = default;

    virtual Engine::Event<const T&>& ValueChanged() = 0;
    virtual const T& Value() const = 0;
};

} // namespace Vantrel
