#pragma once

#include "engine/core/Routine.h"
#include "framework/ui/IWindow.h"

#include <string_view>

namespace Vantrel {

// Shows a window and waits until it is up (or its show is no longer under way or queued).
class WaitForWindowShow final : public ::Engine::CustomWait {
public:
    // Looks the window up in the UI service; without the service or the window the wait ends at once.
    explicit WaitForWindowShow(std::string_view windowKey);
    explicit WaitForWindowShow(UI::IWindow* wnd);

    bool keepWaiting() override;

    UI::IWindow* window = nullptr;
};

} // namespace Vantrel
