#pragma once

#include "framework/kernel/services/ICoreService.h"

namespace Vantrel::Data {

// The data service: observable persistent properties kept in configured containers.
class IDataService : public virtual ICoreService {};

} // namespace Vantrel::Data
