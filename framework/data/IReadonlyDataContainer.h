#pragma once

#include "framework/data/DataOperationResult.h"

namespace Vantrel::Data {

// The read-only view of a data container, handed out so that both sides of a data conflict can be
// inspected before one is chosen.
class IReadonlyDataContainer {
public:
    virtual ~IReadonlyDataContainer() = default;
    virtual bool IsInitialized() const = 0;
    // Initializes the container's provider in read-only mode.
    virtual void Initialize(DataResultCallback callback) = 0;
};

} // namespace Vantrel::Data
