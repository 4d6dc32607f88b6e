#pragma once

#include "framework/ui/IPredefinedWindows.h"

namespace Vantrel::UI {

// Looks the predefined windows up in the running window service; each is null without a service or
// without such a registered window.
class PredefinedWindows final : public IDefinedWindows {
public:
    ILoadingWindow* LoadingWindow() const override;
    IMessageDialog* MessageDialog() const override;
    IMessageDialogWindow* MessageDialogWindow() const override;
    IActivityWindow* ActivityWindow() const override;
};

} // namespace Vantrel::UI
