#pragma once

#include "engine/core/Event.h"

namespace Vantrel {

// Something whose content announces its new value when it changes.
template <class T> class IContentUpdateNotifier {
public:
    virtual ~IContentUpdateNotifier() = default;

    // Raised with the new value.
    virtual Engine::Event<const T&>& ValueChanged() = 0;
};

} // namespace Vantrel
