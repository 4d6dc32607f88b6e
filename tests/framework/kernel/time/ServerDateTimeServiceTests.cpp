/*
 * Checks how the service gets the time: it asks an NTP host first unless configured otherwise,
 * falls back to HTTPS, and retries as its settings allow. Each test sets up local responders,
 * starts the service from a JSON configuration and plays frames until a counter or flag changes.
 * The two sources serve times an hour apart, so the received value tells which one answered.
 * Request counts are compared with a count taken earlier in the test. Further tests read raw NTP
 * packets and check the window of plausible dates.
 */
#include "../KernelNetworkPeers.h"
#include "../LogCapture.h"

#include "framework/kernel/metadata/BuildInfo.h"
#include "framework/kernel/time/NtpServerTimeRequest.h"
#include "framework/kernel/time/ServerDateTimeService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Servers::NtpAnswer;
using Vantrel::ServerTime::NtpServerTimeRequest;
using Vantrel::ServerTime::ServerDateTimeService;
using namespace std::chrono_literals;

// NTP serves this noon and HTTPS serves 13:00, one hour later.
const Engine::DateTime Served = Engine::MakeDateTime(2024, 1, 1, 12, 0, 0);

// Changes only the tick length to the one system_clock uses; the moment stays the same, down to
// that precision.
std::chrono::system_clock::time_point AsSystemTime(Engine::DateTime time) {
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(time);
}

class ServerDateTimeServiceTest : public Vantrel::Testing::KernelNetworkTest {
protected:
    // The hosts, the host index, the network report and the build information are static, so they
    // are set again here; otherwise one test's changes would reach the next.
    void SetUp() override {
        KernelNetworkTest::SetUp();
        std::array<NtpServerTimeRequest::Host, 4> hosts;
        for (std::size_t i = 0; i < 4; ++i) {
            Servers().Ntp(i).SetAnswer(NtpAnswer::Correct);
            Servers().Ntp(i).SetResponding(true);
            Servers().Ntp(i).SetFixedTime(AsSystemTime(Served));
            // The hosts share the loopback address and differ only in port, so messages name the
            // same address whichever host was asked.
            hosts[i] = {"127.0.0.1", Servers().Ntp(i).Port()};
        }
        NtpServerTimeRequest::SetHosts(hosts);
        // The next request starts with host 0, which the rotation test and the offline test count
        // on.
        NtpServerTimeRequest::ResetHostIndex();
        NtpServerTimeRequest::ResetNoNetworkReport();
        Servers().Date().SetFixedTime(AsSystemTime(Served + 3600s));
        Servers().Date().SetFixedText(std::nullopt);
        Vantrel::Metadata::BuildInfo::ClearCache();
    }

    void TearDown() override {
        // The service is stopped while the base fixture is still set up.
        Stop();
        KernelNetworkTest::TearDown();
    }

    // Builds the settings from text. The extra part is pasted right after the last value, so it
    // must begin with a comma, as in `, "plausibleYearsAfterBuild": 10`. With the default of 0
    // attempts the startup request is not repeated.
    static std::string Configuration(const std::string& url = "/date", int attempts = 0,
                                     const std::string& more = "") {
        return R"({"core_time": {"httpsRequestURL": ")" + Servers().Tls().BaseUrl() + url +
               R"(", "httpsRequestProcessor": "Vantrel.ServerTime.HttpClientTimeRequest", "timeout": 1,
                   "startupRetryInterval": 0.1, "startupRetryAttempts": )" +
               std::to_string(attempts) +
               R"(, "manualRetryInterval": 0.05, "manualRequestRetryAttempts": 2)" + more + "}}";
    }

    void Start(const std::string& configuration) {
        Configure(configuration);
        service = std::make_unique<ServerDateTimeService>();
        // The handlers are added before Initialize, so events raised during the start are counted
        // as well.
        service->NtpFailed.Add([this] { ++ntpFailed; });
        service->NtpSucceeded.Add([this] { ++ntpSucceeded; });
        service->ReceivedSuccessfully.Add([this] { ++received; });
        service->FailedToReceive.Add([this] { ++failedToReceive; });
        Vantrel::ICoreService& contract = *service;
        contract.Initialize();
    }
    void Stop() {
        // A test may stop the service itself; TearDown then finds none and does nothing.
        if (!service) return;
        Vantrel::ICoreService& contract = *service;
        contract.Deinitialize();
        service.reset();
    }

    // Sums over the hosts, so a test can count attempts without knowing which host was asked.
    static int NtpRequests() {
        int total = 0;
        for (std::size_t i = 0; i < 4; ++i)
            total += Servers().Ntp(i).RequestCount();
        return total;
    }

    std::unique_ptr<ServerDateTimeService> service;
    int ntpFailed = 0, ntpSucceeded = 0, received = 0, failedToReceive = 0;
};

