/*
 * Holds the state of one conflict resolution: the keys of the containers in conflict are fixed at
 * construction, and the count, the errors and the restart flag then change only through AddReport.
 */
#pragma once

#include "framework/data/IDataConflictResolutionStatus.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

class DataConflictResolutionStatus final : public IDataConflictResolutionStatus {
public:
    // The parameter hides the field of the same name inside the initializer, so the move empties
    // the parameter.
    explicit DataConflictResolutionStatus(std::vector<std::string> conflictingDataContainersKeys)
        : conflictingDataContainersKeys(std::move(conflictingDataContainersKeys)) {}

    bool IsCoreRestartRequired() const override { return isCoreRestartRequired; }
    bool IsSuccessful() const override;
    const std::vector<std::string>& ConflictingDataContainersKeys() const override {
        return conflictingDataContainersKeys;
    }
    bool IsDataContainerConflictResolutionSuccessful(const std::string& dataContainerKey) const override;
    std::optional<std::string>
    GetDataContainerConflictResolutionError(const std::string& dataContainerKey) const override;

    int ResolvedConflictsCount() const { return resolvedConflictsCount; }
    // Counts one container's report; a non-empty error is recorded, a restart request is kept.
    void AddReport(const std::string& dataContainerKey, bool requiresCoreRestart, const std::string& error);

private:
    std::vector<std::string> conflictingDataContainersKeys;
    // Counts reports, failed ones included; IsSuccessful compares it with the number of keys.
    int resolvedConflictsCount = 0;
    // Once set it stays set, since one container that needs a restart is enough.
    bool isCoreRestartRequired = false;
    std::map<std::string, std::string> conflictResolutionErrors;
};

} // namespace Vantrel::Data
