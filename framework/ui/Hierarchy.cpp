/*
 * Keeps the registry of windows and three orderings over them: the focus stack, the history and
 * the render queue, each with its topmost window last. Show and hide requests become tasks of one
 * worker, which is locked while a window is being dropped. Windows report the stages of their
 * transitions back here, and counters keep overlapping history, focus and modal transitions apart
 * from single ones. The orderings hold plain pointers, so a window has to leave them before it is
 * destroyed.
 */
#include "framework/ui/Hierarchy.h"

#include "engine/core/GameObject.h"
#include "framework/kernel/ArgumentException.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/Exceptions.h"
#include "framework/kernel/logger/Log.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/ModalWindow.h"
#include "framework/ui/Window.h"

#include <algorithm>

namespace Vantrel::UI {

using namespace Internal;

namespace {
// Null stands for the empty end of a transition and is logged as an empty key.
const char* KeyOf(const IWindow* window) {
    return window ? window->Key().c_str() : "";
}
} // namespace

Hierarchy::Hierarchy() : commandWorker(std::make_unique<Worker::Worker<UITask>>()) {
    // These handlers carry changes of the modal counter to the visible windows, so other methods
    // only raise or release it.
    modalWindowsSemaphore.Locked.Add(::Engine::Event<>::Handler(this, &Hierarchy::OnModalLock));
    modalWindowsSemaphore.Unlocked.Add(::Engine::Event<>::Handler(this, &Hierarchy::OnModalUnlock));
}

Hierarchy::~Hierarchy() {
    // The handlers hold a pointer to this hierarchy, and windows may outlive it. Both the handlers
    // and the bound windows' link back must go before the members are destroyed.
    for (auto& [key, window] : windows)
        window->KeyChanged().Remove(::Engine::Event<const std::string&, const std::string&>::Handler(
            this, &Hierarchy::OnWindowKeyChanged));
    for (const auto& window : boundWindows)
        if (window) window->DetachFromHierarchy(this);
}

// Adds a window once however often it is bound, so the destructor detaches it once.
void Hierarchy::TrackBoundWindow(Window* window) {
    for (const auto& bound : boundWindows)
        if (bound.get() == window) return;
    boundWindows.emplace_back(window);
}

std::vector<IWindow*> Hierarchy::WindowsHistory() const {
    return {history.begin(), history.end()};
}

void Hierarchy::WindowWasHidden(Window* window) {
    if (!WindowHidden.IsEmpty()) WindowHidden.Invoke(window);
}

bool Hierarchy::IsValidWindowKey(std::string_view key) const {
    if (key.empty()) {
        Log::Error("[ui] A window key is null or empty.");
        return false;
    }
    if (GetWindow(key)) {
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", std::string(key));
        return false;
    }
    return true;
}

// Does no checks: the window must not be null and its key should have passed IsValidWindowKey.
// With a duplicate key, GetWindow would find only the earlier entry.
void Hierarchy::AddWindow(IWindow* window) {
    window->KeyChanged().Add(::Engine::Event<const std::string&, const std::string&>::Handler(
        this, &Hierarchy::OnWindowKeyChanged));
    windows.emplace_back(window->Key(), window);
}

void Hierarchy::OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey) {
    // Only the window filed under the old key, and now carrying the new one, is re-filed.
    for (auto& entry : windows) {
        if (entry.first == oldKey && entry.second->Key() == newKey) {
            entry.first = newKey;
            return;
        }
    }
}

IWindow* Hierarchy::GetWindow(std::string_view key) const {
    for (const auto& [k, window] : windows)
        if (k == key) return window;
    return nullptr;
}

std::vector<IWindow*> Hierarchy::GetWindows() const {
    std::vector<IWindow*> result;
    result.reserve(windows.size());
    for (const auto& entry : windows)
        result.push_back(entry.second);
    return result;
}

