#pragma once

#include <functional>

namespace Vantrel::UI {

// What the activity service needs of the UI's predefined activity window. A show or hide calls its
// success or its fail callback when it ends.
class IActivityWindowView {
public:
    using Callback = std::function<void()>;

    virtual ~IActivityWindowView() = default;

    virtual bool IsVisible() const = 0;
    virtual void Show(Callback success, Callback fail) = 0;
    virtual void ShowWithoutTransition(Callback success, Callback fail) = 0;
    virtual void ShowWithoutTransition() = 0;
    virtual void Hide(Callback success, Callback fail) = 0;
    virtual void HideWithoutTransition(Callback success, Callback fail) = 0;
    virtual void HideWithoutTransition() = 0;
};

} // namespace Vantrel::UI
