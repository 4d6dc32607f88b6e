#pragma once

#include "engine/core/Routine.h"
#include "framework/ui/IWindow.h"

#include <string_view>

namespace Vantrel {

// Hides a window and waits until it is down (or its hide is no longer under way or queued).
class WaitForWindowHide final : public ::Engine::CustomWait {
public:
    // Looks the window up in the UI service; without the service or the window the wait ends at once.
    explicit WaitForWindowHide(std::string_view windowKey);
    explicit WaitForWindowHide(UI::IWindow* wnd);

    bool keepWaiting() override;

    UI::IWindow* window = nullptr;
};

} // namespace Vantrel