// Takes a window out of the orderings first, then out of the registry, and only then deinitializes
// it, so lookups made during deinitialization no longer find it. An unknown key is ignored.
void Hierarchy::RemoveWindow(const std::string& key) {
    auto it = std::find_if(windows.begin(), windows.end(), [&](const auto& e) { return e.first == key; });
    if (it == windows.end()) return;
    // Copied out because erasing the entry below invalidates the iterator.
    IWindow* window = it->second;
    auto* asWindow = dynamic_cast<Window*>(window);
    if (asWindow) InternalDrop(asWindow);
    windows.erase(it);
    window->KeyChanged().Remove(::Engine::Event<const std::string&, const std::string&>::Handler(
        this, &Hierarchy::OnWindowKeyChanged));
    // A modal removed while visible gives back its count here; otherwise the other windows would
    // stay locked.
    if (auto* modal = dynamic_cast<ModalWindow*>(window); modal && modal->IsVisible())
        modalWindowsSemaphore.Release();
    if (asWindow) {
        asWindow->TryDeinitialize();
        // Queued commands go before the running one is aborted, so no further command for this
        // window is left to start after it. Kind 0 covers shows and hides alike.
        RemoveQueuedCommands(asWindow, 0);
        const auto& running = commandWorker->CurrentTask();
        if (running && running->targetElement() == asWindow && !running->IsFinished()) running->Abort();
        RemoveWindowInternal(asWindow);
    }
    // Dropping the window may have brought another one to the top of the focus stack, which has
    // not been told yet.
    if (IFocusable* focused = CurrentFocusedWindow(); focused && !focused->IsFocused()) FocusWindow(focused);
}

// Keeps the queue ordered by layer, then by offset, and puts the window after its equals, which
// brings it to the front of its own rank. With (layer, offset) entries (1,0), (2,0), (2,1), a
// window of (2,0) goes to index 2, just below the last one. Other entries are not re-sorted, so a
// window whose offset changed needs its own call.
void Hierarchy::UpdateRenderQueue(Window* window) {
    visibleWindows.erase(std::remove(visibleWindows.begin(), visibleWindows.end(), window),
                         visibleWindows.end());
    const int layer = window->RenderLayer();
    const int offset = window->RenderOffset();
    std::size_t i = 0;
    for (; i < visibleWindows.size(); ++i) {
        const Window* entry = visibleWindows[i];
        if (entry->RenderLayer() > layer || (entry->RenderLayer() == layer && entry->RenderOffset() > offset))
            break;
    }
    visibleWindows.insert(visibleWindows.begin() + static_cast<std::ptrdiff_t>(i), window);
    // The index counts positions without the window's old entry, so it is the final place in the
    // queue.
    SortWindow(window, static_cast<int>(i));
}

// Keeps the focus stack ordered by power, with the focus at the back. A window weaker than the
// current one is filed below it and waits: with powers 2, 2, 5 a new window of power 2 lands at
// index 2, and nobody is notified. Asking again for the current window unfocuses and refocuses it.
void Hierarchy::Focus(IFocusable* window) {
    IFocusable* current = CurrentFocusedWindow();
    IFocusable* toUnfocus =
        (current && window->HierarchyPower() >= current->HierarchyPower()) ? current : nullptr;
    focusStack.erase(std::remove(focusStack.begin(), focusStack.end(), window), focusStack.end());
    std::size_t p = focusStack.size();
    while (p > 0 && focusStack[p - 1]->HierarchyPower() > window->HierarchyPower())
        --p;
    focusStack.insert(focusStack.begin() + static_cast<std::ptrdiff_t>(p), window);
    // The old holder lets go before the new one is focused, so the two never hold the focus
    // together.
    if (toUnfocus) UnfocusWindow(toUnfocus);
    if (CurrentFocusedWindow() == window) FocusWindow(window);
}

void Hierarchy::Unfocus(IFocusable* window) {
    auto it = std::find(focusStack.begin(), focusStack.end(), window);
    if (it == focusStack.end()) {
        Log::WarningFormat(
            "[ui] Window {0} send a request to un-focus itself, but it is not present in the focus queue",
            std::string(KeyOf(window)));
        return;
    }
    // Read before the erase, which can change who is on top. Only when the holder itself leaves
    // does the focus pass to the next entry; a window further down leaves silently.
    IFocusable* current = CurrentFocusedWindow();
    focusStack.erase(it);
    if (current == window) {
        UnfocusWindow(window);
        if (!focusStack.empty()) FocusWindow(focusStack.back());
    }
}

