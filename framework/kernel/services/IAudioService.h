#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Audio {

// The audio service. No implementation is part of the build; its slot stays empty.
class IAudioService : public virtual ICoreService {};

} // namespace Vantrel::Audio
