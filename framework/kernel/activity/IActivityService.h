#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel {

// The activity service: the busy indicator shown while long work runs.
class IActivityService : public virtual ICoreService {};

} // namespace Vantrel