// Returns the window expected to come next, or null. It is worked out before Hide, which may
// change both lists. If the focused window also tops the history, the entry below it in the
// history wins over the focus stack: for a history of A, B with B focused the result is A.
IWindow* Hierarchy::HideCurrentFocusedWindow() {
    IFocusable* focused = CurrentFocusedWindow();
    IWindow* result = nullptr;
    if (focused && focused == dynamic_cast<IFocusable*>(TopHistoryWindow()) && history.size() >= 2)
        result = history[history.size() - 2];
    else if (focusStack.size() >= 2)
        result = focusStack[focusStack.size() - 2];
    if (focused) focused->Hide();
    return result;
}

// Raises the hierarchy's event even if the window already had the focus, so callers that must
// avoid a repeat test IsFocused first.
void Hierarchy::FocusWindow(IFocusable* window) {
    window->Focus();
    if (!WindowFocused.IsEmpty()) WindowFocused.Invoke(window);
}

void Hierarchy::UnfocusWindow(IFocusable* window) {
    window->Unfocus();
    if (!WindowUnfocused.IsEmpty()) WindowUnfocused.Invoke(window);
}

// With an empty history the show continues at once. If the window is already on top, it continues
// without starting a transition. Otherwise the window that has to make way receives both callbacks
// and determines when the show goes on or fails.
void Hierarchy::RegisterHistoryTriggerShow(IHistoryTrigger* window,
                                           std::function<void()> continueTransitionCallback,
                                           std::function<void()> failAction) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        return;
    }
    if (history.empty()) {
        AddWindowToHistory(window);
        TriggerHistoryTransitionStarted(nullptr, window);
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    if (TopHistoryWindow() == window) {
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    const int index = AddWindowToHistory(window);
    IHistoryTrigger* from = history[static_cast<std::size_t>(index)];
    TriggerHistoryTransitionStarted(from, window);
    from->ReactOnShowCall(window, std::move(continueTransitionCallback), std::move(failAction));
}

// Keeps the history ordered by power and returns the index of the entry that makes way. With
// powers 2, 2, 4, a new window of power 2 is inserted at index 2 and the result is 1, the entry
// below it. A window of power 1 goes to index 0 and the result is 1, the former bottom entry.
int Hierarchy::AddWindowToHistory(IHistoryTrigger* window) {
    Log::InfoFormat("[ui] Window {0} -- will be registered in history.", std::string(KeyOf(window)));
    // A window shown again moves to its new place instead of appearing twice.
    history.erase(std::remove(history.begin(), history.end(), window), history.end());
    if (history.empty()) {
        history.push_back(window);
        return 0;
    }
    int i = static_cast<int>(history.size()) - 1;
    while (i >= 0 && history[static_cast<std::size_t>(i)]->HierarchyPower() > window->HierarchyPower())
        --i;
    // Every entry stronger: the window goes to the bottom and the entry just above it makes way.
    history.insert(history.begin() + (i + 1), window);
    return i >= 0 ? i : 1;
}

void Hierarchy::RemoveWindowFromHistory(IHistoryTrigger* window) {
    history.erase(std::remove(history.begin(), history.end(), window), history.end());
}

// With TriggerHierarchyEvents set, the window must be in the history and its absence is an error;
// without it, absence is tolerated.
void Hierarchy::HistoryTriggerHide(IHistoryTrigger* window, const HideCallArgs& args) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        return;
    }
    const bool present = std::find(history.begin(), history.end(), window) != history.end();
    if (args.TriggerHierarchyEvents) {
        if (history.empty()) {
            Exceptions::Throw(ArgumentException(
                "History call trigger was called, but no window is present in history! (call from window: " +
                window->Key() + ")"));
            return;
        }
        if (!present) {
            Exceptions::Throw(ArgumentException(
                "History call trigger was called but the window is not present in history(" + window->Key() +
                ")"));
            return;
        }
    }
    Log::InfoFormat("[ui] Window {0} will hide and unregister from history.", window->Key());
    if (TopHistoryWindow() == window) {
        history.pop_back();
        // The next entry is told to react only if events are wanted and one is left. Otherwise the
        // transition starts towards nothing, and the entry below is not called.
        if (args.TriggerHierarchyEvents && !history.empty()) {
            IHistoryTrigger* to = history.back();
            TriggerHistoryTransitionStarted(window, to);
            to->ReactOnHideCall(window);
        } else {
            TriggerHistoryTransitionStarted(window, nullptr);
        }
        return;
    }
    // Below the top no transition starts. A hide with CallType::History keeps the entry, so the
    // window can return once those above it are gone; other call types remove it.
    if (args.callType != CallType::History) RemoveWindowFromHistory(window);
}

