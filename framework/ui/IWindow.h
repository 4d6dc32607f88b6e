#pragma once

#include "framework/ui/IUIElement.h"

namespace Vantrel::UI {

// A window registered with the window service under its unique key.
class IWindow : public virtual IUIElement {};

} // namespace Vantrel::UI
