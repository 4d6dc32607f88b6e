/*
 * Asks a window to hide on construction, then answers each poll from the window's own state. The
 * window is held by plain pointer, so it must outlive the wait.
 */
#include "framework/kernel/waits/WaitForWindowHide.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

namespace Vantrel {

namespace {
UI::IWindow* Find(std::string_view windowKey) {
    UI::IUIService* ui = CoreSeam::GetService<UI::IUIService>();
    return ui != nullptr ? ui->GetWindow(windowKey) : nullptr;
}
} // namespace

WaitForWindowHide::WaitForWindowHide(std::string_view windowKey) : WaitForWindowHide(Find(windowKey)) {}

WaitForWindowHide::WaitForWindowHide(UI::IWindow* wnd) : window(wnd) {
    if (window != nullptr) window->Hide();
}

bool WaitForWindowHide::keepWaiting() {
    if (window == nullptr || window->IsHidden()) return false;
    if (window->IsHiding()) return true;
    // A hide neither finished nor running is worth waiting for only while queued.
    return window->IsRegisteredInHideQueue();
}

} // namespace Vantrel
