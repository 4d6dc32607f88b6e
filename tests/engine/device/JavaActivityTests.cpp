/*
 * Tests the Java activity as calling code reaches it through JavaBridge: its package name, launch
 * extras and display metrics. Each fixture resets the bridge and registers the classes it needs;
 * the tests then go from the activity to further objects by calling methods by name. The bridge,
 * the application identifier and the screen's dpi are shared by all tests in the process, so what
 * a test changes has to be put back.
 */
#include "engine/core/Application.h"
#include "engine/device/DisplayMetrics.h"
#include "engine/device/JavaActivity.h"
#include "engine/device/JavaValue.h"
#include "engine/render/Screen.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaClass.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// Keeps the application identifier across each test. Restoring it in TearDown rather than in the
// test body puts it back even when a fatal assertion ends the body early.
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
    // Registering replaces the class of that name, so the new definition starts from the standard
    // one and adds to it; otherwise getPackageName would be lost. The 7 only has to come back
    // unchanged.
    JavaBridge::Register(JavaActivity::Definition().Method(
        "getPackageManager", [](const JavaObject&, const JavaArgs&) -> JavaValue { return 7; }));
    JavaObject activity = JavaClass(std::string(JavaActivity::PlayerClassName)).GetStatic<JavaObject>("currentActivity");
    EXPECT_EQ(activity, before);
    EXPECT_EQ(activity.Call("getPackageManager"), JavaValue(7));
    EXPECT_EQ(activity.Call("getPackageName"), JavaValue(Application::identifier()));
}

} // namespace

namespace {

using Engine::JavaActivity;
using Engine::JavaBundle;

// JavaBundle is registered as well, because the extras arrive as a bundle and one test constructs
// a bundle by its class name.
class LaunchExtrasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::JavaBridge::Reset();
        JavaBundle::Register();
        JavaActivity::Register();
    }
    void TearDown() override { Engine::JavaBridge::Reset(); }
};

// Without extras the activity gives null, not an empty bundle, so callers must check before asking
// for the size.
TEST_F(LaunchExtrasTest, NoExtrasReadAsNull) {
    EXPECT_TRUE(JavaActivity::Current().Call("getIntentExtras").isNull());
}

// Read as the messaging service reads them: size, the key array through java.lang.reflect.Array, and
// each value's text.
TEST_F(LaunchExtrasTest, TheExtrasAreABundleWalkedTheJavaWay) {
    // The repeated key keeps its last value: three pairs make two entries, and google.message_id
    // reads m2.
    JavaActivity::SetLaunchExtras({{"google.message_id", "m1"}, {"orvik.reward", "gems"}, {"google.message_id", "m2"}});
    Engine::JavaObject extras = JavaActivity::Current().Call("getIntentExtras").As<Engine::JavaObject>();
    ASSERT_FALSE(extras.isNull());
    EXPECT_EQ(extras.Call("size"), Engine::JavaValue(2));
    Engine::JavaObject keys =
        extras.Call("keySet").As<Engine::JavaObject>().Call("toArray").As<Engine::JavaObject>();
    std::vector<std::pair<std::string, std::string>> read;
    for (int i = 0; i < 2; ++i) {
        const std::string key =
            Engine::JavaBridge::CallStatic(JavaBundle::ArrayClassName, "get", Engine::JavaArgsOf(keys, i)).As<std::string>();
        // The value comes back as a Java object, not as a string, so its text takes a further
        // toString call.
        Engine::JavaObject value = extras.Call("get", Engine::JavaArgsOf(key)).As<Engine::JavaObject>();
        read.emplace_back(key, value.Call("toString").As<std::string>());
    }
    EXPECT_EQ(read, (std::vector<std::pair<std::string, std::string>>{{"google.message_id", "m2"}, {"orvik.reward", "gems"}}));
    // Two keys fill indexes 0 and 1, so index 2 throws, while an absent key merely gives null.
    EXPECT_THROW(Engine::JavaBridge::CallStatic(JavaBundle::ArrayClassName, "get", Engine::JavaArgsOf(keys, 2)),
                 Engine::JavaException);
    EXPECT_TRUE(extras.Call("get", Engine::JavaArgsOf("absent")).isNull());
}

TEST_F(LaunchExtrasTest, ValuesOfOtherTypesGiveTheirJavaText) {
    Engine::JavaObject bundle = Engine::JavaObject::New(JavaBundle::ClassName, {});
    bundle.Call("putInt", Engine::JavaArgsOf("i", 5));
    // The explicit std::int64_t makes this a Java long; a plain 7 would be passed as an int, and
    // JavaValue does not convert between the two.
    bundle.Call("putLong", Engine::JavaArgsOf("l", std::int64_t{7}));
    bundle.Call("putBoolean", Engine::JavaArgsOf("b", true));
    // A default JavaValue is Java's null, and get then answers null just as it does for an absent
    // key.
    bundle.Call("putString", Engine::JavaArgsOf("n", Engine::JavaValue()));
    auto text = [&](const char* key) {
        return bundle.Call("get", Engine::JavaArgsOf(key)).As<Engine::JavaObject>().Call("toString").As<std::string>();
    };
    EXPECT_EQ(text("i"), "5");
    EXPECT_EQ(text("l"), "7");
    EXPECT_EQ(text("b"), "true");
    EXPECT_TRUE(bundle.Call("get", Engine::JavaArgsOf("n")).isNull());
}

TEST_F(JavaActivityTest, TheDisplayMetricsReportTheScreensPixelsPerInch) {
    // The dpi belongs to Screen and not to the fixture, so the test itself has to restore it at
    // the end.
    const float previous = Screen::dpi();
    JavaObject metrics = JavaObject::New(DisplayMetrics::ClassName, {});
    ASSERT_FALSE(metrics.isNull());
    // A new metrics object reads zero until getMetrics fills it. The object is an output argument
    // holding a copy of the dpi, which is why getMetrics is called again after the dpi changes.
    EXPECT_EQ(metrics.Get<float>("xdpi"), 0.0f);
    JavaObject display = JavaActivity::Current().Call("getWindowManager").As<JavaObject>().Call("getDefaultDisplay").As<JavaObject>();
    Screen::SetDpi(420.0f);
    display.Call("getMetrics", JavaArgsOf(metrics));
    EXPECT_EQ(metrics.Get<float>("xdpi"), 420.0f);
    EXPECT_EQ(metrics.Get<float>("ydpi"), 420.0f);
    // Unknown to the platform, the screen counts as a desktop monitor's.
    Screen::SetDpi(0.0f);
    display.Call("getMetrics", JavaArgsOf(metrics));
    EXPECT_EQ(metrics.Get<float>("xdpi"), DisplayMetrics::DefaultDpi);
    Screen::SetDpi(previous);
}

} // namespace