// Frames that pass the retry interval in a moment of real time send no new request: retries count on
// the wall clock, not on the frames' clock (a headless run steps far faster than real time).
TEST_F(ServerDateTimeServiceTest, RetriesWaitOnTheWallClockHoweverFastTheFramesPass) {
    Vantrel::Testing::LogCapture quiet;
    Start(R"({"core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestURL": ")" + Servers().Tls().BaseUrl() +
          R"(/date/fail", "httpsRequestProcessor": "Vantrel.ServerTime.HttpClientTimeRequest", "timeout": 1,
              "startupRetryInterval": 5, "startupRetryAttempts": -1}})");
    const int before = Servers().Date().RequestCount();
    ASSERT_TRUE(PlayUntil([&] { return Servers().Date().RequestCount() > before; }));
    // The failure comes back and the resend starts waiting.
    PlayFor(200ms);
    // A minute of frames in well under a second.
    for (int i = 0; i < 60; ++i) {
        // The frames add up to 60 seconds, or twelve retry intervals of 5 seconds, while the
        // sleeps add up to about 120 milliseconds. Waiting by frame time would have sent more
        // requests; by the wall clock only the first one is counted.
        world->StepFrame(1.0);
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(Servers().Date().RequestCount() - before, 1);
    EXPECT_EQ(failedToReceive, 0);
}

TEST_F(ServerDateTimeServiceTest, AFixedNtpAnswerGivesTheServedTimePlusTheElapsedTime) {
    Start(Configuration());
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    EXPECT_EQ(ntpSucceeded, 1);
    EXPECT_EQ(received, 1);
    EXPECT_TRUE(service->CurrentRequestProcessorIsNtp());
    // The answer is carried forward by half the round trip, which on loopback is well under a second.
    EXPECT_GE(service->Received(), Served);
    EXPECT_LT(service->Received(), Served + 1s);
    // This local hides the fixture's counter of the same name for the rest of the test.
    const Engine::DateTime received = service->Received();
    // Once received, the time moves on with the frames: 90 frames of one second add exactly 90
    // seconds, however little real time they take.
    world->StepFrames(90, 1.0);
    EXPECT_EQ(service->Current(), received + 90s);
}

TEST_F(ServerDateTimeServiceTest, FourAttemptsRotateTheHosts) {
    std::array<int, 4> before{};
    for (std::size_t i = 0; i < 4; ++i)
        before[i] = Servers().Ntp(i).RequestCount();
    // The fifth attempt wraps round: 4 % 4 is 0, so host 0 ends with two requests more than before
    // and each other host with one.
    for (std::size_t attempt = 0; attempt < 5; ++attempt) {
        std::shared_ptr<Vantrel::ServerTime::ITimeRequest> request = std::make_shared<NtpServerTimeRequest>();
        ASSERT_TRUE(request->Send());
        ASSERT_TRUE(PlayUntil([&] { return request->IsCompleted(); }));
        EXPECT_TRUE(request->Success());
        const std::size_t host = attempt % 4;
        EXPECT_EQ(Servers().Ntp(host).RequestCount(), before[host] + (attempt < 4 ? 1 : 2)) << attempt;
    }
}

