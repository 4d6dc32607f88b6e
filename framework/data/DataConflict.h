/*
 * Declares the conflict object handed to subscribers, which joins the per-container conflicts
 * behind the IDataConflict interface.
 */
#pragma once

#include "framework/data/DataContainerConflict.h"
#include "framework/data/IDataConflict.h"

#include <memory>
#include <string>

namespace Vantrel::Data {

class DataConflict final : public IDataConflict {
public:
    bool IsResolved() const override;
    // Returns the live list, not a copy, so a reference kept by the caller sees containers that
    // are added later.
    const DataContainersConflictsList& DataContainersConflicts() const override {
        return dataContainersConflicts;
    }
    void UseCurrentData() override;
    void UseAlternativeData() override;
    void ConflictResolutionFailed() override;
    std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey) const override;
    std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& dataContainerKey,
                                    const std::string& profileKey) const override;
    std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey) const override;
    std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& dataContainerKey,
                                        const std::string& profileKey) const override;

    // Stores the container's conflict, replacing an earlier one of the same key in its place.
    void SetContainerConflict(const std::string& dataContainerKey,
                              std::shared_ptr<DataContainerConflict> conflict);
    // Gives the concrete type, which the interface list does not, so that the controller can reach
    // the conflicting container pairs. Null when the key has no conflict.
    std::shared_ptr<DataContainerConflict> GetContainerConflict(const std::string& dataContainerKey) const;

private:
    // Holds interface pointers, but each element is a DataContainerConflict and each key occurs
    // once; SetContainerConflict keeps both rules.
    DataContainersConflictsList dataContainersConflicts;
};

} // namespace Vantrel::Data
