#pragma once

#include "framework/kernel/ui/IActivityWindowView.h"
#include "framework/kernel/ui/IWaitableWindow.h"

#include <string_view>

namespace Vantrel::UI {

// What the kernel's waits and the activity service need of the UI service: its windows. The running
// UI service registers an implementation for this contract (CoreSeam).
class IWindowLookup {
public:
    virtual ~IWindowLookup() = default;

    // Null when no window has that key.
    virtual IWaitableWindow* GetWindow(std::string_view windowKey) = 0;
    // Null when the UI has no activity window.
    virtual IActivityWindowView* GetActivityWindow() = 0;
};

} // namespace Vantrel::UI
