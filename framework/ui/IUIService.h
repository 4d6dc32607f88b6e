#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/ui/IWindow.h"
#include "framework/ui/IWindowsPools.h"

#include <string>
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
    // True when the main canvas was shrunk to the device's safe area; services without canvases say no.
    virtual bool IsShrankToSafeArea() const { return false; }
    // Shows (hides) the window registered under the key; the window, or null when there is none.
    virtual IWindow* ShowWindow(std::string_view key) { return CallOn(key, true); }
    virtual IWindow* HideWindow(std::string_view key) { return CallOn(key, false); }

    // The registry of window pools; null when the service keeps none.
    virtual IWindowsPools* WindowsPools() { return nullptr; }
    // Adds the window to the registry under its key, binds and initializes it.
    virtual void RegisterWindow(IWindow*) {}
    // Takes the window's key out of the registry (a pooled window goes back to its pool).
    virtual void UnregisterWindow(IWindow*) {}
    // Loads a packaged window template, registers the new window (under `overrideKey` when that is not
    // empty) and returns it; null when it cannot be loaded or registered.
    virtual IWindow* LoadAndRegisterWindow(std::string_view, std::string_view) { return nullptr; }

    template <class T> T* GetWindow() {
        const ::Engine::TypeInfo* type = ::Engine::TypeOf<T>();
        return type ? dynamic_cast<T*>(GetWindow(*type)) : nullptr;
    }

private:
    IWindow* CallOn(std::string_view key, bool show) {
        IWindow* window = GetWindow(key);
        if (window) show ? window->Show() : window->Hide();
        return window;
    }
};

} // namespace Vantrel::UI
