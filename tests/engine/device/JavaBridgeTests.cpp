/*
 * Tests the bridge that lets code call Java classes whose methods are C++ handlers registered by
 * name. A call is looked up, recorded in a history and answered with a typed JavaValue. The
 * fixture registers one class that answers at once and one that answers a listener from another
 * thread. Such callbacks are queued and delivered on the main thread by the next world step, so a
 * test has to call Step before it checks what a listener received.
 */
#include "engine/device/JavaBridge.h"

#include "engine/core/EngineTestWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/device/JavaClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace Engine;

namespace {

constexpr const char* kAnalytics = "com.example.core.Analytics";
constexpr const char* kIds = "com.example.gaid.AdvertisingId";

// A stand-in keeping what its Java object was told.
struct AnalyticsState final : JavaInstance {
    std::vector<std::string> events;
    std::string userId;
};

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaBridge::Reset();
        // The getInstance handler captures this shared pointer, and so the registered class keeps
        // the state alive after SetUp returns. The analytics member only borrows it: once the
        // class is replaced, unregistered or reset, the pointer may dangle and must not be read.
        auto instance = std::make_shared<AnalyticsState>();
        analytics = instance.get();
        JavaBridge::Register(
            JavaClassDefinition(kAnalytics)
                .Static("getInstance",
                        [instance](const JavaArgs&) -> JavaValue {
                            // Wraps the same instance on each call, which is what makes two
                            // getInstance results compare equal.
                            return JavaObject::Wrap(kAnalytics, instance);
                        })
                .Method("logEvent",
                        [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
                            self.Instance<AnalyticsState>()->events.push_back(args.at(0).As<std::string>());
                            return {};
                        })
                .Method("setUserId",
                        [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
                            // Fails on purpose when called without an argument, to give the tests
                            // a Java call that throws.
                            if (args.empty())
                                throw JavaException("java.lang.IllegalArgumentException: no id");
                            self.Instance<AnalyticsState>()->userId = args[0].As<std::string>();
                            return true;
                        })
                .Constructor([](const JavaArgs& args) -> std::shared_ptr<JavaInstance> {
                    // Each construction gets a state of its own, so objects made this way do not
                    // show up in the analytics member.
                    auto state = std::make_shared<AnalyticsState>();
                    state->userId = args.empty() ? "" : args[0].As<std::string>();
                    return state;
                }));
        // Answers its listener later, from a thread of its own, as the platform would.
        JavaBridge::Register(
            JavaClassDefinition(kIds).Static("fetchAdvertisingIdInfo", [](const JavaArgs& args) -> JavaValue {
                auto listener = args.at(0).As<std::shared_ptr<JavaProxy>>();
                // Joining before returning means the callback is already queued when the static
                // call ends, so the test does not depend on timing, while Callback is still
                // entered from a foreign thread. The copied listener pointer keeps the proxy alive
                // in that thread.
                std::thread([listener] {
                    JavaBridge::Callback(listener, "AdvertisingIdInfoReceived", {false, "38400000-8cf0", ""});
                }).join();
                return {};
            }));
    }
    void TearDown() override { JavaBridge::Reset(); }

    Testing::LogCapture log;
    Testing::TestWorld world;
    AnalyticsState* analytics = nullptr;
};

TEST_F(JavaBridgeTest, RegisteredMethodsAreCalledByNameAndRecorded) {
    JavaClass cls(kAnalytics);
    ASSERT_TRUE(cls.exists());
    const JavaObject instance = cls.CallStatic("getInstance").As<JavaObject>();
    ASSERT_FALSE(instance.isNull());
    EXPECT_EQ(instance, cls.CallStatic("getInstance").As<JavaObject>()) << "the same Java object";
    instance.Call("logEvent", {"race_start"});
    EXPECT_TRUE(instance.Call("setUserId", {"u-7"}).As<bool>());
    EXPECT_EQ(analytics->events, (std::vector<std::string>{"race_start"}));
    EXPECT_EQ(analytics->userId, "u-7");

    const auto calls = JavaBridge::history();
    // The four are getInstance twice, logEvent and setUserId, so index 2 is logEvent and index 3
    // setUserId. Asking whether the class exists adds no entry.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2].kind, JavaCallKind::Instance);
    EXPECT_EQ(calls[2].className, kAnalytics);
    EXPECT_EQ(calls[2].method, "logEvent");
    EXPECT_EQ(calls[2].args, (JavaArgs{"race_start"}));
    EXPECT_TRUE(calls[3].handled);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(JavaBridgeTest, ConstructorsMakeObjectsWithTheirOwnState) {
    const JavaObject a = JavaObject::New(kAnalytics, {"first"});
    const JavaObject b = JavaClass(kAnalytics).New();
    ASSERT_FALSE(a.isNull());
    ASSERT_FALSE(b.isNull());
    // Both objects are of the same class but come from separate constructor calls, so they are
    // different Java objects.
    EXPECT_FALSE(a == b);
    EXPECT_EQ(a.Instance<AnalyticsState>()->userId, "first");
    EXPECT_EQ(a.className(), kAnalytics);
    EXPECT_EQ(JavaBridge::history().front().kind, JavaCallKind::Constructor);
}

// The call is held as a function because GoogleTest builds the parameters before any SetUp has
// run; made there, it would find no registered class and no log capture.
struct MissingCase {
    const char* what;
    std::function<JavaValue()> call;
    const char* error;
};

class MissingJava : public JavaBridgeTest, public ::testing::WithParamInterface<MissingCase> {};

// A failed lookup does not throw: it gives null and exactly one logged error, so a caller that
// ignores the result carries on. In the flush case getInstance succeeds and only the second call
// fails.
TEST_P(MissingJava, IsALoggedErrorAndANullResult) {
    const JavaValue result = GetParam().call();
    EXPECT_TRUE(result.isNull());
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{GetParam().error}));
}

