/*
 * Offers one container's conflict to the application as pairs of read-only containers and accepts
 * a single decision on it. The three decision methods go through Decide, which lets the first one
 * through and ignores the rest. The lookups end in FindPair, either directly or after
 * FindProfilePair has turned a profile key into the profile's unique identifier.
 */
#include "framework/data/DataContainerConflict.h"

#include "framework/kernel/logger/Log.h"

namespace Vantrel::Data {

DataContainerConflict::DataContainerConflict(const Profiles& profiles_,
                                             ConflictingReadonlyDataContainersList conflictingDataContainers_,
                                             std::function<void()> useCurrentContainer_,
                                             std::function<void()> useAlternativeContainer_,
                                             std::function<void()> conflictResolutionFailed_)
    : profiles(profiles_), conflictingDataContainers(std::move(conflictingDataContainers_)),
      useCurrentContainer(std::move(useCurrentContainer_)),
      useAlternativeContainer(std::move(useAlternativeContainer_)),
      conflictResolutionFailed(std::move(conflictResolutionFailed_)) {}

// The first call wins: after UseCurrentData, a later UseAlternativeData or
// ConflictResolutionFailed returns without running its action. An empty action still counts as a
// decision.
void DataContainerConflict::Decide(const std::function<void()>& action) {
    if (_isResolved) return;
    // Marked first, so that a provider reporting back from inside its action sees the decision taken.
    _isResolved = true;
    if (action) action();
}

void DataContainerConflict::UseCurrentData() {
    Decide(useCurrentContainer);
}
void DataContainerConflict::UseAlternativeData() {
    Decide(useAlternativeContainer);
}
void DataContainerConflict::ConflictResolutionFailed() {
    Decide(conflictResolutionFailed);
}

// The returned pointer refers into conflictingDataContainers, which does not change after
// construction, so it stays valid while this object lives. If an identifier occurs twice, the
// first pair is found.
const ConflictingReadonlyDataContainers*
DataContainerConflict::FindPair(const std::string& profileIdentifier) const {
    for (const auto& [identifier, pair] : conflictingDataContainers)
        if (identifier == profileIdentifier) return &pair;
    return nullptr;
}

// Null has two causes: a profile the registry does not hold, which is logged, and a known profile
// without a pair in this conflict, which is not. profileFound tells them apart.
const ConflictingReadonlyDataContainers* DataContainerConflict::FindProfilePair(const std::string& profileKey,
                                                                                bool& profileFound) const {
    const IProfile* profile = profiles.GetProfile(profileKey);
    profileFound = profile != nullptr;
    if (!profile) {
        Log::ErrorFormat("Profile with id '{0}' not found. Unable to get container.", profileKey);
        return nullptr;
    }
    return FindPair(profile->UniqueIdentifier());
}

// Without a profile key the registry is not asked, so a missing pair gives null and no log entry.
std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetCurrentReadOnlyDataContainer() const {
    const auto* pair = FindPair("");
    return pair ? pair->CurrentDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataContainerConflict::GetCurrentReadOnlyDataContainer(const std::string& profileKey) const {
    bool found = false;
    const auto* pair = FindProfilePair(profileKey, found);
    return pair ? pair->CurrentDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer> DataContainerConflict::GetAlternativeReadOnlyDataContainer() const {
    const auto* pair = FindPair("");
    return pair ? pair->AlternativeDataContainer : nullptr;
}

std::shared_ptr<IReadonlyDataContainer>
DataContainerConflict::GetAlternativeReadOnlyDataContainer(const std::string& profileKey) const {
    bool found = false;
    const auto* pair = FindProfilePair(profileKey, found);
    return pair ? pair->AlternativeDataContainer : nullptr;
}

// A profile the registry does not hold also yields false, with the error logged by
// FindProfilePair.
bool DataContainerConflict::ProfileConflictExists(const std::string& profileKey) const {
    bool found = false;
    return FindProfilePair(profileKey, found) != nullptr;
}

} // namespace Vantrel::Data
