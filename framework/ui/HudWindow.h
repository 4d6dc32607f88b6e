#pragma once

#include "framework/ui/Window.h"

namespace Vantrel::UI {

enum class HudLayer { Default = 0, OverStandard = 1, OverModal = 2 };

// An overlay beside the focus and history: HUD, controls, top bars. It skips the queue unless told.
class HudWindow : public Window {
public:
    HudLayer hudLayer = HudLayer::Default;
    int renderOffset = 0;
    bool useQueue = false;

    using Window::Disable;
    using Window::Enable;
    using Window::Hide;
    using Window::Show;
    int HierarchyPower() const override { return 1; }
    int RenderLayer() const override { return static_cast<int>(hudLayer) * 2 + 1; }
    int RenderOffset() const override { return renderOffset; }
    void Show(const Internal::ShowArgs& args) override;
    void Hide(const Internal::HideArgs& args) override;
    void Enable(const Internal::EnableArgs& args) override;
    void Disable(const Internal::DisableArgs& args) override;
};

} // namespace Vantrel::UI
