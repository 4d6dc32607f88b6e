#pragma once

#include "framework/ui/IWindow.h"

namespace Vantrel::UI {

// A window that can hold the focus of the window hierarchy.
class IFocusable : public virtual IWindow {
public:
    virtual bool IsFocused() const = 0;
    virtual void Focus() = 0;
    virtual void Unfocus() = 0;
};

} // namespace Vantrel::UI