TEST(NtpServerTimeRequest, ReadsTheTransmitTimestamp) {
    std::array<std::uint8_t, 48> packet{};
    const std::uint32_t seconds = 3913056000u;
    // Writes the seconds with the highest byte first, by shifts of 24, 16, 8 and 0. 3913056000 is
    // 0xE93C7F00, so bytes 40 to 43 become E9, 3C, 7F and 00.
    for (int i = 0; i < 4; ++i)
        packet[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    packet[44] = 0x80; // a fraction of 2^31: half a second
    EXPECT_EQ(NtpServerTimeRequest::ParseTransmitTime(packet),
              Engine::MakeDateTime(2024, 1, 1, 0, 0, 0, 500));
}

// Pairs a faulty answer with the words the log must give right after the host's address.
struct BadAnswerCase {
    NtpAnswer answer;
    std::string reason;
};
// GoogleTest finds this function by its name and uses it to show the parameter. The table is
// indexed by the enum's value, so its order must follow the enum.
void PrintTo(const BadAnswerCase& c, std::ostream* out) {
    static const char* const Names[] = {"Correct",     "Short",          "Long",       "WrongOrigin",
                                        "KissOfDeath", "Unsynchronised", "ClientMode", "Stratum16"};
    *out << Names[static_cast<int>(c.answer)];
}

class RefusedNtpAnswer : public ServerDateTimeServiceTest,
                         public ::testing::WithParamInterface<BadAnswerCase> {};

TEST_P(RefusedNtpAnswer, FailsTheAttemptAndFallsBackToHttps) {
    // Every host gets the faulty answer, so the result does not depend on which one is asked.
    for (std::size_t i = 0; i < 4; ++i)
        Servers().Ntp(i).SetAnswer(GetParam().answer);
    Vantrel::Testing::LogCapture capture;
    const int dates = Servers().Date().RequestCount();
    Start(Configuration());
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    // One refused answer ends the NTP attempt: the other hosts are not tried before HTTPS is
    // asked.
    EXPECT_EQ(ntpFailed, 1);
    EXPECT_EQ(ntpSucceeded, 0);
    EXPECT_FALSE(service->CurrentRequestProcessorIsNtp());
    EXPECT_EQ(Servers().Date().RequestCount(), dates + 1);
    // The value must match exactly, so unlike an NTP answer this one is not moved forward by the
    // trip time.
    EXPECT_EQ(service->Received(), Served + 3600s);
    EXPECT_TRUE(capture.Contains("[ServerDateTime] Can't get time from NTP server: '127.0.0.1'. " +
                                 GetParam().reason))
        << ::testing::PrintToString(capture.Texts());
}

// A full packet has 48 bytes, so 47 is one too few and 68 is 20 too many. The remaining cases have
// the right length and fail on their content.
INSTANTIATE_TEST_SUITE_P(
    , RefusedNtpAnswer,
    ::testing::Values(BadAnswerCase{NtpAnswer::Short, "Wrong received content length: 47."},
                      BadAnswerCase{NtpAnswer::Long, "Wrong received content length: 68."},
                      BadAnswerCase{NtpAnswer::WrongOrigin,
                                    "The answer's origin time is not the request's transmit time."},
                      BadAnswerCase{NtpAnswer::KissOfDeath, "The server sent a kiss-of-death answer."},
                      BadAnswerCase{NtpAnswer::Unsynchronised, "The server's clock is not synchronised."},
                      BadAnswerCase{NtpAnswer::ClientMode, "The answer is not a server reply."},
                      BadAnswerCase{NtpAnswer::Stratum16, "The server is not synchronised (stratum 16)."}));

TEST_F(ServerDateTimeServiceTest, WithNoRetriesAndBothSourcesFailingItGivesUpAfterOneAttemptOfEach) {
    for (std::size_t i = 0; i < 4; ++i)
        Servers().Ntp(i).SetResponding(false);
    const int ntp = NtpRequests();
    const int dates = Servers().Date().RequestCount();
    Vantrel::Testing::LogCapture capture(Vantrel::FilteredLogger::Severity::Info |
                                         Vantrel::FilteredLogger::Severity::Warning |
                                         Vantrel::FilteredLogger::Severity::Error);
    Start(Configuration("/date/fail"));
    ASSERT_TRUE(PlayUntil([&] { return failedToReceive > 0; }));
    // Three times the startup retry interval of 0.1 seconds, so a retry that should not happen
    // would show in the counts below.
    PlayFor(300ms);
    EXPECT_EQ(failedToReceive, 1);
    EXPECT_EQ(ntpFailed, 1);
    EXPECT_EQ(NtpRequests(), ntp + 1);
    EXPECT_EQ(Servers().Date().RequestCount(), dates + 1);
    EXPECT_FALSE(service->WasReceived());
    EXPECT_FALSE(service->IsDateTimeRequestPending());
    EXPECT_TRUE(capture.Contains("[ServerDateTime] Server Date Time request failed."));
    EXPECT_TRUE(
        capture.Contains("[ServerDateTime] Can't get time from NTP server: '127.0.0.1'. Timeout occurred."));
}

TEST_F(ServerDateTimeServiceTest, WithoutANetworkOneWarningSaysSoOnceAndTheHttpsSourceIsStillAsked) {
    // Names under ".invalid" never resolve: the device meets the time servers as it would offline.
    std::array<NtpServerTimeRequest::Host, 4> hosts;
    for (std::size_t i = 0; i < 4; ++i)
        hosts[i] = {std::to_string(i) + ".time.invalid", 123};
    // Replaces the loopback hosts; SetUp puts them back before the next test of this fixture.
    NtpServerTimeRequest::SetHosts(hosts);
    // Several severities are captured, so a "No network" line logged as information or as an error
    // would be found and fail the check below.
    Vantrel::Testing::LogCapture capture(Vantrel::FilteredLogger::Severity::Info |
                                         Vantrel::FilteredLogger::Severity::Warning |
                                         Vantrel::FilteredLogger::Severity::Error);
    Start(Configuration());
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    // A second NTP attempt meets the same missing network.
    bool refreshed = false;
    // The first callback is for success and the second for failure. The refresh succeeds because
    // HTTPS still answers after NTP fails again.
    service->RefreshDateTimeFromServer([&] { refreshed = true; }, nullptr);
    ASSERT_TRUE(PlayUntil([&] { return refreshed; }));
    EXPECT_EQ(ntpFailed, 2);
    EXPECT_EQ(service->Received(), Served + 3600s);

    std::vector<std::string> noNetwork, errors;
    for (const auto& line : capture.Lines()) {
        if (line.text.find("No network") != std::string::npos) {
            noNetwork.push_back(line.text);
            EXPECT_EQ(line.severity, Vantrel::FilteredLogger::Severity::Warning) << line.text;
        }
        if (line.text.find("Can't get time from NTP server") != std::string::npos) errors.push_back(line.text);
    }
    // Two NTP attempts failed, yet one line was logged. The flag behind this is static, which is
    // why SetUp resets it.
    ASSERT_EQ(noNetwork.size(), 1u) << ::testing::PrintToString(capture.Texts());
    EXPECT_EQ(noNetwork[0].find("[ServerDateTime] No network: the time server '0.time.invalid' cannot be reached"),
              0u)
        << noNetwork[0];
    // A missing network must not be logged a second time as a failed NTP request.
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

TEST_F(ServerDateTimeServiceTest, ARefreshRetriesOverHttpsAtMostItsAttempts) {
    Start(Configuration());
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    // Changed only after the startup request has succeeded, so that the refresh is the first to
    // meet failing sources.
    for (std::size_t i = 0; i < 4; ++i)
        Servers().Ntp(i).SetAnswer(NtpAnswer::KissOfDeath);
    // The running service's settings are edited in place, and the refresh uses the new address
    // without a restart.
    service->ConfigNode()->httpsRequestURL = Servers().Tls().BaseUrl() + "/date/fail";
    const int dates = Servers().Date().RequestCount();
    bool failed = false;
    service->RefreshDateTimeFromServer(nullptr, [&] { failed = true; });
    ASSERT_TRUE(PlayUntil([&] { return failed; }));
    // One first request plus the 2 retries of manualRequestRetryAttempts makes 3.
    EXPECT_EQ(Servers().Date().RequestCount(), dates + 3);
}

TEST_F(ServerDateTimeServiceTest, AnAnswerThatIsNoDateRaisesParseError) {
    std::string parseError;
    Vantrel::Testing::LogCapture capture(Vantrel::FilteredLogger::Severity::Info |
                                         Vantrel::FilteredLogger::Severity::Warning |
                                         Vantrel::FilteredLogger::Severity::Error);
    // One quick retry: on a loaded machine an attempt can miss its deadline before any answer is read,
    // and the garbage answers of both attempts give the same parse error.
    Start(R"({"core_time": {"useNtpServerDateTimeRequest": false, "httpsRequestURL": ")" +
          Servers().Tls().BaseUrl() +
          R"(/date/garbage", "httpsRequestProcessor": "Vantrel.ServerTime.EngineWebRequestTimeRequest",
              "startupRetryAttempts": 1, "startupRetryInterval": 0.05}})");
    // Added after Start, because the service exists only from then on, but before a frame is
    // played.
    service->ParseError.Add([&](const std::string& message) { parseError = message; });
    ASSERT_TRUE(PlayUntil([&] { return failedToReceive > 0; }));
    // The message carries the status code and the body, so a reply with status 200 can still fail
    // on its content.
    EXPECT_EQ(parseError, "Error with server response when parsing date & time.\nStatusCode: 200\nReceived "
                          "data: not a date at all")
        << ::testing::PrintToString(capture.Texts());
}

