#pragma once
// What the tester parts need of the overlay service: whether the overlay shows, its status line, and
// its visibility changes. The overlay service implements it and is found through the service locator;
// while there is none, status lines show nowhere.
#include "engine/core/Event.h"

#include <string_view>

namespace Vantrel::TesterGUI {

namespace Output {
class StatusDisplayer;
}

class ITesterGUIService {
public:
    virtual ~ITesterGUIService() = default;
    virtual bool IsVisible() const = 0;
    // The overlay's status line; null while it has none.
    virtual Output::StatusDisplayer* statusDisplayer() = 0;
    virtual Engine::Event<bool>& OnVisibilityChanged() = 0;
    // Shows or hides the overlay's frame-rate counter.
    virtual void ShowFPSCounter() = 0;
    virtual void HideFPSCounter() = 0;

    // Shows the message on the status line of the overlay service when there is one, it is visible
    // and it has a status line; otherwise the message is dropped.
    static void DisplayStatus(std::string_view message);
};

} // namespace Vantrel::TesterGUI
