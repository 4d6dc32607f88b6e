#pragma once

#include "framework/ui/IWindow.h"

namespace Vantrel::UI {

// The predefined window shown while something loads; its user reads and writes the progress.
class ILoadingWindow : public virtual IWindow {
public:
    virtual float LoadingProgress() const = 0;
    virtual void SetLoadingProgress(float value) = 0;
};

} // namespace Vantrel::UI
