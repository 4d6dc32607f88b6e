#include "engine/core/LogCapture.h"
#include "engine/device/JavaBridge.h"
#include "engine/device/JavaClass.h"
#include "sdk/common/CallLog.h"
#include "sdk/common/StandInSettings.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Sdk::Firebase {
namespace {

class DesktopAnalytics : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::JavaBridge::Reset();
        CallLog::Reset();
        StandInSettings::Load(R"({"firebaseAnalytics": {"heldLimit": 2, "appInstanceIdDelaySeconds": 0}})");
        DesktopFirebaseAnalytics::Register();
    }
    void TearDown() override {
        Engine::JavaBridge::Reset();
        StandInSettings::Reset();
        CallLog::Reset();
    }
    void Log(const std::string& name) { analytics.CallStatic("logEvent", Engine::JavaArgsOf(name)); }
    void Consent(bool granted) { analytics.CallStatic("setConsent", Engine::JavaArgsOf(granted)); }
    // Each line is the call's name and its first argument as JSON, so text is quoted and flags are
    // not: logEvent "c", but setConsent true.
    static std::vector<std::string> Delivered() {
        std::vector<std::string> out;
        for (const auto& entry : CallLog::Entries("firebaseAnalytics")) {
            std::string line = entry.call;
            if (!entry.args.empty()) {
                line += ' ';
                line += entry.args[0].dump();
            }
            out.push_back(std::move(line));
        }
        return out;
    }

    // Constructed with the fixture, before SetUp resets the bridge and registers the class, so its
    // calls must reach what is registered afterwards.
    Engine::JavaClass analytics{std::string(DesktopFirebaseAnalytics::ClassName)};
};

TEST_F(DesktopAnalytics, CallsBeforeConsentAreHeldUpToTheLimitAndDeliveredAtTheGrant) {
    Engine::Testing::LogCapture logs;
    Log("a");
    analytics.CallStatic("setUserId", Engine::JavaArgsOf("u"));
    // The third held call exceeds the limit of 2 and pushes out "a"; "setUserId" and "c" remain.
    Log("c");
    EXPECT_TRUE(Delivered().empty());
    EXPECT_EQ(logs.Warnings().size(), 1u) << "the oldest held call is dropped with a warning";
    Consent(true);
    Log("d");
    // The consent itself is logged first, then the held calls in their order, then "d", which is
    // no longer held.
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"setConsent true", "setUserId \"u\"", "logEvent \"c\"",
                                                     "logEvent \"d\""}));
}

TEST_F(DesktopAnalytics, ARefusalDiscardsWhatIsHeldAndWhatFollowsUntilAGrant) {
    Log("before");
    Consent(false);
    Log("refused");
    analytics.CallStatic("setUserProperty", Engine::JavaArgsOf("p", "v"));
    // The later grant brings back neither "before", discarded at the refusal, nor the two calls
    // made after it.
    Consent(true);
    Log("granted");
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"setConsent false", "setConsent true", "logEvent \"granted\""}));
}

} // namespace
} // namespace Sdk::Firebase