void Hierarchy::ShowTransitionFinished(IHistoryTrigger* window, const ShowCallArgs& args) {
    // The entry below the top is taken as the source; with fewer than two entries the window that
    // asked for the show is used, which may be null.
    IHistoryTrigger* from = history.size() > 1 ? history[history.size() - 2]
                                               : dynamic_cast<IHistoryTrigger*>(args.CallSourceWindow);
    TriggerHistoryTransitionEnded(from, window);
}

void Hierarchy::HideTransitionFinished(IHistoryTrigger* window) {
    // While the history still has entries, the end is left to ShowTransitionFinished.
    if (history.empty()) TriggerHistoryTransitionEnded(window, nullptr);
}

// Replaces the whole history without hiding or notifying the windows that drop out of it.
void Hierarchy::RebuildWindowHistory(IHistoryTrigger* window) {
    history.clear();
    history.push_back(window);
}

// Counts from the top: in a history of A, B, C, window C gives 0 and A gives 2. A window not in
// the history gives -1.
int Hierarchy::GetHistoryPosition(const IHistoryTrigger* window) const {
    for (std::size_t i = 0; i < history.size(); ++i)
        if (history[i] == window) return static_cast<int>(history.size() - 1 - i);
    return -1;
}

void Hierarchy::TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to) {
    // Read before raising, so only the outermost start is logged and announced; nested starts just
    // add to the counter.
    const bool first = historyTransitionsSemaphore.IsUnlocked();
    historyTransitionsSemaphore.Raise();
    if (!first) return;
    Log::InfoFormat("[ui] History transition started from '{0}' to '{1}'.", std::string(KeyOf(from)),
                    std::string(KeyOf(to)));
    if (!HistoryTransitionWillStart.IsEmpty()) HistoryTransitionWillStart.Invoke(from, to);
}

void Hierarchy::TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to) {
    // An end without its start (a window put on top of the history directly) ends nothing.
    if (historyTransitionsSemaphore.IsUnlocked()) return;
    historyTransitionsSemaphore.Release();
    // Only the end that brings the counter to zero is announced, with the pair passed to that
    // call, which can differ from the pair announced at the start.
    if (historyTransitionsSemaphore.IsLocked()) return;
    Log::InfoFormat("[ui] History transition ended from '{0}' to '{1}'.", std::string(KeyOf(from)),
                    std::string(KeyOf(to)));
    if (!HistoryTransitionEnded.IsEmpty()) HistoryTransitionEnded.Invoke(from, to);
}

void Hierarchy::NotifyWindowWillShow(IWindow* window) {
    if (!WindowWillShow.IsEmpty()) WindowWillShow.Invoke(window);
    // Each raise here or in NotifyWindowWillHide is to be balanced by a ShowOrHideEnded call for
    // the same window, or the focus transition stays open.
    if (dynamic_cast<IFocusable*>(window)) TriggerFocusTransitionStarted();
}

void Hierarchy::NotifyWindowWillHide(IWindow* window) {
    if (!WindowWillHide.IsEmpty()) WindowWillHide.Invoke(window);
    if (dynamic_cast<IFocusable*>(window)) TriggerFocusTransitionStarted();
}

void Hierarchy::ShowOrHideEnded(IWindow* window) {
    if (dynamic_cast<IFocusable*>(window)) TriggerFocusTransitionEnded();
}

void Hierarchy::WindowWasShown(IWindow* window) {
    if (!WindowShown.IsEmpty()) WindowShown.Invoke(window);
}

