#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"
#include "sdk/android/DesktopPackageManager.h"

#include <gtest/gtest.h>

namespace {

using Engine::JavaActivity;
using Engine::JavaBridge;
using Engine::JavaObject;
using Sdk::Android::DesktopPackageManager;

class DesktopPackageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::Reset();
        DesktopPackageManager::Register();
    }
    void TearDown() override { JavaBridge::Reset(); }

    // Walks the whole path again at each call, so a test sees the effect of a later Register or
    // SetFailing and not an object fetched earlier.
    static JavaObject PackageManager() {
        JavaObject activity =
            Engine::JavaClass(std::string(JavaActivity::PlayerClassName)).GetStatic<JavaObject>("currentActivity");
        return activity.Call("getPackageManager").As<JavaObject>();
    }
    // The result is a null object when the package is not installed; callers check isNull.
    static JavaObject LaunchIntent(const std::string& package) {
        return PackageManager().Call("getLaunchIntentForPackage", Engine::JavaArgsOf(package)).As<JavaObject>();
    }
};

TEST_F(DesktopPackageManagerTest, NothingIsInstalledUntilATestSaysSo) {
    ASSERT_FALSE(PackageManager().isNull());
    EXPECT_EQ(PackageManager().className(), DesktopPackageManager::ClassName);
    EXPECT_TRUE(LaunchIntent("com.maker.racer2").isNull());

    DesktopPackageManager::SetInstalledPackages({"com.maker.racer2"});
    const JavaObject intent = LaunchIntent("com.maker.racer2");
    ASSERT_FALSE(intent.isNull());
    EXPECT_EQ(intent.className(), DesktopPackageManager::IntentClassName);
    EXPECT_TRUE(LaunchIntent("com.maker.other").isNull());

    // Registering again starts from an empty list.
    DesktopPackageManager::Register();
    EXPECT_TRUE(LaunchIntent("com.maker.racer2").isNull());
}

TEST_F(DesktopPackageManagerTest, TheActivityKeepsItsOwnMethodsAndObject) {
    const JavaObject activity = JavaActivity::Current();
    // A second registration must add its method to the activity that exists. Replacing the
    // activity would break the comparison below and lose getPackageName.
    DesktopPackageManager::Register();
    EXPECT_EQ(JavaActivity::Current(), activity);
    EXPECT_FALSE(activity.Call("getPackageName").isNull());
}

TEST_F(DesktopPackageManagerTest, AFailingBridgeThrowsAtThePackageManager) {
    DesktopPackageManager::SetFailing(true);
    JavaObject activity = JavaActivity::Current();
    try {
        activity.Call("getPackageManager");
        // Reached only if nothing was thrown; without it a call that succeeds would let the test
        // pass.
        FAIL() << "the call did not fail";
    } catch (const Engine::JavaException& error) {
        EXPECT_EQ(std::string(error.what()), DesktopPackageManager::FailureMessage);
    }
    DesktopPackageManager::SetFailing(false);
    EXPECT_FALSE(PackageManager().isNull());
}

} // namespace
