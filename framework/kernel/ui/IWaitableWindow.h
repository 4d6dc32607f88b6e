#pragma once

namespace Vantrel::UI {

// What the window waits need of a window: its show and hide and where they stand.
class IWaitableWindow {
public:
    virtual ~IWaitableWindow() = default;

    virtual bool IsVisible() const = 0;
    virtual bool IsShowing() const = 0;
    virtual bool IsRegisteredInShowQueue() const = 0;
    virtual bool IsHidden() const = 0;
    virtual bool IsHiding() const = 0;
    virtual bool IsRegisteredInHideQueue() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

} // namespace Vantrel::UI
