/*
 * Checks how the cross-promotion filters decide whether an advertised app is already on the
 * device. A desktop package manager registered on the bridge supplies the installed packages and
 * can be told to fail. The Android filter combines that answer with apps added by hand and logs
 * what it found, while the local filter asks the same source without logging. The last test fixes
 * which identifiers make two argument objects equal, since the added apps are matched by them.
 */
#include "../kernel/LogCapture.h"

#include "engine/device/JavaBridge.h"
#include "framework/crosspromo/AdFilterArgs.h"
#include "framework/crosspromo/LocalAdFilter.h"
#include "framework/crosspromo/android/AdFilterAndroid.h"
#include "sdk/android/DesktopPackageManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace Vantrel::CrossPromo::Testing {
namespace {

using Android::AdFilterAndroid;
using FilteredLogger::Severity;
using Vantrel::Testing::LogCapture;
using Sdk::Android::DesktopPackageManager;

class AdFilterAndroidTest : public ::testing::Test {
protected:
    // Registering after the reset gives each test a package manager of its own making, without the
    // packages or the failure mode set by the test before.
    void SetUp() override {
        Engine::JavaBridge::Reset();
        DesktopPackageManager::Register();
    }
    void TearDown() override { Engine::JavaBridge::Reset(); }

    AdFilterAndroid filter;
};

// One row of the table: the state to set up, the expected answer and the expected end of the log
// line. The name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
struct FilterCase {
    const char* name;
    bool installed;
    bool added;
    bool mayShow;
    const char* lineEnd;
};

class AdFilterAndroidCases : public AdFilterAndroidTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(AdFilterAndroidCases, AnswersFromThePackageManagerAndTheAddedApps) {
    const FilterCase c = GetParam();
    const AdFilterArgs args("com.maker.racer2", "com.maker.racer2", "Racer 2");
    if (c.installed) DesktopPackageManager::SetInstalledPackages({"com.maker.racer2"});
    if (c.added) filter.AddToFilter(args);
    // The capture starts after the app has been added, so the single line counted below comes from
    // the question alone.
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    EXPECT_EQ(filter.IsTargetAppNotInstalled(args), c.mayShow);
    ASSERT_EQ(logs.Lines().size(), 1u);
    const std::string line = logs.Lines()[0].text;
    EXPECT_TRUE(line.starts_with("AdFilter {")) << line;
    EXPECT_TRUE(line.find("\"bundleId\":\"com.maker.racer2\"") != std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(c.lineEnd)) << line;
    // Holds in every row, including "NotInstalled", where the installation check itself says the
    // ad may show: on this filter the two questions are separate.
    EXPECT_FALSE(filter.CanShowAd(args));
    EXPECT_EQ(filter.GetIosSchema(args), "");
}

// In the "Added" row the answer is no although the line ends in "isInstalled=False": the log
// reports the package manager's finding, while the answer also takes in the added apps.
INSTANTIATE_TEST_SUITE_P(, AdFilterAndroidCases,
                         ::testing::Values(FilterCase{"Installed", true, false, false, "isInstalled=True"},
                                           FilterCase{"NotInstalled", false, false, true, "isInstalled=False"},
                                           FilterCase{"Added", false, true, false, "isInstalled=False"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AdFilterAndroidTest, ArgumentsDifferingOnlyInNameAreOneEntry) {
    filter.AddToFilter(AdFilterArgs("com.a", "1", "First name"));
    filter.AddToFilter(AdFilterArgs("com.a", "1", "Other name"));
    EXPECT_TRUE(filter.AdditionalFilterContains(AdFilterArgs("com.a", "1", "Third")));
    EXPECT_FALSE(filter.AdditionalFilterContains(AdFilterArgs("com.a", "2")));
    // No package is installed in this test, so the refusal comes from the added entry alone. The
    // same bundle with number "2" is a different entry and stays allowed.
    EXPECT_FALSE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.a", "1")));
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.a", "2")));
}

TEST_F(AdFilterAndroidTest, AFailingBridgeCountsAsNotInstalled) {
    // The package is listed as installed on purpose: the failure must win, so that a broken query
    // leads to "not installed" and not to the listed answer.
    DesktopPackageManager::SetInstalledPackages({"com.maker.racer2"});
    DesktopPackageManager::SetFailing(true);
    LogCapture logs;
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.maker.racer2", "com.maker.racer2")));
    ASSERT_EQ(logs.Lines().size(), 1u);
    EXPECT_EQ(logs.Lines()[0].severity, Severity::Warning);
    EXPECT_EQ(logs.Lines()[0].text, "Caught exception in AdFilterAndroid while attempting to check if an app is "
                                    "installed! Exception no activity");

    // Without the player class there is no activity either.
    Engine::JavaBridge::Reset();
    LogCapture again;
    EXPECT_TRUE(filter.IsTargetAppNotInstalled(AdFilterArgs("com.maker.racer2", "com.maker.racer2")));
    EXPECT_TRUE(again.Contains("Caught exception in AdFilterAndroid while attempting to check if an app is "
                               "installed! Exception no activity"));
}

TEST_F(AdFilterAndroidTest, LocalFilterAsksThePackageManagerQuietly) {
    LocalAdFilter local;
    DesktopPackageManager::SetInstalledPackages({"com.a"});
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    EXPECT_FALSE(local.CanShowAd(AdFilterArgs("com.a", "1")));
    EXPECT_TRUE(local.IsTargetAppNotInstalled(AdFilterArgs("com.b", "2")));
    DesktopPackageManager::SetFailing(true);
    EXPECT_TRUE(local.IsTargetAppNotInstalled(AdFilterArgs("com.a", "1")));
    // Covers all three questions above, including the failed one: this filter swallows the error
    // without a warning.
    EXPECT_TRUE(logs.Lines().empty());
    EXPECT_EQ(local.GetIosSchema(AdFilterArgs("com.a", "123")), std::string(LocalAdFilter::IosSchemePrefix) + "123");
}

TEST(AdFilterArgs, EqualityAndHashFollowTheTwoIdentifiers) {
    const AdFilterArgs a("com.a", "1", "A");
    EXPECT_TRUE(a == AdFilterArgs("com.a", "1", "B"));
    EXPECT_FALSE(a == AdFilterArgs("com.a", "2", "A"));
    EXPECT_FALSE(a == AdFilterArgs("com.b", "1", "A"));
    struct Other final : IAdFilterArgs {
        std::string BundleId() const override { return "com.a"; }
        std::string NumericId() const override { return "1"; }
    };
    // Both identifiers match, yet the objects are unequal because the types differ; equal
    // identifiers alone are not enough across implementations.
    EXPECT_FALSE(a.Equals(Other()));
    EXPECT_TRUE(a.Equals(AdFilterArgs("com.a", "1")));

    // Cuts the library's hash to 32 bits before multiplying, so the expected value wraps as a
    // 32-bit product does whatever the width of size_t.
    const auto h = [](const std::string& s) { return static_cast<std::uint32_t>(std::hash<std::string>{}(s)); };
    const std::uint32_t expected = h("com.a") * h("1") * 19343u;
    EXPECT_EQ(static_cast<std::uint32_t>(a.GetHashCode()), expected);
    // Equal arguments must hash alike, so the name, which equality ignores, has to stay out of the
    // hash too.
    EXPECT_EQ(a.GetHashCode(), AdFilterArgs("com.a", "1", "other").GetHashCode());
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
