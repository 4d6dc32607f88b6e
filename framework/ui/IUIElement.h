#pragma once

#include <functional>

namespace Vantrel::UI {

// An element of the window framework that is shown and hidden with a transition. Requests are queued
// in the window service's command worker unless the element skips the queue.
class IUIElement {
public:
    using Callback = std::function<void()>;

    virtual ~IUIElement() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    // `success` runs once the element has been shown (hidden); `fail` when the request is aborted.
    virtual void Show(Callback success, Callback fail) = 0;
    virtual void Hide(Callback success, Callback fail) = 0;
    virtual void ShowWithoutTransition() = 0;
    virtual void HideWithoutTransition() = 0;
    virtual void ShowWithoutTransition(Callback success, Callback fail) = 0;
    virtual void HideWithoutTransition(Callback success, Callback fail) = 0;

    virtual bool IsVisible() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsHiding() const = 0;
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
};

} // namespace Vantrel::UI
