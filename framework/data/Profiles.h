#pragma once

#include "framework/data/IProfile.h"
#include "framework/data/configuration/ProfileDefinition.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantrel::Data {

// The configured profiles and their lookup by key and by unique identifier (exact comparisons).
// The profiles handed out stay valid until the next Initialize.
class Profiles {
public:
    static constexpr const char* FirstProfileUniqueId = "";
    static constexpr const char* DefaultProfileKey = "DefaultProfile";

    // Keeps the given list; none or an empty one gives the single profile "DefaultProfile" with the
    // empty identifier.
    void Initialize(const std::optional<std::vector<Configuration::ProfileDefinition>>& configuredProfiles);
    void Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles);

    std::vector<std::string> GetProfilesKeys() const;
    std::vector<const IProfile*> GetProfiles() const;
    // The first profile with that key, or null.
    const IProfile* GetProfile(const std::string& profileKey) const;
    // The first profile with that unique identifier, or null.
    const IProfile* GetProfileByIdentifier(const std::string& profileIdentifier) const;
    bool ProfileExists(const std::string& profileKey) const { return GetProfile(profileKey) != nullptr; }
    bool ProfileExistsByIdentifier(const std::string& profileIdentifier) const {
        return GetProfileByIdentifier(profileIdentifier) != nullptr;
    }

private:
    class Profile final : public IProfile {
    public:
        explicit Profile(Configuration::ProfileDefinition definition) : _definition(std::move(definition)) {}
        const std::string& Key() const override { return _definition.key; }
        const std::string& UniqueIdentifier() const override { return _definition.uniqueIdentifier; }

    private:
        Configuration::ProfileDefinition _definition;
    };

    std::vector<Profile> profilesDefinitions;
};

} // namespace Vantrel::Data
