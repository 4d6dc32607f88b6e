#pragma once

#include "framework/ui/IWindowPool.h"

namespace Vantrel::UI {

// The registry of window pools, one pool per origin window.
class IWindowsPools {
public:
    virtual ~IWindowsPools() = default;
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;
    // A taken instance of the origin (its pool is created when missing), or null after a logged error.
    virtual IWindow* GetPooledWindowInstance(IWindow* originWindow) = 0;
    // An instance goes back to its pool; an origin has its whole pool removed; anything else: nothing.
    virtual void ReleasePooledWindow(IWindow* window) = 0;
    // The pool of a taken instance or of an origin, else null.
    virtual IWindowPool* GetWindowPool(IWindow* window) = 0;
    virtual IWindowPool* GetOrCreateWindowPool(IWindow* window) = 0;
};

} // namespace Vantrel::UI