// The kIds class has just a static method, which makes it the case without a constructor. Both
// constructor cases wrap the object in a JavaValue to match the function's return type, and a null
// object then reads as a null value.
INSTANTIATE_TEST_SUITE_P(
    , MissingJava,
    ::testing::Values(
        MissingCase{"unknown class",
                    [] { return JavaClass("com.example.Missing").CallStatic("getInstance"); },
                    "Java class not found: com.example.Missing"},
        MissingCase{"unknown static method", [] { return JavaClass(kAnalytics).CallStatic("reset"); },
                    "Java static method not found: com.example.core.Analytics.reset"},
        MissingCase{
            "unknown instance method",
            [] { return JavaClass(kAnalytics).CallStatic("getInstance").As<JavaObject>().Call("flush"); },
            "Java method not found: com.example.core.Analytics.flush"},
        MissingCase{"null object", [] { return JavaObject().Call("logEvent", {"x"}); },
                    "Java method called on a null object: logEvent"},
        MissingCase{"class without a constructor", [] { return JavaValue(JavaClass(kIds).New()); },
                    "Java constructor not found: com.example.gaid.AdvertisingId"},
        MissingCase{"constructor of an unknown class", [] { return JavaValue(JavaObject::New("a.B", {})); },
                    "Java class not found: a.B"}),
    [](const ::testing::TestParamInfo<MissingCase>& param) {
        // GoogleTest allows no spaces in test names, so they are removed: null object becomes
        // nullobject.
        std::string name;
        for (const char* p = param.param.what; *p; ++p)
            if (*p != ' ') name += *p;
        return name;
    });

TEST_F(JavaBridgeTest, AFailingJavaCallThrowsToTheCaller) {
    const JavaObject instance = JavaClass(kAnalytics).CallStatic("getInstance").As<JavaObject>();
    // An exception from the handler passes through Call to the caller, unlike an unknown method,
    // which is only logged. Calling code has to be ready for both.
    EXPECT_THROW(instance.Call("setUserId"), JavaException);
    EXPECT_FALSE(JavaBridge::history().back().args.size());
}

TEST_F(JavaBridgeTest, ListenersAreCalledBackOnTheMainThreadAtTheNextFrame) {
    auto listener = std::make_shared<JavaProxy>("com.example.gaid.engineproxy.EngineProxyListener");
    std::vector<std::string> answers;
    std::thread::id answeredOn;
    // The handler refers to the test's locals, which works because Step, further down, delivers
    // the callback while they still exist.
    listener->On("AdvertisingIdInfoReceived", [&](const JavaArgs& args) -> JavaValue {
        answeredOn = std::this_thread::get_id();
        // The first argument is a bool, so it goes through ToString; reading it with As for a
        // string would convert nothing.
        answers.push_back(args[0].ToString() + " " + args[1].As<std::string>() + " [" +
                          args[2].As<std::string>() + "]");
        return {};
    });
    JavaClass(kIds).CallStatic("fetchAdvertisingIdInfo", {listener});
    EXPECT_TRUE(answers.empty()) << "nothing arrives during the call";
    world.Step();
    EXPECT_EQ(answers, (std::vector<std::string>{"false 38400000-8cf0 []"}));
    // The test's own thread counts as the main thread here; the thread that queued the answer has
    // already ended.
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    // A delivered callback is recorded as well, with the interface name given to the proxy as its
    // class name.
    const JavaCall callback = JavaBridge::history().back();
    EXPECT_EQ(callback.kind, JavaCallKind::Callback);
    EXPECT_EQ(callback.className, "com.example.gaid.engineproxy.EngineProxyListener");
    EXPECT_EQ(callback.method, "AdvertisingIdInfoReceived");
}

