#pragma once

#include "framework/ui/IWindow.h"

namespace Vantrel::UI {

// The predefined window shown while an activity blocks the interface.
class IActivityWindow : public virtual IWindow {};

} // namespace Vantrel::UI
