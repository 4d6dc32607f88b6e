/*
 * Gathers the conflicts of several containers and treats them as one: a decision is passed on to
 * each container that is still undecided, and lookups go by container key.
 */
#include "framework/data/DataConflict.h"

namespace Vantrel::Data {

// With no container conflicts the answer is true.
bool DataConflict::IsResolved() const {
    for (const auto& [key, conflict] : dataContainersConflicts)
        if (!conflict->IsResolved()) return false;
    return true;
}

// Containers already decided are skipped, so a choice made for one container survives a later
// choice for the whole. If A was resolved with its alternative data, this call affects only the
// others. The two methods below follow the same rule.
void DataConflict::UseCurrentData() {
    for (const auto& [key, conflict] : dataContainersConflicts)
        if (!conflict->IsResolved()) conflict->UseCurrentData();
}

void DataConflict::UseAlternativeData() {
    for (const auto& [key, conflict] : dataContainersConflicts)
        if (!conflict->IsResolved()) conflict->UseAlternativeData();
}

void DataConflict::ConflictResolutionFailed() {
    for (const auto& [key, conflict] : dataContainersConflicts)
        if (!conflict->IsResolved()) conflict->ConflictResolutionFailed();
}

// Searches by key, so each key occurs once and the order of first arrival is kept: A, B and then A
// again gives the new A followed by B.
void DataConflict::SetContainerConflict(const std::string& dataContainerKey,
                                        std::shared_ptr<DataContainerConflict> conflict) {
    for (auto& [key, existing] : dataContainersConflicts) {
        if (key == dataContainerKey) {
            existing = std::move(conflict);
            return;
        }
    }
    dataContainersConflicts.emplace_back(dataContainerKey, std::move(conflict));
}

std::shared_ptr<DataContainerConflict>
DataConflict::GetContainerConflict(const std::string& dataContainerKey) const {
    // The downcast is valid because SetContainerConflict, the only place that fills the list,
    // accepts nothing but DataContainerConflict.
    for (const auto& [key, conflict] : dataContainersConflicts)
        if (key == dataContainerKey) return std::static_pointer_cast<DataContainerConflict>(conflict);
    return nullptr;
}

// An unknown container gives null, as in the three lookups below, so callers must check the result
// before using it.
std::shared_ptr<IReadonlyDataContainer>
DataConflict::GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey) const {
    auto conflict = GetContainerConflict(dataContainerKey);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataConflict::GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                              const std::string& profileKey) const {
    auto conflict = GetContainerConflict(dataContainerKey);
    return conflict ? conflict->GetCurrentReadOnlyDataContainer(profileKey) : nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataConflict::GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey) const {
    auto conflict = GetContainerConflict(dataContainerKey);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer() : nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataConflict::GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey,
                                                  const std::string& profileKey) const {
    auto conflict = GetContainerConflict(dataContainerKey);
    return conflict ? conflict->GetAlternativeReadOnlyDataContainer(profileKey) : nullptr;
}

} // namespace Vantrel::Data
