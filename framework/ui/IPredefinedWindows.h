#pragma once

#include "framework/ui/IActivityWindow.h"
#include "framework/ui/ILoadingWindow.h"
#include "framework/ui/IMessageDialogWindow.h"

namespace Vantrel::UI {

// The framework's own windows, found among the registered windows by their kind.
class IPredefinedWindows {
public:
    virtual ~IPredefinedWindows() = default;
    virtual ILoadingWindow* LoadingWindow() const = 0;
    virtual IMessageDialog* MessageDialog() const = 0;
    virtual IMessageDialogWindow* MessageDialogWindow() const = 0;
    virtual IActivityWindow* ActivityWindow() const = 0;
};

class IDefinedWindows : public virtual IPredefinedWindows {};

} // namespace Vantrel::UI
