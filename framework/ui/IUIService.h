#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/ui/IWindow.h"

#include <string_view>

namespace Vantrel::UI {

// The window service: registered windows, their focus and their show and hide queue.
class IUIService : public virtual ICoreService {
public:
    // The window that has the focus now, or null.
    virtual IWindow* GetCurrentFocusedWindow() = 0;
    // Hides the focused window; nothing when no window has the focus.
    virtual void HideCurrentFocusedWindow() = 0;
    // The registered window with that key, or null.
    virtual IWindow* GetWindow(std::string_view key) = 0;
    // The registered window of a window contract or class, or null.
    virtual IWindow* GetWindow(const ::Engine::TypeInfo& windowType) = 0;

    template <class T> T* GetWindow() {
        const ::Engine::TypeInfo* type = ::Engine::TypeOf<T>();
        return type ? dynamic_cast<T*>(GetWindow(*type)) : nullptr;
    }
};

} // namespace Vantrel::UI
