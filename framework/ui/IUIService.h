#pragma once

#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/services/ICoreService.h"
#include "framework/ui/IFocusable.h"
#include "framework/ui/IHistoryTrigger.h"
#include "framework/ui/IPredefinedWindows.h"
#include "framework/ui/IWindow.h"
#include "framework/ui/IWindowsPools.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Camera;
} // namespace Engine

namespace Vantrel::UI {

// The window service: registered windows, their focus, history and show and hide queue. Everything the
// game asks of its windows goes through this contract. The members with a body are what a service
// without windows of its own answers.
class IUIService : public virtual ICoreService {
public:
    using WindowEvent = ::Engine::Event<IWindow*>;
    using FocusEvent = ::Engine::Event<IFocusable*>;
    using HistoryTransitionEvent = ::Engine::Event<IHistoryTrigger*, IHistoryTrigger*>;

    // Raised by the service for every window of its hierarchy.
    WindowEvent WindowHidden;
    WindowEvent WindowShown;
    WindowEvent WindowDisabled;
    WindowEvent WindowEnabled;
    WindowEvent WindowWillShow;
    WindowEvent WindowWillHide;
    FocusEvent WindowFocused;
    FocusEvent WindowUnfocused;
    // Around a change of the history's top window (from, to).
    HistoryTransitionEvent HistoryTransitionWillStart;
    HistoryTransitionEvent HistoryTransitionEnded;
    // Older names of the history-transition events.
    HistoryTransitionEvent& TransitionWillStart() { return HistoryTransitionWillStart; }
    HistoryTransitionEvent& TransitionEnded() { return HistoryTransitionEnded; }
    // The tracking id of a clicked framework button.
    ::Engine::Event<const std::string&> ButtonClicked;

    // The camera of the UI. Its enabled flag shows or hides the whole UI.
    virtual ::Engine::Camera* Camera() const { return nullptr; }
    // The scene layer of the UI.
    virtual int Layer() const { return 5; }
    // True when the main canvas was shrunk to the device's safe area; services without canvases say no.
    virtual bool IsShrankToSafeArea() const { return false; }
    virtual bool IsHistoryInTransition() const { return false; }
    virtual bool IsFocusInTransition() const { return false; }
    // The framework's own windows (loading, activity, message dialog); null when the service keeps none.
    virtual IPredefinedWindows* PredefinedWindows() const { return nullptr; }
    virtual IDefinedWindows* DefinedWindows() const { return nullptr; }
    // The registry of window pools; null when the service keeps none.
    virtual IWindowsPools* WindowsPools() { return nullptr; }

    // Hides every window canvas (or brings them back) without changing any window's state; the same
    // as switching the camera's enabled flag.
    virtual void SetUIHidden(bool) {}
    virtual bool IsUIHidden() const { return false; }

    // Adds the window to the registry under its key, binds and initializes it.
    virtual void RegisterWindow(IWindow*) {}
    // Takes the window's key out of the registry (a pooled window goes back to its pool).
    virtual void UnregisterWindow(IWindow*) {}
    // Loads a packaged window template, registers the new window (under `overrideKey` when that is not
    // empty) and returns it; null when it cannot be loaded or registered.
    virtual IWindow* LoadAndRegisterWindow(std::string_view, std::string_view) { return nullptr; }
    IWindow* LoadAndRegisterWindow(std::string_view resourcesPath) {
        return LoadAndRegisterWindow(resourcesPath, {});
    }
    // Unregisters a window loaded from a template and destroys it; a window of a scene is refused.
    virtual void UnloadAndUnregisterWindow(IWindow*) {}
    void UnloadAndUnregisterWindow(std::string_view windowKey) {
        UnloadAndUnregisterWindow(GetWindow(windowKey));
    }
    void UnloadRegisteredWindow(IWindow* window) { UnloadAndUnregisterWindow(window); }
    void UnloadRegisteredWindow(std::string_view windowKey) { UnloadAndUnregisterWindow(windowKey); }

    // The window that has the focus now, or null.
    virtual IWindow* GetCurrentFocusedWindow() = 0;
    // Hides the focused window; nothing when no window has the focus.
    virtual void HideCurrentFocusedWindow() = 0;
    // The top of the back-navigation history, or null.
    virtual IHistoryTrigger* GetTopHistoryWindow() const { return nullptr; }
    // The history, oldest first.
    virtual std::vector<IWindow*> GetWindowsHistory() const { return {}; }
    // Drops every window of a group out of the visible set, without the history reacting.
    virtual void DropWindowsFromGroup(const std::string&) {}
    // Drops one window out of the visible set, without the history reacting.
    virtual void DropWindow(IWindow*) {}
    // Puts the window registered under the key on top of the history.
    virtual void PushWindowToHistory(std::string_view) {}
    virtual void RemoveWindowFromHistory(IHistoryTrigger*) {}

    // The registered window with that key, or null.
    virtual IWindow* GetWindow(std::string_view key) = 0;
    // The first registered window of a window contract or class, or null.
    virtual IWindow* GetWindow(const ::Engine::TypeInfo& windowType) = 0;
    // Every registered window, in the registry's order.
    virtual std::vector<IWindow*> GetWindows() const { return {}; }
    // Shows (hides) the window registered under the key; the window, or null when there is none.
    virtual IWindow* ShowWindow(std::string_view key) { return CallOn(key, true); }
    virtual IWindow* HideWindow(std::string_view key) { return CallOn(key, false); }

    // Builds the cached state of every active graphic raycaster before the first real touch.
    virtual void CleanUpCanvases() {}
    // Takes over the windows of every scene window group, then purges the marked scene objects.
    virtual void LookForNewWindows() {}

    // Typed look-ups: the first window of kind T, the window under the key when it is a T, and every
    // window of kind T.
    template <class T> T* GetWindow() {
        // A reflected kind goes through the service's own look-up by type.
        if (const ::Engine::TypeInfo* type = ::Engine::TypeOf<T>()) return dynamic_cast<T*>(GetWindow(*type));
        for (IWindow* window : GetWindows())
            if (auto* typed = dynamic_cast<T*>(window)) return typed;
        return nullptr;
    }
    template <class T> T* GetWindow(std::string_view key) { return dynamic_cast<T*>(GetWindow(key)); }
    template <class T> std::vector<T*> GetWindows() const {
        std::vector<T*> typed;
        for (IWindow* window : GetWindows())
            if (auto* t = dynamic_cast<T*>(window)) typed.push_back(t);
        return typed;
    }

private:
    IWindow* CallOn(std::string_view key, bool show) {
        IWindow* window = GetWindow(key);
        if (window) show ? window->Show() : window->Hide();
        return window;
    }
};

} // namespace Vantrel::UI
