#pragma once

#include "framework/data/containers/DataContainer.h"

#include <memory>
#include <string>

namespace Vantrel::Data {

// The conflict of one container: both versions of its data per profile, and the decision to take.
// Only the first decision counts.
class IDataContainerConflict {
public:
    virtual ~IDataContainerConflict() = default;
    virtual bool IsResolved() const = 0;
    virtual void UseCurrentData() = 0;
    virtual void UseAlternativeData() = 0;
    virtual void ConflictResolutionFailed() = 0;
    // Without a profile key: the pair of a container without profile support.
    virtual std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer() const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& profileKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer() const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& profileKey) const = 0;
    virtual bool ProfileConflictExists(const std::string& profileKey) const = 0;
};

} // namespace Vantrel::Data
