#pragma once

#include "framework/ui/IWindow.h"

namespace Vantrel::UI {

// A window that asks a question with a row of buttons and reports the pressed button's index.
class IMessageDialogWindow : public virtual IWindow {};

// A message dialog reached through the predefined windows.
class IMessageDialog : public virtual IMessageDialogWindow {};

} // namespace Vantrel::UI
