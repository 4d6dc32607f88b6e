#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/ReflectAccess.h"

#include <vector>

namespace Engine {
class CanvasGroup;
}

namespace Vantrel::CrossPromo::InteractiveIconsUI {

class InteractiveIconsUiSingleDisplay;

// Fades a group of single displays in together: shown as soon as one of them shows, hidden once none
// is visible.
class IconContainer final : public ::Engine::Component {
public:
    ::Engine::Ref<::Engine::CanvasGroup> canvasGroup;

    const std::vector<::Engine::Ref<InteractiveIconsUiSingleDisplay>>& Icons() const { return icons; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool ReceivesFrameCallbacks() const override { return false; }

private:
    ENGINE_REFLECT_ACCESS(IconContainer);

    void OnShown(InteractiveIconsUiSingleDisplay* display);
    void OnHidden(InteractiveIconsUiSingleDisplay* display);

    std::vector<::Engine::Ref<InteractiveIconsUiSingleDisplay>> icons;
    ::Engine::Delegate<void(InteractiveIconsUiSingleDisplay*)> shownHandler;
    ::Engine::Delegate<void(InteractiveIconsUiSingleDisplay*)> hiddenHandler;
};

} // namespace Vantrel::CrossPromo::InteractiveIconsUI
