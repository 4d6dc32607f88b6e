#include "game/core/ActionTime.h"
#include "game/core/DateTimeManager.h"

#include "framework/kernel/KernelNetworkPeers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Game::ActionTime;
using Game::DateTimeManager;

// The trusted clock against the local HTTPS date source, with a device clock that stands still so
// that only the server's answer and the real-time counter move the trusted time.
class TrustedClock : public Vantrel::Testing::KernelNetworkTest {
protected:
    void SetUp() override {
        KernelNetworkTest::SetUp();
        DateTimeManager::ResetServerTime();
    }
    void TearDown() override {
        Servers().Date().SetFixedTime(std::nullopt);
        DateTimeManager::ResetServerTime();
        KernelNetworkTest::TearDown();
    }

    void UseTimeRoute(const std::string& route) {
        Configure(R"({"matchClient": {"timeUrl": ")" + Servers().Tls().BaseUrl() + route +
                  R"(", "timeoutSeconds": 5}})");
    }

    static Engine::Ticks Seconds(double seconds) {
        return std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(seconds));
    }

    Engine::ManualWallClock device{Engine::MakeDateTime(2025, 6, 1, 8, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::WallClockOverride useDevice{device};
};

TEST_F(TrustedClock, AnActionStampedOfflineIsRebasedOnTheServerClock) {
    const Engine::DateTime deviceNow = device.UtcNow();
    Servers().Date().SetFixedTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        deviceNow + std::chrono::minutes(3)));
    UseTimeRoute("/date");

    const int requestsBefore = Servers().Date().RequestCount();
    const double stamped = Engine::Time::realtimeSinceStartupAsDouble();
    ActionTime action;
    EXPECT_FALSE(action.online);
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }));
    const double answered = Engine::Time::realtimeSinceStartupAsDouble();

    const Engine::DateTime server = deviceNow + std::chrono::minutes(3);
    EXPECT_EQ(DateTimeManager::CurrentTime(), server);
    EXPECT_EQ(DateTimeManager::CurrentTime().Kind(), Engine::DateTimeKind::Utc);
    // Stamped at `stamped` on the real-time counter, which the server's clock read `server` at `answered`.
    EXPECT_EQ(action.GetTime(), server - Seconds(answered - stamped));
    EXPECT_TRUE(action.online);
    EXPECT_LT(answered - stamped, 10.0);

    world->StepFrames(50, 0.02);
    const double now = Engine::Time::realtimeSinceStartupAsDouble();
    EXPECT_EQ(DateTimeManager::CurrentTime(), server + Seconds(now - answered));
    EXPECT_EQ(action.TimeSince(), Seconds(now - answered) + Seconds(answered - stamped));
    EXPECT_EQ(Servers().Date().RequestCount(), requestsBefore + 1) << "asked once per run";
}

TEST_F(TrustedClock, AnActionFromAnEarlierRunKeepsItsDeviceClockDifference) {
    const Engine::DateTime deviceNow = device.UtcNow();
    Servers().Date().SetFixedTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        deviceNow + std::chrono::minutes(3)));
    UseTimeRoute("/date");

    ActionTime stored;
    stored.localTime = deviceNow - std::chrono::hours(5); // as read back from the game storage
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }));
    EXPECT_EQ(stored.GetTime(), deviceNow + std::chrono::minutes(3) - std::chrono::hours(5));
}

TEST_F(TrustedClock, AnAnswerThatIsNoDateTimeIsRejectedAndAskedAgain) {
    UseTimeRoute("/date/garbage");
    const int before = Servers().Date().RequestCount();
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    // The retry waits 10 s of real time, also while the game is paused.
    Engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(PlayUntil([&] { return Servers().Date().RequestCount() >= before + 2; },
                          std::chrono::seconds(20), 0.25));
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(DateTimeManager::ServerResponded());
    EXPECT_EQ(DateTimeManager::CurrentTime(), device.UtcNow());

    UseTimeRoute("/date");
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }, std::chrono::seconds(20), 0.25));
}

} // namespace
