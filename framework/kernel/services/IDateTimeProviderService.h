#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel {

// A provider of the current date and time. No implementation is part of the build.
class IDateTimeProviderService : public virtual ICoreService {};

} // namespace Vantrel
