/*
 * Checks the values by which the application and device describe themselves: defaults, overrides,
 * and what is derived when nothing was set. These values are static and shared by the whole
 * process, so the fixtures reset them around each test. Platform, mobile flag and region are
 * computed from other state until a setter fixes them. The region tests also replace the locale
 * variables of the environment and restore them afterwards.
 */
#include "engine/core/Application.h"
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

using namespace Engine;

namespace {

class ApplicationIdentity : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before as well as after shields a test from values left behind by tests
        // outside this fixture.
        Application::ResetIdentity();
        Device::Reset();
    }
    void TearDown() override {
        Application::ResetIdentity();
        Device::Reset();
    }
};

TEST_F(ApplicationIdentity, DefaultsComeFromTheBuild) {
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::identifier(), "com.racer.game");
    EXPECT_EQ(Application::productName(), "Racer");
    EXPECT_FALSE(Application::companyName().empty());
    EXPECT_EQ(Application::installerName(), "") << "nothing installs the desktop build";
    EXPECT_FALSE(Application::engineVersion().empty());
    EXPECT_FALSE(Application::isEditor());
#ifdef NDEBUG
    // The expected value follows the build of the test itself, as NDEBUG is defined when asserts
    // are compiled out.
    EXPECT_FALSE(Application::isDebugBuild());
#else
    EXPECT_TRUE(Application::isDebugBuild());
#endif
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_NE(Device::operatingSystem().find("Linux"), std::string::npos) << Device::operatingSystem();
}

TEST_F(ApplicationIdentity, SetValuesReadBackUntilReset) {
    Application::SetVersion("2.3.4");
    Application::SetIdentifier("com.example.phone");
    Application::SetProductName("Phone Racer");
    Application::SetCompanyName("Example");
    Application::SetInstallerName("com.android.vending");
    Application::SetEngineVersion("9.9");
    Application::SetIsEditor(true);
    Application::SetIsDebugBuild(true);
    Application::SetPlatform(RuntimePlatform::Android);
    Device::SetOperatingSystem("Android OS 14 / API-34");
    Device::SetRegion("DE");

    EXPECT_EQ(Application::version(), "2.3.4");
    EXPECT_EQ(Application::identifier(), "com.example.phone");
    EXPECT_EQ(Application::productName(), "Phone Racer");
    EXPECT_EQ(Application::companyName(), "Example");
    EXPECT_EQ(Application::installerName(), "com.android.vending");
    EXPECT_EQ(Application::engineVersion(), "9.9");
    EXPECT_TRUE(Application::isEditor());
    EXPECT_TRUE(Application::isDebugBuild());
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    // Nothing has set the mobile flag yet, so it follows from the platform. The explicit false
    // just below then wins although the platform is still Android.
    EXPECT_TRUE(Application::isMobilePlatform()) << "an Android platform is a phone";
    Application::SetIsMobilePlatform(false);
    EXPECT_FALSE(Application::isMobilePlatform());
    EXPECT_EQ(Device::operatingSystem(), "Android OS 14 / API-34");
    EXPECT_EQ(Device::region(), "DE");
    // The locale alone would suggest JP, so reading DE shows that the explicit region has priority
    // whichever was set last.
    Device::SetLocale("ja-JP");
    EXPECT_EQ(Device::region(), "DE") << "a set region wins over the locale";

    // Both resets are needed, since the application and the device keep their values separately.
    Application::ResetIdentity();
    Device::Reset();
    EXPECT_EQ(Application::version(), "0.1.0");
    EXPECT_EQ(Application::installerName(), "");
    EXPECT_FALSE(Application::isEditor());
    EXPECT_NE(Application::platform(), RuntimePlatform::Android);
    EXPECT_NE(Device::operatingSystem(), "Android OS 14 / API-34");
}

TEST_F(ApplicationIdentity, ThePlatformFollowsTheBatchModeUntilSet) {
    // The test changes the batch mode both ways, so the mode the run started with is remembered
    // and put back by hand at the end.
    const bool wasBatch = Application::isBatchMode();
    Application::SetBatchMode(true);
    // This works because SetUp cleared any platform set earlier; an explicit platform would hide
    // the effect of the batch mode.
    EXPECT_EQ(Application::platform(), RuntimePlatform::Headless);
    Application::SetBatchMode(false);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    Application::SetBatchMode(wasBatch);
}

struct RegionCase {
    const char* environment; // LANG
    const char* region;
};

// Removes the three variables that can name the locale, so that a case depends on the one it sets
// and not on the machine running the test.
class RegionFromLocale : public ::testing::TestWithParam<RegionCase> {
protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(name);
            // An empty optional records that the variable was absent, which differs from being set
            // to an empty string. TearDown uses this to choose between setting and unsetting it.
            _saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        for (auto& [name, value] : _saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        // Comes after the environment is restored, so that nothing derived from the test's locale
        // carries over.
        Device::Reset();
    }
    std::map<std::string, std::optional<std::string>> _saved;
};

TEST_P(RegionFromLocale, IsTheLocalesRegion) {
    ::setenv("LANG", GetParam().environment, 1);
    // The reset follows the change of LANG so that the region is worked out from the new value.
    Device::Reset();
    EXPECT_EQ(Device::region(), GetParam().region) << GetParam().environment;
}

// The region is the part between the underscore and the dot, so "pt_BR.UTF-8" gives BR, and it may
// be digits, as in 419. "en" has no such part and gives an empty region, while the plain "C"
// locale counts as US.
INSTANTIATE_TEST_SUITE_P(, RegionFromLocale,
                         ::testing::Values(RegionCase{"pt_BR.UTF-8", "BR"}, RegionCase{"de_DE", "DE"},
                                           RegionCase{"ja_JP.eucJP", "JP"}, RegionCase{"en", ""},
                                           RegionCase{"C", "US"}, RegionCase{"es_419.UTF-8", "419"}));

} // namespace