void Hierarchy::WindowWasEnabled(IWindow* window) {
    if (!WindowEnabled.IsEmpty()) WindowEnabled.Invoke(window);
}

void Hierarchy::WindowWasDisabled(IWindow* window) {
    if (!WindowDisabled.IsEmpty()) WindowDisabled.Invoke(window);
}

void Hierarchy::TriggerFocusTransitionStarted() {
    Log::Info("[ui] Focus transition started.");
    focusTransitionSemaphore.Raise();
}

void Hierarchy::TriggerFocusTransitionEnded() {
    Log::Info("[ui] Focus transition ended.");
    // A show that ends twice (success after a cut-in) must not drive the counter below zero.
    if (focusTransitionSemaphore.IsLocked()) focusTransitionSemaphore.Release();
}

// The focused modal is disabled on every call, whether or not the counter was already raised. Each
// Lock needs a matching Unlock.
void Hierarchy::Lock() {
    modalWindowsSemaphore.Raise();
    if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Disable();
}

void Hierarchy::Unlock() {
    modalWindowsSemaphore.Release();
    if (auto* modal = dynamic_cast<ModalWindow*>(CurrentFocusedWindow())) modal->Enable();
}

void Hierarchy::OnModalLock() {
    Log::Info("[ui] Locked.");
    // A copy, because disabling a window can run code that changes the render queue during the
    // loop.
    const std::vector<Window*> snapshot = visibleWindows;
    // Each window gets its own arguments: one refusal leaves the others to their own rules.
    for (Window* window : snapshot) {
        auto args = std::make_shared<DisableCallArgs>();
        args->CallType = EnableCallType::UiLock;
        window->Disable(args);
    }
}

void Hierarchy::OnModalUnlock() {
    Log::Info("[ui] Unlocked.");
    const std::vector<Window*> snapshot = visibleWindows;
    for (Window* window : snapshot) {
        auto args = std::make_shared<EnableCallArgs>();
        args->CallType = EnableCallType::UiLock;
        window->Enable(args);
    }
}

void Hierarchy::CreateShowRequest(UIElement* elementToShow, ShowArgs args) {
    auto task = std::make_shared<UIShowElementTask>(elementToShow, std::move(args));
    // A rejected request is given back: the task's end fails its call and clears the queue flag.
    commandWorker->RegisterTask(std::move(task));
}

void Hierarchy::CreateHideRequest(UIElement* elementToHide, HideArgs args) {
    auto task = std::make_shared<UIHideElementTask>(elementToHide, std::move(args));
    commandWorker->RegisterTask(std::move(task));
}

// Kind 1 removes shows, 2 removes hides, and other values remove both. RemoveWindow handles the
// running task separately.
void Hierarchy::RemoveQueuedCommands(const UIElement* element, int kind) {
    commandWorker->RemoveTask([element, kind](const std::shared_ptr<UITask>& task) {
        if (task->targetElement() != element) return false;
        if (kind == 1) return dynamic_cast<const UIShowElementTask*>(task.get()) != nullptr;
        if (kind == 2) return dynamic_cast<const UIHideElementTask*>(task.get()) != nullptr;
        return true;
    });
}

void Hierarchy::CancelShowRequest(UIElement* elementToShow) {
    RemoveQueuedCommands(elementToShow, 1);
}

void Hierarchy::CancelHideRequest(UIElement* elementToHide) {
    RemoveQueuedCommands(elementToHide, 2);
}

bool Hierarchy::HasTasksForElement(const UIElement* uiElement) const {
    for (const auto& task : commandWorker->Tasks())
        if (task->targetElement() == uiElement) return true;
    return false;
}

