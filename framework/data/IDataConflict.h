#pragma once

#include "framework/data/IDataContainerConflict.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Data {

// Container conflicts by container key, in the order the containers reported them.
using DataContainersConflictsList =
    std::vector<std::pair<std::string, std::shared_ptr<IDataContainerConflict>>>;

// One conflict event's worth of container conflicts. The decisions apply to every container conflict
// that is not decided yet.
class IDataConflict {
public:
    virtual ~IDataConflict() = default;
    // True when every container conflict is resolved (also when there is none).
    virtual bool IsResolved() const = 0;
    virtual const DataContainersConflictsList& DataContainersConflicts() const = 0;
    virtual void UseCurrentData() = 0;
    virtual void UseAlternativeData() = 0;
    virtual void ConflictResolutionFailed() = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                    const std::string& profileKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey) const = 0;
    virtual std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey,
                                        const std::string& profileKey) const = 0;
};

} // namespace Vantrel::Data
