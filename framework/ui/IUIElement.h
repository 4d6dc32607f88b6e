#pragma once

#include <functional>

namespace Vantrel::UI {

// An element of the window framework that is shown and hidden with a transition. Requests are queued
// in the window service's command worker unless the element skips the queue.
class IUIElement {
public:
    using Callback = std::function<void()>;

    virtual ~IUIElement() = default;

    virtual bool IsEnabled() const = 0;
    virtual bool IsDisabled() const { return !IsEnabled(); }
    virtual bool IsShowing() const = 0;
    virtual bool IsHiding() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsInTransition() const { return IsShowing() || IsHiding(); }
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
    // Orders the focus stack and the history: a stronger element stays above a weaker one.
    virtual int HierarchyPower() const { return 0; }

    virtual void Show() = 0;
    // `success` runs once the element has been shown (hidden); `fail` when the request is aborted.
    virtual void Show(Callback success, Callback fail) = 0;
    virtual void ShowWithoutTransition() = 0;
    virtual void ShowWithoutTransition(Callback success, Callback fail) = 0;
    virtual void Hide() = 0;
    virtual void Hide(Callback success, Callback fail) = 0;
    virtual void HideWithoutTransition() = 0;
    virtual void HideWithoutTransition(Callback success, Callback fail) = 0;
    virtual void Enable() {}
    virtual void Disable() {}
};

} // namespace Vantrel::UI
