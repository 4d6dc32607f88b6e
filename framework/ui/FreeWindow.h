#pragma once

#include "framework/ui/FocusableWindow.h"

namespace Vantrel::UI {

// A focusable window without history or modal lock that gives up the focus when its hide starts.
class FreeWindow : public FocusableWindow {
public:
    using FocusableWindow::Hide;
    void Hide(const Internal::HideArgs& args) override;
};

} // namespace Vantrel::UI
