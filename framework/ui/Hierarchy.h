#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "framework/kernel/observable/Semaphore.h"
#include "framework/kernel/worker/Worker.h"
#include "framework/ui/IFocusable.h"
#include "framework/ui/IHistoryTrigger.h"
#include "framework/ui/IWindow.h"
#include "framework/ui/UITask.h"
#include "framework/ui/internal/UICallArgs.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Vantrel::UI {

class UIElement;
class Window;

// The window service's model of its registered windows: the registry by key, the render queue of the
// visible windows, the focus stack, the back-navigation history, the modal lock, and the command queue
// that serializes show and hide requests. Main thread only; every lock is a nesting counter.
class Hierarchy {
public:
    using TriggerEvent = ::Engine::Event<IHistoryTrigger*, IHistoryTrigger*>;

    Hierarchy();
    virtual ~Hierarchy();
    Hierarchy(const Hierarchy&) = delete;
    Hierarchy& operator=(const Hierarchy&) = delete;

    ::Engine::Event<IWindow*> WindowHidden;
    ::Engine::Event<IWindow*> WindowShown;
    ::Engine::Event<IWindow*> WindowDisabled;
    ::Engine::Event<IWindow*> WindowEnabled;
    ::Engine::Event<IWindow*> WindowWillShow;
    ::Engine::Event<IWindow*> WindowWillHide;
    ::Engine::Event<IFocusable*> WindowFocused;
    ::Engine::Event<IFocusable*> WindowUnfocused;
    TriggerEvent HistoryTransitionWillStart;
    TriggerEvent HistoryTransitionEnded;
    // Older names of the history-transition events.
    TriggerEvent& TransitionWillStart() { return HistoryTransitionWillStart; }
    TriggerEvent& TransitionEnded() { return HistoryTransitionEnded; }

    bool IsShrankToSafeArea() const { return isShrankToSafeArea; }
    Worker::Worker<UITask>& CommandWorker() { return *commandWorker; }
    // Expires when the hierarchy is destroyed: a call that ends later (a transition still running while
    // the window service goes away at quit) checks it before it touches the hierarchy.
    std::weak_ptr<const void> Lifetime() const { return lifetime; }

    IFocusable* CurrentFocusedWindow() const { return focusStack.empty() ? nullptr : focusStack.back(); }
    IHistoryTrigger* TopHistoryWindow() const { return history.empty() ? nullptr : history.back(); }
    std::vector<IWindow*> WindowsHistory() const;
    const std::vector<Window*>& VisibleWindows() const { return visibleWindows; }
    const std::vector<IFocusable*>& FocusStack() const { return focusStack; }
    bool IsLockedByModal() const { return modalWindowsSemaphore.IsLocked(); }
    bool IsHistoryInTransition() const { return historyTransitionsSemaphore.IsLocked(); }
    bool IsFocusInTransition() const { return focusTransitionSemaphore.IsLocked(); }
    bool IsInTransition() const { return focusTransitionSemaphore.IsLocked(); }

    virtual void AssignWindow(Window* newWindow) = 0;
    virtual void SortWindow(Window* window, int index) = 0;
    virtual void WindowWasHidden(Window* window);
    virtual void RemoveWindowInternal(Window*) {}

    // Registry.
    bool IsValidWindowKey(std::string_view key) const;
    void AddWindow(IWindow* window);
    IWindow* GetWindow(std::string_view key) const;
    std::vector<IWindow*> GetWindows() const;
    template <class M> M* GetWindow() const {
        for (const auto& entry : windows)
            if (auto* m = dynamic_cast<M*>(entry.second)) return m;
        return nullptr;
    }
    template <class M> M* GetWindow(std::string_view key) const { return dynamic_cast<M*>(GetWindow(key)); }
    template <class M> std::vector<M*> GetWindows() const {
        std::vector<M*> result;
        for (const auto& entry : windows)
            if (auto* m = dynamic_cast<M*>(entry.second)) result.push_back(m);
        return result;
    }
    void RemoveWindow(const std::string& key);

    // Render queue and focus.
    void UpdateRenderQueue(Window* window);
    void Focus(IFocusable* window);
    void Unfocus(IFocusable* window);
    IWindow* HideCurrentFocusedWindow();
    void FocusWindow(IFocusable* window);
    void UnfocusWindow(IFocusable* window);

    // History.
    void RegisterHistoryTriggerShow(IHistoryTrigger* window, std::function<void()> continueTransitionCallback,
                                    std::function<void()> failAction);
    int AddWindowToHistory(IHistoryTrigger* window);
    void RemoveWindowFromHistory(IHistoryTrigger* window);
    void HistoryTriggerHide(IHistoryTrigger* window, const Internal::HideCallArgs& args);
    void ShowTransitionFinished(IHistoryTrigger* window, const Internal::ShowCallArgs& args);
    void HideTransitionFinished(IHistoryTrigger* window);
    void RebuildWindowHistory(IHistoryTrigger* window);
    int GetHistoryPosition(const IHistoryTrigger* window) const;
    void TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to);
    void TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to);

    // Notifications from the windows.
    void NotifyWindowWillShow(IWindow* window);
    void NotifyWindowWillHide(IWindow* window);
    void ShowOrHideEnded(IWindow* window);
    void WindowWasShown(IWindow* window);
    void WindowWasEnabled(IWindow* window);
    void WindowWasDisabled(IWindow* window);
    void TriggerFocusTransitionStarted();
    void TriggerFocusTransitionEnded();

    // Modal lock.
    void Lock();
    void Unlock();

    // Command queue.
    void CreateShowRequest(UIElement* elementToShow, Internal::ShowArgs args);
    void CreateHideRequest(UIElement* elementToHide, Internal::HideArgs args);
    void CancelShowRequest(UIElement* elementToShow);
    void CancelHideRequest(UIElement* elementToHide);
    bool HasTasksForElement(const UIElement* uiElement) const;

    // Dropping: out of the visible set without the history reacting; `callback` runs at completion.
    void DropWindow(IWindow* window, std::function<void()> callback = {});
    void DropWindowsFromGroup(const std::string& groupKey);
    void InternalDrop(Window* wnd);

    void Validate();
    // The windows whose source scene has that name leave the registry through `unload`.
    void OnSceneUnloaded(const std::string& sceneName, const std::function<void(IWindow*)>& unload);
    // A window object is going away: no list keeps pointing at it.
    void ForgetWindow(IWindow* window);
    // A window bound itself to this hierarchy; it is told when the hierarchy goes first.
    void TrackBoundWindow(Window* window);

protected:
    bool isShrankToSafeArea = false;
    std::vector<Window*> visibleWindows;

private:
    void OnModalLock();
    void OnModalUnlock();
    void OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey);
    void RemoveQueuedCommands(const UIElement* element, int kind);

    std::vector<IFocusable*> focusStack;
    std::vector<IHistoryTrigger*> history;
    std::vector<std::pair<std::string, IWindow*>> windows;
    Semaphore modalWindowsSemaphore;
    Semaphore historyTransitionsSemaphore;
    Semaphore focusTransitionSemaphore;
    std::unique_ptr<Worker::Worker<UITask>> commandWorker;
    std::vector<::Engine::Ref<Window>> boundWindows;
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

} // namespace Vantrel::UI
