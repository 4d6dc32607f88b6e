#pragma once

#include "framework/ui/IActivityWindow.h"
#include "framework/ui/IBackRequestHandler.h"
#include "framework/ui/ModalWindow.h"

namespace Vantrel::UI {

// The modal window shown while an activity blocks the interface: drawn above every other window,
// shown at once outside the queue, and it swallows back requests while it has the focus.
class ActivityWindow : public ModalWindow, public IActivityWindow, public IBackRequestHandler {
public:
    static constexpr int RenderingLayer = 1073741823;

    using ModalWindow::Show;
    int RenderLayer() const override { return RenderingLayer; }
    void Show(const Internal::ShowArgs& args) override;
    void ProcessBackRequest() override;
};

} // namespace Vantrel::UI
