/*
 * Checks how engine code reads static and instance fields of simulated Java classes and how a
 * bundle stores typed entries. The fixture registers one activity class whose getters read a
 * shared Metrics object, plus the bundle class, and clears the bridge around each test. Reads go
 * from JavaClass or JavaObject to the registered getter, which computes its value at that moment.
 * Failed field reads give a default and a logged error, while a put of the wrong type throws.
 */
#include "engine/core/LogCapture.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaBundle.h"
#include "engine/device/JavaClass.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

constexpr const char* kActivity = "com.example.Activity";

struct Metrics final : JavaInstance {
    float xdpi = 0;
};

class JavaFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::Reset();
        // The currentActivity getter captures this shared pointer by value, so the getter co-owns
        // the object. The fixture keeps just a raw pointer for changing values, usable while some
        // owner remains.
        auto metrics = std::make_shared<Metrics>();
        metrics->xdpi = 401.5f;
        this->metrics = metrics.get();
        JavaBridge::Register(JavaClassDefinition(kActivity)
                                 .StaticField("RECEIVER_OBJECT_NAME", JavaValue("Receiver"))
                                 .StaticField("currentActivity", [metrics] { return JavaValue(JavaObject::Wrap(kActivity, metrics)); })
                                 .Field("xdpi", [](const JavaObject& self) -> JavaValue {
                                     return self.Instance<Metrics>()->xdpi;
                                 }));
        JavaBundle::Register();
    }
    void TearDown() override { JavaBridge::Reset(); }

    Metrics* metrics = nullptr;
};

TEST_F(JavaFieldsTest, StaticAndInstanceFieldsAreReadThroughTheirGetters) {
    JavaClass activity(kActivity);
    EXPECT_EQ(activity.GetStatic<std::string>("RECEIVER_OBJECT_NAME"), "Receiver");
    JavaObject current = activity.GetStatic<JavaObject>("currentActivity");
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(current.Get<float>("xdpi"), 401.5f);
    // A getter is read at each access.
    metrics->xdpi = 160.0f;
    EXPECT_EQ(current.Get<float>("xdpi"), 160.0f);
}

TEST_F(JavaFieldsTest, AnUnknownFieldIsALoggedErrorAndTheDefault) {
    Testing::LogCapture logs;
    JavaClass activity(kActivity);
    EXPECT_EQ(activity.GetStatic<std::string>("missing"), "");
    // The untyped read returns an empty JavaValue where the typed one returns that type's default.
    // Nothing is remembered about the first miss, so the same error is logged twice.
    EXPECT_EQ(activity.GetStatic("missing"), JavaValue());
    EXPECT_EQ(JavaObject().Get<float>("ydpi"), 0.0f);
    EXPECT_EQ(JavaClass("com.example.Absent").GetStatic<std::int32_t>("x"), 0);
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Java static field not found: com.example.Activity.missing",
                                                       "Java static field not found: com.example.Activity.missing",
                                                       "Java field read on a null object: ydpi",
                                                       "Java class not found: com.example.Absent"}));
}

TEST_F(JavaFieldsTest, ABundleKeepsItsKeysInFirstPutOrderAndTakesOnlyItsTypes) {
    JavaObject bundle = JavaObject::New(JavaBundle::ClassName, {});
    ASSERT_FALSE(bundle.isNull());
    bundle.Call("putString", JavaArgsOf("a", "x"));
    bundle.Call("putInt", JavaArgsOf("b", 2));
    bundle.Call("putLong", JavaArgsOf("c", std::int64_t{3}));
    // A null string is a real entry: it appears in Entries and counts towards the size.
    bundle.Call("putString", JavaArgsOf("n", JavaValue()));
    // Putting "a" again replaces both value and type, from the string "x" to the float 1.5, but
    // the key stays first.
    bundle.Call("putFloat", JavaArgsOf("a", 1.5f));
    // A double is not narrowed to an int and null is not taken as a boolean. Both throw before "d"
    // is stored, which is why the size below is 4.
    EXPECT_THROW(bundle.Call("putInt", JavaArgsOf("d", 1.5)), JavaException);
    EXPECT_THROW(bundle.Call("putBoolean", JavaArgsOf("d", JavaValue())), JavaException);

    std::vector<std::pair<std::string, JavaValue>> expected{
        {"a", JavaValue(1.5f)}, {"b", JavaValue(2)}, {"c", JavaValue(std::int64_t{3})}, {"n", JavaValue()}};
    EXPECT_EQ(JavaBundle::Entries(bundle), expected);
    EXPECT_EQ(bundle.Call("size"), JavaValue(4));
    EXPECT_EQ(bundle.Call("containsKey", JavaArgsOf("c")), JavaValue(true));
    EXPECT_TRUE(JavaBundle::Entries(JavaObject()).empty());
}

} // namespace
