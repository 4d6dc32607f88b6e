/*
 * Turns the containers' reports on a decided conflict into one verdict, built from a count of
 * reports and a map of errors by container key.
 */
#include "framework/data/DataConflictResolutionStatus.h"

namespace Vantrel::Data {

bool DataConflictResolutionStatus::IsSuccessful() const {
    // With three keys, two error-free reports compare 2 with 3 and give false; the third gives
    // true, while one recorded error keeps it false.
    return conflictResolutionErrors.empty() &&
           resolvedConflictsCount == static_cast<int>(conflictingDataContainersKeys.size());
}

bool DataConflictResolutionStatus::IsDataContainerConflictResolutionSuccessful(
    const std::string& dataContainerKey) const {
    // Tests only for a recorded error, so a container that has not reported yet also counts as
    // successful.
    return conflictResolutionErrors.find(dataContainerKey) == conflictResolutionErrors.end();
}

std::optional<std::string> DataConflictResolutionStatus::GetDataContainerConflictResolutionError(
    const std::string& dataContainerKey) const {
    auto found = conflictResolutionErrors.find(dataContainerKey);
    if (found == conflictResolutionErrors.end()) return std::nullopt;
    return found->second;
}

void DataConflictResolutionStatus::AddReport(const std::string& dataContainerKey, bool requiresCoreRestart,
                                             const std::string& error) {
    ++resolvedConflictsCount;
    if (!error.empty()) conflictResolutionErrors[dataContainerKey] = error;
    if (requiresCoreRestart) isCoreRestartRequired = true;
}

} // namespace Vantrel::Data
