/*
 * Models one container's data conflict: for each profile a current and an alternative read-only
 * container, plus the actions that carry out a decision. Everything is passed in at construction,
 * and afterwards only the resolved flag changes. The application reads the pairs through the
 * getters and then calls one of the decision methods.
 */
#pragma once

#include "framework/data/IDataContainerConflict.h"
#include "framework/data/Profiles.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantrel::Data {

// Both versions of one profile's data in a conflict, as read-only containers.
struct ConflictingReadonlyDataContainers {
    // Either pointer can be null: the container controller passes null when it cannot build a
    // container over a provider.
    std::shared_ptr<IReadonlyDataContainer> CurrentDataContainer;
    std::shared_ptr<IReadonlyDataContainer> AlternativeDataContainer;
};

// Pairs by profile unique identifier, in the order the provider reported them.
using ConflictingReadonlyDataContainersList =
    std::vector<std::pair<std::string, ConflictingReadonlyDataContainers>>;

class DataContainerConflict final : public IDataContainerConflict {
public:
    DataContainerConflict(const Profiles& profiles,
                          ConflictingReadonlyDataContainersList conflictingDataContainers,
                          std::function<void()> useCurrentContainer,
                          std::function<void()> useAlternativeContainer,
                          std::function<void()> conflictResolutionFailed);

    // Says that a decision was taken, not that it was carried out; the outcome is reported
    // separately through DataConflictResolutionFinished.
    bool IsResolved() const override { return _isResolved; }
    void UseCurrentData() override;
    void UseAlternativeData() override;
    void ConflictResolutionFailed() override;
    std::shared_ptr<IReadonlyDataContainer> GetCurrentReadOnlyDataContainer() const override;
    std::shared_ptr<IReadonlyDataContainer>
    GetCurrentReadOnlyDataContainer(const std::string& profileKey) const override;
    std::shared_ptr<IReadonlyDataContainer> GetAlternativeReadOnlyDataContainer() const override;
    std::shared_ptr<IReadonlyDataContainer>
    GetAlternativeReadOnlyDataContainer(const std::string& profileKey) const override;
    bool ProfileConflictExists(const std::string& profileKey) const override;

    // Returns the stored list itself, so the reference must not be used after this object is gone.
    const ConflictingReadonlyDataContainersList& ConflictingDataContainers() const {
        return conflictingDataContainers;
    }

private:
    void Decide(const std::function<void()>& action);
    const ConflictingReadonlyDataContainers* FindPair(const std::string& profileIdentifier) const;
    // The pair of a profile key; null, with the error logged, when the registry does not hold it.
    const ConflictingReadonlyDataContainers* FindProfilePair(const std::string& profileKey,
                                                             bool& profileFound) const;

    // Held by reference: the registry must outlive this object.
    const Profiles& profiles;
    ConflictingReadonlyDataContainersList conflictingDataContainers;
    // Any of the three actions may be empty; Decide checks before calling.
    std::function<void()> useCurrentContainer;
    std::function<void()> useAlternativeContainer;
    std::function<void()> conflictResolutionFailed;
    bool _isResolved = false;
};

} // namespace Vantrel::Data
