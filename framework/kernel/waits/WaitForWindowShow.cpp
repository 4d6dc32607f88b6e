/*
 * Asks a window to show on construction, then answers each poll from the window's own state. The
 * window is held by plain pointer, so it must outlive the wait.
 */
#include "framework/kernel/waits/WaitForWindowShow.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

namespace Vantrel {

namespace {
UI::IWindow* Find(std::string_view windowKey) {
    UI::IUIService* ui = CoreSeam::GetService<UI::IUIService>();
    return ui != nullptr ? ui->GetWindow(windowKey) : nullptr;
}
} // namespace

WaitForWindowShow::WaitForWindowShow(std::string_view windowKey) : WaitForWindowShow(Find(windowKey)) {}

WaitForWindowShow::WaitForWindowShow(UI::IWindow* wnd) : window(wnd) {
    if (window != nullptr) window->Show();
}

bool WaitForWindowShow::keepWaiting() {
    if (window == nullptr || window->IsVisible()) return false;
    if (window->IsShowing()) return true;
    // A show neither finished nor running is worth waiting for only while queued.
    return window->IsRegisteredInShowQueue();
}

} // namespace Vantrel
