#pragma once
// An invisible element placed inside a tester panel that tells the panel when its elements have left
// the overlay's document (each opening of the overlay rebuilds its pages), so the panel can drop its
// subscriptions and stop its refresh.
#include "framework/tester/VisualElement.h"

#include <functional>
#include <utility>

namespace Vantrel::Advertisements {

class PanelLifetime final : public TesterGUI::VisualElement {
public:
    explicit PanelLifetime(std::function<void()> left) : _left(std::move(left)) {
        style().SetDisplay(Engine::UIElements::DisplayStyle::None);
        SetPickingMode(Engine::UIElements::PickingMode::Ignore);
    }
    // The panel is going away first: nothing to tell any more.
    void Forget() { _left = nullptr; }

protected:
    void OnPanelChanged(Engine::UIElements::Panel* panel) override {
        if (panel) {
            _attached = true;
        } else if (_attached && _left) {
            std::function<void()> left = std::move(_left);
            _left = nullptr;
            left();
        }
    }

private:
    std::function<void()> _left;
    bool _attached = false;
};

} // namespace Vantrel::Advertisements
