#pragma once

#include "framework/ui/ILoadingWindow.h"
#include "framework/ui/ModalWindow.h"

namespace Vantrel::UI {

// The modal window shown while something loads; the progress is kept for whoever drives it.
class LoadingWindow : public ModalWindow, public ILoadingWindow {
public:
    float LoadingProgress() const override { return loadingProgress; }
    void SetLoadingProgress(float value) override { loadingProgress = value; }

private:
    float loadingProgress = 0.0f;
};

} // namespace Vantrel::UI
