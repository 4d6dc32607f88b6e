#pragma once

#include "engine/core/Event.h"
#include "framework/ui/IUIElement.h"

#include <functional>
#include <string>

namespace Vantrel::UI {

// A window registered with the window service under its unique key.
class IWindow : public virtual IUIElement {
public:
    virtual const std::string& Key() const = 0;
    virtual const std::string& SourceScene() const = 0;
    virtual int RenderLayer() const = 0;
    virtual int RenderOffset() const = 0;
    virtual const std::string& Group() const = 0;
    // Hides the window at once and takes it out of focus, history and the visible windows; `callback`
    // runs when that has finished.
    virtual void Drop(std::function<void()> callback) = 0;
    // Raised with the old and the new key after the key changed.
    virtual ::Engine::Event<const std::string&, const std::string&>& KeyChanged() = 0;
};

} // namespace Vantrel::UI