TEST_F(JavaBridgeTest, AFailingOrUnknownListenerMethodDoesNotStopTheOthers) {
    auto listener = std::make_shared<JavaProxy>("com.example.Listener");
    int received = 0;
    listener->On("Failed", [](const JavaArgs&) -> JavaValue { throw std::runtime_error("listener broke"); });
    listener->On("Received", [&received](const JavaArgs&) -> JavaValue {
        ++received;
        return {};
    });
    // The working callback is queued after the throwing and the unknown one, so a count of 1 shows
    // that delivery goes on past both.
    JavaBridge::Callback(listener, "Failed", {});
    JavaBridge::Callback(listener, "Unknown", {});
    JavaBridge::Callback(listener, "Received", {});
    JavaBridge::Callback(nullptr, "Received", {});
    world.Step();
    EXPECT_EQ(received, 1);
    // What a listener throws is caught during delivery and logged as an exception, apart from the
    // errors checked next.
    EXPECT_EQ(log.Of(LogType::Exception), (std::vector<std::string>{"listener broke"}));
    // The null listener was passed last but its error comes first: Callback reports it at once,
    // whereas the unknown method is only noticed when Step delivers.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Java callback to no listener: Received",
                                        "Java listener method not found: com.example.Listener.Unknown"}));
}

TEST_F(JavaBridgeTest, CallbacksQueuedBeforeAResetAreDropped) {
    auto listener = std::make_shared<JavaProxy>("com.example.Listener");
    int received = 0;
    listener->On("Received", [&received](const JavaArgs&) -> JavaValue {
        ++received;
        return {};
    });
    JavaBridge::Callback(listener, "Received", {});
    // Discards the callback queued above but leaves the proxy usable, since the proxy belongs to
    // the test and not to the bridge. Of the two callbacks only the later one arrives, giving one
    // receipt and one history entry.
    JavaBridge::Reset();
    JavaBridge::Callback(listener, "Received", {});
    world.Step();
    EXPECT_EQ(received, 1);
    EXPECT_EQ(JavaBridge::history().size(), 1u);
}

TEST_F(JavaBridgeTest, ARegistrationReplacesTheClassOfTheSameName) {
    // Registering does not merge: the new definition has only version, so getInstance afterwards
    // gives null.
    JavaBridge::Register(
        JavaClassDefinition(kAnalytics).Static("version", [](const JavaArgs&) -> JavaValue { return 2; }));
    EXPECT_EQ(JavaClass(kAnalytics).CallStatic("version").As<std::int32_t>(), 2);
    EXPECT_TRUE(JavaClass(kAnalytics).CallStatic("getInstance").isNull());
    JavaBridge::Unregister(kAnalytics);
    EXPECT_FALSE(JavaBridge::IsRegistered(kAnalytics));
    // Unregistering one class leaves the others in place.
    EXPECT_TRUE(JavaBridge::IsRegistered(kIds));
}

struct ValueCase {
    JavaValue value;
    const char* text;
};

class JavaValues : public ::testing::TestWithParam<ValueCase> {};

// The text follows Java's literal forms, so it shows which Java type a C++ value was given, not
// just its number.
TEST_P(JavaValues, KeepJavasTypes) {
    EXPECT_EQ(GetParam().value.ToString(), GetParam().text);
}

// An int prints bare, a long ends in L and a float in f, while a short has no suffix. The unsigned
// 4000000000 is beyond the Java int maximum of 2147483647 and becomes a long. A null object and a
// null proxy both turn into plain null.
INSTANTIATE_TEST_SUITE_P(, JavaValues,
                         ::testing::Values(ValueCase{{}, "null"}, ValueCase{true, "true"},
                                           ValueCase{42, "42"}, ValueCase{std::int64_t{42}, "42L"},
                                           ValueCase{4000000000u, "4000000000L"},
                                           ValueCase{static_cast<short>(-3), "-3"}, ValueCase{1.5f, "1.5f"},
                                           ValueCase{0.25, "0.25"}, ValueCase{"text", "\"text\""},
                                           ValueCase{JavaObject(), "null"},
                                           ValueCase{std::shared_ptr<JavaProxy>(), "null"}));

// Reading a value as another type gives that type's default, such as 0 for the long, without an
// exception. A wrong As can therefore pass unnoticed, so test with Is where the type is uncertain.
TEST(JavaValue, ReadsAsItsOwnTypeOnly) {
    const JavaValue number = 7;
    EXPECT_TRUE(number.Is<std::int32_t>());
    EXPECT_EQ(number.As<std::int32_t>(), 7);
    EXPECT_EQ(number.As<std::int64_t>(), 0) << "no conversions between Java types";
    EXPECT_EQ(number.As<std::string>(), "");
    EXPECT_TRUE(JavaValue(std::int64_t{1}).Is<std::int64_t>());
}

} // namespace
