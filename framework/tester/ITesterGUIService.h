#pragma once
// The tester overlay service's contract: showing and hiding the overlay, binding it to its document,
// its status line and visibility changes, and the frame-time graph's controls. The overlay service
// implements it and is found through the service locator; while there is none, status lines show
// nowhere.
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "framework/kernel/services/ICoreService.h"

#include <string_view>

namespace Engine::UIElements {
class UIDocument;
}

namespace Vantrel::TesterGUI {

namespace Output {
class StatusDisplayer;
}

class ITesterGUIService : public virtual ICoreService {
public:
    ~ITesterGUIService() override = default;
    // Binds the overlay to a freshly shown document.
    virtual void AttachToDocument(Engine::UIElements::UIDocument& /*document*/) {}
    virtual void Show() {}
    virtual void Hide() {}
    // Raised with true once the overlay has been shown and bound, with false once hidden.
    virtual Engine::Event<bool>& OnVisibilityChanged() = 0;
    virtual bool IsVisible() const = 0;
    virtual void ShowFPSCounter() = 0;
    virtual void HideFPSCounter() = 0;
    virtual void PlaceFPSMarker(std::string_view /*description*/) {}
    // The graph's rectangle (x, y, width, height) in fractions of the screen.
    virtual void SetFPSPosition(const Engine::Rect& /*normalizedRect*/) {}
    // The overlay's status line; null while it has none.
    virtual Output::StatusDisplayer* statusDisplayer() = 0;

    // Shows the message on the status line of the overlay service when there is one, it is visible
    // and it has a status line; otherwise the message is dropped.
    static void DisplayStatus(std::string_view message);
};

} // namespace Vantrel::TesterGUI
