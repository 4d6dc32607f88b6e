/*
 * Builds the list of profiles from the configuration and answers lookups by key or identifier with
 * linear searches. Initialize replaces the whole list, and the lookups return pointers into it, so
 * a pointer obtained before a new Initialize must not be used after it.
 */
#include "framework/data/Profiles.h"

namespace Vantrel::Data {

void Profiles::Initialize(
    const std::optional<std::vector<Configuration::ProfileDefinition>>& configuredProfiles) {
    // An absent list is treated as an empty one, which leads to the default profile.
    Initialize(configuredProfiles ? *configuredProfiles : std::vector<Configuration::ProfileDefinition>{});
}

void Profiles::Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles) {
    profilesDefinitions.clear();
    if (configuredProfiles.empty()) {
        // Ensures that at least one profile exists after Initialize.
        profilesDefinitions.emplace_back(
            Configuration::ProfileDefinition{DefaultProfileKey, FirstProfileUniqueId});
        return;
    }
    profilesDefinitions.reserve(configuredProfiles.size());
    for (const Configuration::ProfileDefinition& definition : configuredProfiles)
        profilesDefinitions.emplace_back(definition);
}

std::vector<std::string> Profiles::GetProfilesKeys() const {
    std::vector<std::string> keys;
    keys.reserve(profilesDefinitions.size());
    for (const Profile& profile : profilesDefinitions)
        keys.push_back(profile.Key());
    return keys;
}

std::vector<const IProfile*> Profiles::GetProfiles() const {
    std::vector<const IProfile*> profiles;
    profiles.reserve(profilesDefinitions.size());
    for (const Profile& profile : profilesDefinitions)
        profiles.push_back(&profile);
    return profiles;
}

// The first match wins, so of two profiles with the same key only the earlier is found; no match
// gives null.
const IProfile* Profiles::GetProfile(const std::string& profileKey) const {
    for (const Profile& profile : profilesDefinitions)
        if (profile.Key() == profileKey) return &profile;
    return nullptr;
}

const IProfile* Profiles::GetProfileByIdentifier(const std::string& profileIdentifier) const {
    for (const Profile& profile : profilesDefinitions)
        if (profile.UniqueIdentifier() == profileIdentifier) return &profile;
    return nullptr;
}

} // namespace Vantrel::Data