TEST_F(ServerDateTimeServiceTest, ConcurrentAndRepeatedRequestsAreRefusedWithTheirFailureCallback) {
    Start(Configuration());
    int refusals = 0;
    // The startup request is still running, so this one is turned down at once: the failure
    // callback runs before the call returns.
    service->RefreshDateTimeFromServer(nullptr, [&] { ++refusals; });
    EXPECT_EQ(refusals, 1);
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    Vantrel::Testing::LogCapture capture;
    // A resend is meant for a time not yet received; after a success it calls the failure callback
    // and logs the method to use instead.
    service->ResendDateTimeSetRequest(nullptr, [&] { ++refusals; });
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(capture.Contains(
        "[ServerDateTime] The time was already received. Use `RefreshDateTimeFromServer` to force refresh"));
}

TEST_F(ServerDateTimeServiceTest, ReturningFromTheBackgroundRefreshesWhenConfigured) {
    std::string configuration = Configuration();
    // The text ends in two braces. rfind gives the last one, and one less is the brace that closes
    // core_time, so the new setting lands inside that object and not beside it.
    configuration.insert(configuration.rfind('}') - 1, R"(, "updateOnBackFromBackground": true)");
    Start(configuration);
    ASSERT_TRUE(PlayUntil([&] { return received == 1; }));
    world->PostPause(true);
    PlayFor(100ms);
    // Going to the background does not ask for the time; only the return does.
    EXPECT_EQ(received, 1);
    world->PostPause(false);
    ASSERT_TRUE(PlayUntil([&] { return received == 2; }));
    EXPECT_EQ(ntpSucceeded, 2);
}

