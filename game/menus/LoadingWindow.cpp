#include "game/menus/LoadingWindow.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/ILoadingWindow.h"
#include "framework/ui/IUIService.h"

namespace Game {

Vantrel::UI::ILoadingWindow* LoadingWindow::Window() {
    auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>();
    if (ui == nullptr) return nullptr;
    Vantrel::UI::IPredefinedWindows* predefined = ui->PredefinedWindows();
    return predefined ? predefined->LoadingWindow() : nullptr;
}

void LoadingWindow::Show(std::string_view progressKey, float progress) {
    _progressKey = progressKey;
    Vantrel::UI::ILoadingWindow* window = Window();
    if (window == nullptr) return;
    window->SetLoadingProgress(progress);
    window->Show();
    if (auto* ui = Vantrel::CoreSeam::GetService<Vantrel::UI::IUIService>()) ui->ShowWindow("MenuBg");
}

void LoadingWindow::Hide(bool success) {
    Vantrel::UI::ILoadingWindow* window = Window();
    if (success) {
        _progressKey = "FINISHED";
        if (window) window->SetLoadingProgress(1.0f);
    }
    if (window) window->Hide();
}

bool LoadingWindow::IsShowing() const {
    Vantrel::UI::ILoadingWindow* window = Window();
    return window && window->IsShowing();
}

bool LoadingWindow::IsVisible() const {
    Vantrel::UI::ILoadingWindow* window = Window();
    return window && window->IsVisible();
}

bool LoadingWindow::IsInTransition() const {
    Vantrel::UI::ILoadingWindow* window = Window();
    return window && window->IsInTransition();
}

} // namespace Game
