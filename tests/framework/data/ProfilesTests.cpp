/*
 * Checks the list of profiles that Initialize builds: the fallback when nothing is configured,
 * lookup by key and by identifier, and replacement of the list by a second Initialize. Each test
 * makes its own Profiles object, so no state passes between them.
 */
#include "framework/data/Profiles.h"

#include <gtest/gtest.h>

namespace Vantrel::Data {
namespace {

using Configuration::ProfileDefinition;

TEST(Profiles, NoConfiguredProfilesGiveTheDefaultProfileWithTheEmptyIdentifier) {
    for (const auto& configured :
         {std::optional<std::vector<ProfileDefinition>>{},
          std::optional<std::vector<ProfileDefinition>>{std::vector<ProfileDefinition>{}}}) {
        // A new object for each input, so the second pass cannot succeed on what the first one
        // left.
        Profiles profiles;
        profiles.Initialize(configured);
        ASSERT_EQ(profiles.GetProfilesKeys(), std::vector<std::string>{"DefaultProfile"});
        const IProfile* profile = profiles.GetProfileByIdentifier("");
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->Key(), "DefaultProfile");
        EXPECT_EQ(profile->UniqueIdentifier(), "");
    }
}

TEST(Profiles, LookupsFindTheFirstMatchInConfigurationOrderAndCompareExactly) {
    Profiles profiles;
    // The key "main" appears twice: a lookup by key must stop at the first entry, whose identifier
    // is "", while "p3" still reaches the third entry.
    profiles.Initialize(std::vector<ProfileDefinition>{{"main", ""}, {"second", "p2"}, {"main", "p3"}});
    EXPECT_EQ(profiles.GetProfilesKeys(), (std::vector<std::string>{"main", "second", "main"}));
    ASSERT_NE(profiles.GetProfile("main"), nullptr);
    EXPECT_EQ(profiles.GetProfile("main")->UniqueIdentifier(), "");
    ASSERT_NE(profiles.GetProfileByIdentifier("p3"), nullptr);
    EXPECT_EQ(profiles.GetProfileByIdentifier("p3")->Key(), "main");
    EXPECT_EQ(profiles.GetProfile("Main"), nullptr);
    EXPECT_FALSE(profiles.ProfileExistsByIdentifier("P2"));
    EXPECT_TRUE(profiles.ProfileExists("second"));
    ASSERT_EQ(profiles.GetProfiles().size(), 3u);
    EXPECT_EQ(profiles.GetProfiles()[1]->UniqueIdentifier(), "p2");
}

TEST(Profiles, InitializingAgainReplacesTheList) {
    Profiles profiles;
    profiles.Initialize(std::vector<ProfileDefinition>{{"a", "x"}});
    // An empty optional drops "a" as well: the fallback profile takes its place and is not added
    // beside it.
    profiles.Initialize(std::optional<std::vector<ProfileDefinition>>{});
    EXPECT_FALSE(profiles.ProfileExists("a"));
    EXPECT_TRUE(profiles.ProfileExists("DefaultProfile"));
}

} // namespace
} // namespace Vantrel::Data