TEST_F(ServerDateTimeServiceTest, DeinitializeStopsThePendingRequestAndTheResendWait) {
    for (std::size_t i = 0; i < 4; ++i)
        Servers().Ntp(i).SetResponding(false);
    const int dates = Servers().Date().RequestCount();
    Start(Configuration("/date", -1));
    int failures = 0;
    // Far shorter than the 1 second timeout, so the NTP request is still waiting when the service
    // is stopped.
    PlayFor(50ms);
    Stop();
    // The timeout of 1 second and the retry interval of 0.1 seconds add up to 1.1 seconds, so
    // anything left running would have raised an event or reached HTTPS by now.
    PlayFor(1500ms); // past the NTP timeout and a resend interval
    EXPECT_EQ(ntpFailed, 0);
    EXPECT_EQ(received, 0);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Servers().Date().RequestCount(), dates);
}

} // namespace

namespace {

// Builds a packet that is zero apart from the seconds of its transmit time, which is all the tests
// below need.
std::array<std::uint8_t, 48> PacketAt(std::uint32_t seconds) {
    std::array<std::uint8_t, 48> packet{};
    for (int i = 0; i < 4; ++i)
        packet[40 + i] = static_cast<std::uint8_t>(seconds >> (24 - 8 * i));
    return packet;
}

TEST(NtpServerTimeRequest, ReadsTimestampsOfTheNextEra) {
    // 2100-01-01 is 6311433600 seconds after 1900-01-01: past the 32-bit wrap of 2036-02-07.
    EXPECT_EQ(NtpServerTimeRequest::ParseTransmitTime(PacketAt(static_cast<std::uint32_t>(6311433600ull))),
              Engine::MakeDateTime(2100, 1, 1));
    EXPECT_EQ(NtpServerTimeRequest::ParseTransmitTime(PacketAt(0)),
              Engine::MakeDateTime(2036, 2, 7, 6, 28, 16));
    // The highest value belongs to the old era and zero to the new one, so these two readings lie
    // one second apart and the order of time holds across the wrap.
    EXPECT_EQ(NtpServerTimeRequest::ParseTransmitTime(PacketAt(0xFFFFFFFFu)),
              Engine::MakeDateTime(2036, 2, 7, 6, 28, 15));
}

struct ImplausibleCase {
    const char* name;
    bool overNtp;                    // served by the NTP responders, else by the HTTPS date source
    Engine::DateTime time;           // what the source serves, when it can hold it
    std::optional<std::string> text; // the HTTPS body instead, for dates a clock cannot hold
};
void PrintTo(const ImplausibleCase& c, std::ostream* out) {
    *out << c.name;
}

class ImplausibleServerTime : public ServerDateTimeServiceTest,
                              public ::testing::WithParamInterface<ImplausibleCase> {};

TEST_P(ImplausibleServerTime, IsRefusedAndTheFallbackIsUsed) {
    const ImplausibleCase& c = GetParam();
    Vantrel::Testing::LogCapture capture;
    if (c.overNtp) {
        // The responders all serve the implausible time, while HTTPS keeps the plausible one from
        // SetUp.
        for (std::size_t i = 0; i < 4; ++i)
            Servers().Ntp(i).SetFixedTime(AsSystemTime(c.time));
        Start(Configuration());
        // NTP is refused; the HTTPS source's plausible time is taken.
        ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
        EXPECT_EQ(ntpFailed, 1);
        EXPECT_EQ(ntpSucceeded, 0);
        EXPECT_FALSE(service->CurrentRequestProcessorIsNtp());
        EXPECT_EQ(service->Received(), Served + 3600s);
    } else {
        // When a text is given, the case's time is not used and may be left empty.
        if (c.text) {
            Servers().Date().SetFixedText(*c.text);
        } else {
            Servers().Date().SetFixedTime(AsSystemTime(c.time));
        }
        // With NTP off and no retries there is no other source, so the refusal ends in
        // FailedToReceive.
        Start(Configuration("/date", 0, R"(, "useNtpServerDateTimeRequest": false)"));
        ASSERT_TRUE(PlayUntil([&] { return failedToReceive > 0; }));
        EXPECT_FALSE(service->WasReceived());
        EXPECT_EQ(received, 0);
        // A refused time is not stored: the value is still the minimum the service reports before
        // it has received one.
        EXPECT_EQ(service->Received(), Engine::DateTimeMinValue());
    }
    const std::vector<std::string> texts = capture.Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& text) {
        // Either message will do, since NTP and HTTPS refusals are worded differently, but it must
        // start with the service's tag.
        return text.find("[ServerDateTime] ") == 0 &&
               (text.find("is refused: it lies outside") != std::string::npos ||
                text.find("Can't get time from NTP server") != std::string::npos);
    })) << ::testing::PrintToString(texts);
}

