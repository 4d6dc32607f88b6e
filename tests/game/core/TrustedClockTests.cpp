/*
 * Checks how the game's clock adopts the time given by a local match service, and how action
 * stamps are moved onto it. The service and its folder live for the whole suite, while the adopted
 * time, the service's answer and its faults are reset around the tests. A test first prepares the
 * answer or a fault, then creates the clock component and plays frames until a reply or a retry is
 * seen. Expected times are built from the fixed device time and readings of the real-time counter,
 * so they can be compared exactly.
 */
#include "game/core/ActionTime.h"
#include "game/core/DateTimeManager.h"

#include "framework/kernel/KernelNetworkPeers.h"
#include "game/online/MatchClient.h"
#include "tools/servers/MatchService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using Game::ActionTime;
using Game::DateTimeManager;

// The trusted clock against the local match service, with a device clock that stands still so
// that only the service's answer and the real-time counter move the trusted time.
class TrustedClock : public Vantrel::Testing::KernelNetworkTest {
protected:
    static void SetUpTestSuite() {
        KernelNetworkTest::SetUpTestSuite();
        // The folder comes first because the service's database and client settings paths lie
        // inside it; teardown goes in the reverse order.
        serviceFolder = std::make_unique<NetTest::TemporaryFolder>();
        service = std::make_unique<Servers::MatchService>(
            Servers::MatchService::Options{.database = serviceFolder->Path() / "match.db",
                                           .clientConfig = serviceFolder->Path() / "match-client.json"});
        service->Start();
    }
    static void TearDownTestSuite() {
        service.reset();
        serviceFolder.reset();
        KernelNetworkTest::TearDownTestSuite();
    }
    void SetUp() override {
        KernelNetworkTest::SetUp();
        DateTimeManager::ResetServerTime();
        Game::MatchClient::SetSettingsPath(serviceFolder->Path() / "match-client.json");
    }
    void TearDown() override {
        // The service is shared, so a set time or a sticky fault would otherwise reach the next
        // test.
        service->SetTime(std::nullopt);
        service->ClearFaults();
        Game::MatchClient::SetSettingsPath({});
        DateTimeManager::ResetServerTime();
        KernelNetworkTest::TearDown();
    }

    static void AnswerTime(Engine::DateTime time) {
        service->SetTime(std::chrono::time_point_cast<std::chrono::system_clock::duration>(time));
    }
    // Counts requests over the service's life, so tests compare with a count taken beforehand.
    static int TimeRequests() { return static_cast<int>(service->Requests("/time").size()); }

    static inline std::unique_ptr<NetTest::TemporaryFolder> serviceFolder;
    static inline std::unique_ptr<Servers::MatchService> service;

    // Rounds to the nearest tick instead of cutting off, since the results are compared for
    // equality.
    static Engine::Ticks Seconds(double seconds) {
        return std::chrono::round<Engine::Ticks>(std::chrono::duration<double>(seconds));
    }

    // Declared before the override that refers to it: members are built in this order and
    // destroyed in reverse.
    Engine::ManualWallClock device{Engine::MakeDateTime(2025, 6, 1, 8, 0, 0, 0, Engine::DateTimeKind::Utc)};
    Engine::WallClockOverride useDevice{device};
};

TEST_F(TrustedClock, AnActionStampedOfflineIsRebasedOnTheServerClock) {
    const Engine::DateTime deviceNow = device.UtcNow();
    AnswerTime(deviceNow + std::chrono::minutes(3));

    const int requestsBefore = TimeRequests();
    // Read just before the action is made, with no frame between, to stand for the action's own
    // stamp.
    const double stamped = Engine::Time::realtimeSinceStartupAsDouble();
    ActionTime action;
    EXPECT_FALSE(action.online);
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }));
    const double answered = Engine::Time::realtimeSinceStartupAsDouble();

    // The device reads 08:00:00 and the server 08:03:00. If the answer came 2 s after the stamp,
    // the action's time is 08:02:58.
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
    // The two spans are rounded separately, as in the times they come from; rounding their sum
    // once could differ by a tick.
    EXPECT_EQ(action.TimeSince(), Seconds(now - answered) + Seconds(answered - stamped));
    EXPECT_EQ(TimeRequests(), requestsBefore + 1) << "asked once per run";
}

TEST_F(TrustedClock, AnActionFromAnEarlierRunKeepsItsDeviceClockDifference) {
    const Engine::DateTime deviceNow = device.UtcNow();
    AnswerTime(deviceNow + std::chrono::minutes(3));

    ActionTime stored;
    // 03:00 on the device becomes 03:03 on the server's clock: only the three-minute difference is
    // applied, not the real-time counter.
    stored.localTime = deviceNow - std::chrono::hours(5); // as read back from the game storage
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }));
    EXPECT_EQ(stored.GetTime(), deviceNow + std::chrono::minutes(3) - std::chrono::hours(5));
}

TEST_F(TrustedClock, AnAnswerThatIsNoDateTimeIsRejectedAndAskedAgain) {
    // The status is a success and the body is valid JSON, so only the date itself can be refused.
    // Being sticky, the fault also meets the retry.
    service->AddFaults("/time", {Servers::MatchService::Fault{.status = 200u, .body = R"({"data":"garbage"})",
                                                              .sticky = true}});
    const int before = TimeRequests();
    Engine::GameObject::Create("Clock")->AddComponent<DateTimeManager>();
    // The retry waits 10 s of real time, also while the game is paused.
    Engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(PlayUntil([&] { return TimeRequests() >= before + 2; },
                          std::chrono::seconds(20), 0.25));
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_FALSE(DateTimeManager::ServerResponded());
    // Until a valid answer arrives, the current time falls back to the device clock.
    EXPECT_EQ(DateTimeManager::CurrentTime(), device.UtcNow());

    service->ClearFaults();
    ASSERT_TRUE(PlayUntil([] { return DateTimeManager::ServerResponded(); }, std::chrono::seconds(20), 0.25));
}

} // namespace
