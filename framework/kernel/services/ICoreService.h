#pragma once

#include "framework/kernel/services/ICoreServiceBase.h"

namespace Vantrel {

// The mark by which the initializer finds services: every registered class implementing it is one.
class ICoreService : public virtual ICoreServiceBase {};

// Older name of the contract.
using ICoreModule [[deprecated("Use ICoreService")]] = ICoreService;

} // namespace Vantrel