// Zero seconds on the wire also means 1900-01-01, and the parser reads it as 2036-02-07, so an old
// date may come back as a future one and must still be refused. The last argument makes each
// case's name part of its test name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    , ImplausibleServerTime,
    ::testing::Values(ImplausibleCase{"Ntp1900", true, Engine::MakeDateTime(1900, 1, 1), std::nullopt},
                      ImplausibleCase{"Ntp1950", true, Engine::MakeDateTime(1950, 6, 1), std::nullopt},
                      ImplausibleCase{"Ntp2100InTheNextEra", true, Engine::MakeDateTime(2100, 1, 1),
                                      std::nullopt},
                      ImplausibleCase{"Https1900", false, Engine::MakeDateTime(1900, 1, 1), std::nullopt},
                      ImplausibleCase{"Https2100", false, Engine::MakeDateTime(2100, 1, 1), std::nullopt},
                      ImplausibleCase{"HttpsYearOne", false, {}, std::string("0001-01-01T00:00:00.000Z")},
                      ImplausibleCase{"HttpsYear9999", false, {}, std::string("9999-12-31T23:59:59.000Z")}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ServerDateTimeServiceTest, ACorrectAnswerOfTheNextEraIsReadAsItsYear) {
    const Engine::DateTime later = Engine::MakeDateTime(2100, 3, 1, 12, 0, 0);
    for (std::size_t i = 0; i < 4; ++i)
        Servers().Ntp(i).SetFixedTime(AsSystemTime(later));
    // The wider window is needed here: with the default one, a time in 2100 is refused, as the
    // cases above show.
    Start(Configuration("/date", 0, R"(, "plausibleYearsAfterBuild": 100)"));
    ASSERT_TRUE(PlayUntil([&] { return service->WasReceived(); }));
    EXPECT_EQ(ntpSucceeded, 1);
    EXPECT_GE(service->Received(), later);
    EXPECT_LT(service->Received(), later + 1s);
}

TEST_F(ServerDateTimeServiceTest, ThePlausibleWindowRunsFromTheBuildDateForTheConfiguredYears) {
    Start(Configuration("/date", 0, R"(, "plausibleYearsAfterBuild": 10)"));
    EXPECT_EQ(ServerDateTimeService::EarliestPlausibleTime(), ServerDateTimeService::EarliestBuildDate());
    // The bounds fit a build date of about 2024-01-01 plus 10 years and leave a day or so on
    // either side, so the test does not depend on how leap days are counted.
    EXPECT_GE(service->LatestPlausibleTime(), Engine::MakeDateTime(2033, 12, 31));
    EXPECT_LE(service->LatestPlausibleTime(), Engine::MakeDateTime(2034, 1, 2));
}

} // namespace
