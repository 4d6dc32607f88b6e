#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Store {

// The store service. No implementation is part of the build; its slot stays empty.
class IStoreService : public virtual ICoreService {};

} // namespace Vantrel::Store
