#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Input {

// The input service: the back key, touches and the input lock of the framework.
class IInputService : public virtual ICoreService {};

} // namespace Vantrel::Input
