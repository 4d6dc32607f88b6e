#pragma once

#include "framework/ui/FocusableWindow.h"

namespace Vantrel::UI {

// A popup: while it is open the windows below it are disabled.
class ModalWindow : public FocusableWindow {
public:
    using FocusableWindow::Enable;
    int HierarchyPower() const override { return 4; }
    int RenderLayer() const override { return 4; }
    void Enable(const Internal::EnableArgs& args) override;

protected:
    void ExecuteShow(const Internal::ShowArgs& args) override;
    void HideSuccessful(const Internal::HideArgs& args) override;
};

} // namespace Vantrel::UI
