#pragma once

#include "framework/ui/IWindow.h"

#include <vector>

namespace Vantrel::UI {

// The instances of one pool origin window: idle ones wait for reuse, taken ones are registered.
// (Filling a pool ahead of use is the concrete pool's Populate.)
class IWindowPool {
public:
    virtual ~IWindowPool() = default;
    // The instances taken and not yet returned, oldest first.
    virtual std::vector<IWindow*> InstancesInUse() const = 0;
    virtual IWindow* GetInstance() = 0;
    // Returns every instance in use, newest first, then destroys the origin and the idle instances.
    virtual void RemovePool() = 0;
    virtual void ReleaseInstance(IWindow* instance) = 0;
};

} // namespace Vantrel::UI