// Hides a window if needed and takes it out of the orderings, but leaves it in the registry. The
// callback runs on each path, including the one for a null window.
void Hierarchy::DropWindow(IWindow* window, std::function<void()> callback) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        if (callback) callback();
        return;
    }
    // Held until the completion runs. Drops can overlap, so the worker may still be locked after
    // one of them has finished.
    commandWorker->Lock();
    auto* asWindow = dynamic_cast<Window*>(window);
    ::Engine::Ref<Window> ref(asWindow);
    // Shared by all copies of the completion, so that the unlock and the callback happen once even
    // if it is called again.
    auto done = std::make_shared<bool>(false);
    auto completion = [this, alive = Lifetime(), ref, asWindow, done, callback] {
        if (*done) return;
        *done = true;
        // The hierarchy went first: only the caller is still waiting.
        if (alive.expired()) {
            if (callback) callback();
            return;
        }
        // The reference is empty if the window was destroyed in the meantime. A window that has
        // started showing again keeps its places.
        if (ref && !ref->IsShowing()) InternalDrop(ref.get());
        commandWorker->Unlock();
        // Only the last outstanding drop restores the state: the top of the history is shown or
        // enabled again, then the focus is handed to the top of the focus stack.
        if (!commandWorker->IsLocked()) {
            if (IHistoryTrigger* top = TopHistoryWindow()) {
                if (top->IsHidden())
                    top->Show();
                else if (top->IsVisible() && !top->IsEnabled())
                    top->Enable();
            }
            if (IFocusable* focused = CurrentFocusedWindow(); focused && !focused->IsFocused())
                FocusWindow(focused);
        }
        (void)asWindow;
        if (callback) callback();
    };
    // A window that is not visible or is already hiding needs no further hide, so the drop
    // completes at once.
    if ((!window->IsVisible() || window->IsHiding()) && !window->IsShowing()) {
        completion();
        return;
    }
    if (asWindow)
        asWindow->DropInternal(completion);
    else
        completion();
}

void Hierarchy::DropWindowsFromGroup(const std::string& groupKey) {
    // Keys are collected first because dropping can change the registry. Each one is looked up
    // again, since an earlier drop may have removed it.
    std::vector<std::string> keys;
    for (const auto& [key, window] : windows)
        if (window->Group() == groupKey) keys.push_back(key);
    for (const std::string& key : keys)
        if (IWindow* window = GetWindow(key)) DropWindow(window);
}

// Leaves the registry alone and does not pass the focus on; callers do that once their own cleanup
// is done.
void Hierarchy::InternalDrop(Window* wnd) {
    if (auto* focusable = dynamic_cast<IFocusable*>(wnd))
        focusStack.erase(std::remove(focusStack.begin(), focusStack.end(), focusable), focusStack.end());
    if (auto* trigger = dynamic_cast<IHistoryTrigger*>(wnd)) RemoveWindowFromHistory(trigger);
    visibleWindows.erase(std::remove(visibleWindows.begin(), visibleWindows.end(), wnd),
                         visibleWindows.end());
}

void Hierarchy::Validate() {
    focusStack.erase(std::remove(focusStack.begin(), focusStack.end(), nullptr), focusStack.end());
    history.erase(std::remove(history.begin(), history.end(), nullptr), history.end());
}

// An empty scene name matches nothing, so windows without a source scene are left alone.
void Hierarchy::OnSceneUnloaded(const std::string& sceneName, const std::function<void(IWindow*)>& unload) {
    Validate();
    std::vector<std::string> keys;
    for (const auto& [key, window] : windows)
        if (!sceneName.empty() && window->SourceScene() == sceneName) keys.push_back(key);
    for (const std::string& key : keys) {
        IWindow* window = GetWindow(key);
        if (!window) continue;
        // Cleared before the callback, so a repeated unload of the same scene skips this window.
        if (auto* w = dynamic_cast<Window*>(window)) w->SetSourceScene("");
        if (unload) unload(window);
    }
}

// Only edits the lists: it deinitializes nothing, raises no events and passes no focus on. The
// window must still be alive, because the casts read its type.
void Hierarchy::ForgetWindow(IWindow* window) {
    if (auto* focusable = dynamic_cast<IFocusable*>(window))
        focusStack.erase(std::remove(focusStack.begin(), focusStack.end(), focusable), focusStack.end());
    if (auto* trigger = dynamic_cast<IHistoryTrigger*>(window)) RemoveWindowFromHistory(trigger);
    if (auto* w = dynamic_cast<Window*>(window))
        visibleWindows.erase(std::remove(visibleWindows.begin(), visibleWindows.end(), w),
                             visibleWindows.end());
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [window](const auto& e) { return e.second == window; }),
                  windows.end());
}

} // namespace Vantrel::UI
