#include "engine/core/Application.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class JavaActivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::Reset();
        _identifier = Application::identifier();
        JavaActivity::Register();
    }
    void TearDown() override {
        Application::SetIdentifier(_identifier);
        JavaBridge::Reset();
    }

private:
    std::string _identifier;
};

TEST_F(JavaActivityTest, ThePlayerClassPublishesTheActivityWhosePackageNameIsTheApplicationIdentifier) {
    JavaObject activity = JavaClass(std::string(JavaActivity::PlayerClassName)).GetStatic<JavaObject>("currentActivity");
    ASSERT_FALSE(activity.isNull());
    EXPECT_EQ(activity.className(), "android.app.Activity");
    EXPECT_EQ(activity, JavaActivity::Current());
    EXPECT_EQ(activity.Call("getPackageName"), JavaValue(Application::identifier()));
    // Read at each call.
    Application::SetIdentifier("com.example.other");
    EXPECT_EQ(activity.Call("getPackageName"), JavaValue("com.example.other"));
}

TEST_F(JavaActivityTest, AStandInAddingMethodsKeepsTheSameActivityObject) {
    const JavaObject before = JavaActivity::Current();
    JavaBridge::Register(JavaActivity::Definition().Method(
        "getPackageManager", [](const JavaObject&, const JavaArgs&) -> JavaValue { return 7; }));
    JavaObject activity = JavaClass(std::string(JavaActivity::PlayerClassName)).GetStatic<JavaObject>("currentActivity");
    EXPECT_EQ(activity, before);
    EXPECT_EQ(activity.Call("getPackageManager"), JavaValue(7));
    EXPECT_EQ(activity.Call("getPackageName"), JavaValue(Application::identifier()));
}

} // namespace
