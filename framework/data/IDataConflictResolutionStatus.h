#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// The outcome of one conflict resolution, once every conflicting container has reported.
class IDataConflictResolutionStatus {
public:
    virtual ~IDataConflictResolutionStatus() = default;
    // A provider asks for a restart of the service kernel; the restart is left to the application.
    virtual bool IsCoreRestartRequired() const = 0;
    virtual bool IsSuccessful() const = 0;
    virtual const std::vector<std::string>& ConflictingDataContainersKeys() const = 0;
    virtual bool IsDataContainerConflictResolutionSuccessful(const std::string& dataContainerKey) const = 0;
    virtual std::optional<std::string>
    GetDataContainerConflictResolutionError(const std::string& dataContainerKey) const = 0;
};

} // namespace Vantrel::Data
