#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Assets {

// The assets service: configured resources downloaded into the cache and loaded from it.
class IAssetsService : public virtual ICoreService {};

} // namespace Vantrel::Assets
