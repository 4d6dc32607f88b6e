/*
 * Finds the shared windows by interface through the UI service. Nothing is cached, so callers must
 * expect null while the service is missing.
 */
#include "framework/ui/PredefinedWindows.h"

#include "framework/kernel/services/CoreSeam.h"
#include "framework/ui/IUIService.h"

namespace Vantrel::UI {

namespace {

template <class T> T* Find() {
    IUIService* ui = CoreSeam::GetService<IUIService>();
    return ui ? ui->GetWindow<T>() : nullptr;
}

} // namespace

ILoadingWindow* PredefinedWindows::LoadingWindow() const {
    return Find<ILoadingWindow>();
}

IMessageDialog* PredefinedWindows::MessageDialog() const {
    // MessageDialogWindow may return null, which dynamic_cast passes on as null.
    return dynamic_cast<IMessageDialog*>(MessageDialogWindow());
}

IMessageDialogWindow* PredefinedWindows::MessageDialogWindow() const {
    return Find<IMessageDialogWindow>();
}

IActivityWindow* PredefinedWindows::ActivityWindow() const {
    return Find<IActivityWindow>();
}

} // namespace Vantrel::UI
