#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Advertisements {

// The older adverts contract. No implementation is part of the build; its slot stays empty.
class IAdvertsService : public virtual ICoreService {};

} // namespace Vantrel::Advertisements
