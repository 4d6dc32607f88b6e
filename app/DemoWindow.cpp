/*
 * Shows the demo window at once or from the framework's start-up event, going through the window
 * service in both cases.
 */
#include "app/DemoWindow.h"

#include "engine/core/Debug.h"
#include "framework/kernel/Core.h"
#include "framework/ui/IUIService.h"

#include <string>

namespace App {

void DemoWindow::ShowWhenReady() {
    if (Vantrel::Core::IsInitialized()) {
        Show();
        return;
    }
    Vantrel::Core::InitializationSucceeded().Add([] { Show(); });
}

bool DemoWindow::Show() {
    Vantrel::UI::IUIService* ui = Vantrel::Core::UI();
    if (!ui) {
        Engine::Debug::LogWarning("No window service: the demo window is not shown");
        return false;
    }
    // The lookup comes first, so a window already registered under Key is shown again rather than
    // loaded twice.
    Vantrel::UI::IWindow* window = ui->GetWindow(Key);
    if (!window) window = ui->LoadAndRegisterWindow(TemplatePath, {});
    if (!window) return false;
    window->Show();
    return true;
}

} // namespace App
