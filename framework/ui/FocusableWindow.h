#pragma once

#include "framework/ui/IFocusable.h"
#include "framework/ui/Window.h"

namespace Vantrel::UI {

// A window that can hold the focus; clicking it while it is behind brings it forward.
class FocusableWindow : public Window, public virtual IFocusable {
public:
    ::Engine::Event<> Focused;
    ::Engine::Event<> Unfocused;

    int HierarchyPower() const override { return 2; }
    int RenderLayer() const override { return 2; }
    int RenderOffset() const override { return isFocused ? 1 : 0; }
    bool IsFocused() const override { return isFocused; }
    void Focus() override;
    void Unfocus() override;
    // A pointer click on the window.
    void OnPointerClick();

protected:
    FocusableWindow() = default;
    void ExecuteShow(const Internal::ShowArgs& args) override;
    void ExecuteHide(const Internal::HideArgs& args) override;
    void HideSuccessful(const Internal::HideArgs& args) override;

private:
    bool isFocused = false;
};

} // namespace Vantrel::UI
