/*
 * Drives NetworkHandler against scripted routes and checks the requests that arrive, the times
 * between them, the messages logged and the value each task ends with. A test scripts a route,
 * starts a call, then plays engine frames until the task completes, because waits between attempts
 * run on engine time. Handlers share an offline flag, a store of addresses to replay, the client
 * settings and a count of exchanges in flight, so several tests use a second handler to show an
 * effect crossing over. A log capture has to exist before the call whose messages it should hold.
 * The last part tests the store on its own and the reachability override.
 */
#include "CrossPromoNetworkTest.h"

#include "engine/core/Application.h"
#include "engine/core/Reflect.h"
#include "engine/net/Network.h"
#include "framework/crosspromo/CachedRequests.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace Vantrel::CrossPromo::Testing {

// The declaration order and the defaults both matter: a default-built payload has to serialise to
// exactly the text in Sent.
struct QueuePayload {
    std::string queue = "main";
    int count = 2;
};
ENGINE_REFLECT(QueuePayload, "Vantrel.CrossPromo.Testing.QueuePayload", FIELD(queue), FIELD(count));

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

// One sixteenth of a second is exact in binary, so adding up frames brings no rounding error; a
// wait of 0.5 s is 8 frames.
constexpr double Frame = 0.0625;
constexpr const char* Sent = R"({"queue":"main","count":2})";

// Captures routine messages too, such as "Sent at". Tests that list the exact texts of a POST use
// the default capture instead, which leaves those out.
Severity AllSeverities() { return Severity::Info | Severity::Warning | Severity::Error; }

// A wait can end only on a frame boundary, so a gap may be off by one frame; the 1e-9 absorbs
// rounding in the subtraction. An expected 0.5 accepts 0.4375 to 0.5625.
MATCHER_P(Near, expected, "") { return std::abs(arg - expected) <= Frame + 1e-9; }

class NetworkHandlerTest : public CrossPromoNetworkTest {
protected:
    // Plays frames until the POST ends and hands back its body, or null when there is none. With
    // returnEarly a lost connection ends the call at once instead of starting the retries.
    std::optional<std::string> Post(const std::string& name, bool returnEarly = false) {
        auto task = handler.SendJsonPostAsync(BaseUrl(), std::string("/script/") + name, QueuePayload{}, "[T]", returnEarly);
        EXPECT_TRUE(PlayUntil([&] { return task.IsCompleted(); }, Frame));
        return task.Result();
    }
    // Takes the handler as an argument so a test can send from a second one and watch the shared
    // state. A larger delta gets through long waits in fewer frames, at the cost of coarser
    // timing.
    bool Get(const std::string& url, NetworkHandler& on, double delta = Frame) {
        auto task = on.SendGetAsync(url, "[CP]");
        EXPECT_TRUE(PlayUntil([&] { return task.IsCompleted(); }, delta));
        return task.Result();
    }

    NetworkHandler handler;
};

// A 204 is a success without a body, so the caller gets the same null as after a failure; the log
// message is what tells the two apart.
TEST_F(NetworkHandlerTest, PostAnsweredNoContentGivesNullWithItsMessage) {
    Routes().Script("q", {Step::Answer(204)});
    LogCapture logs(AllSeverities());
    EXPECT_EQ(Post("q"), std::nullopt);
    EXPECT_TRUE(logs.Contains("[T] Queue request was successful, but no content has been received."));
    const auto requests = Routes().Requests("q");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, Sent);
}

TEST_F(NetworkHandlerTest, PostLogsItsPayloadRenderedAsJson) {
    Routes().Script("q", {Step::Answer(200, "{}")});
    LogCapture logs(AllSeverities());
    Post("q");
    // The log renders the payload with the engine's JSON (members by name); the body keeps field order.
    EXPECT_TRUE(logs.Contains("[T] Sent at " + BaseUrl() + ", payload -> {\"count\":2,\"queue\":\"main\"}."))
        << ::testing::PrintToString(logs.Texts());
    EXPECT_EQ(Routes().Requests("q")[0].body, Sent);
    EXPECT_TRUE(logs.Contains("[T] JSON RESPONSE {}"));
}

TEST_F(NetworkHandlerTest, PostAnsweredWithARequestErrorIsNotRetried) {
    // The second step is there to catch a retry: if one were sent, it would be answered with 200
    // and the call would return "late" instead of null.
    Routes().Script("q", {Step::Answer(400, R"({"error":"bad"})"), Step::Answer(200, "late")});
    LogCapture logs;
    EXPECT_EQ(Post("q"), std::nullopt);
    // The first retry wait is 0.5 s, so five seconds are ample for an unwanted second request to
    // show up.
    PlaySeconds(5, Frame);
    EXPECT_EQ(Routes().Requests("q").size(), 1u);
    EXPECT_THAT(logs.Texts(), ElementsAre(std::string("[T] Request failed with status code 400. No retry attempts will be "
                                                      "made. Request sent:") +
                                          Sent + R"(. Response received:{"error":"bad"})"));
}

TEST_F(NetworkHandlerTest, PostRetriesServerErrorsAfterDoublingWaits) {
    Routes().Script("q", {Step::Answer(502, "down"), Step::Answer(502, "down"), Step::Answer(200, R"({"ads":[]})")});
    LogCapture logs(AllSeverities());
    EXPECT_EQ(Post("q"), R"({"ads":[]})");
    EXPECT_EQ(Routes().Requests("q").size(), 3u);
    // Three requests leave two gaps: 0.5 s after the first 502, then double that after the second.
    EXPECT_THAT(Gaps("q"), ElementsAre(Near(0.5), Near(1.0)));
    EXPECT_TRUE(logs.Contains(std::string("[T] Request failed with status code 502. This failure is eligible for retry "
                                          "attempts. Request sent:") +
                              Sent + ". Response received:down. Waiting 0.5 seconds to retry."));
    // The first send counts as attempt 1, so the third request is announced as attempt 3 although
    // it is the second retry.
    EXPECT_TRUE(logs.Contains("[T] Querying " + Url("q") + " on retry attempt 3."));
}

TEST_F(NetworkHandlerTest, PostReturningEarlyStopsAtTheFirstRefusalAndTheNextAnswerClearsOffline) {
    Routes().Script("q", {Step::Refuse()});
    LogCapture logs(AllSeverities());
    EXPECT_EQ(Post("q", true), std::nullopt);
    EXPECT_EQ(Routes().Requests("q").size(), 1u);
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_TRUE(logs.Contains("[T] No connection to the server."));

    NetworkHandler other;
    // A 404 fails the GET but proves that the server answers, which is enough to clear the flag.
    // It is sent from another handler to show that the flag is shared.
    Routes().Script("pixel", {Step::Answer(404)});
    EXPECT_FALSE(Get(Url("pixel"), other));
    EXPECT_FALSE(NetworkHandler::Offline());
}

TEST_F(NetworkHandlerTest, PostTimingOutSetsOffline) {
    NetworkHandler::Client().timeoutSeconds = 0.3;
    // The route never answers, so the client's 0.3 s limit ends the exchange; that counts as being
    // offline just as a refused connection does.
    Routes().Script("q", {Step::Hang()});
    LogCapture logs(AllSeverities());
    EXPECT_EQ(Post("q", true), std::nullopt);
    EXPECT_TRUE(NetworkHandler::Offline());
    EXPECT_TRUE(logs.Contains("[T] The request has timed out."));
}

TEST_F(NetworkHandlerTest, PostFailingForAnotherReasonLeavesOfflineAlone) {
    Routes().Script("q", {Step::Refuse()});
    // Sets the flag first, so that the check after the malformed request can show that such an
    // error does not clear it the way an answer would.
    Post("q", true);
    ASSERT_TRUE(NetworkHandler::Offline());
    LogCapture logs(AllSeverities());
    // A port number curl refuses as malformed: no exchange starts.
    auto task = handler.SendJsonPostAsync("http://127.0.0.1:99999", "/q", QueuePayload{}, "[T]");
    ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }, Frame));
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_TRUE(NetworkHandler::Offline());
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_EQ(logs.Lines().size() >= 1, true);
    EXPECT_THAT(logs.Texts().back(), HasSubstr("[T] Unknown error: "));
}

TEST_F(NetworkHandlerTest, PostCancelledDuringItsWaitEndsWithNull) {
    Routes().Script("q", {Step::Answer(503, "busy")});
    auto task = handler.SendJsonPostAsync(BaseUrl(), "/script/q", QueuePayload{}, "[T]");
    // The request has arrived and no exchange is open, so the handler has its 503 and is in the
    // 0.5 s wait. Without the second condition the cancel could hit the exchange itself, which
    // another test covers.
    ASSERT_TRUE(PlayUntil([] { return !Routes().Requests("q").empty() && NetworkHandler::ExchangesInFlight() == 0; },
                          Frame));
    LogCapture logs(AllSeverities());
    handler.CancelRequests();
    // The cancelled wait is given one frame to end, unlike an open exchange, which is checked
    // without any frame in between.
    world->StepFrame(Frame);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_TRUE(logs.Contains("[T] The request has been cancelled."));
    PlaySeconds(10, Frame);
    EXPECT_EQ(Routes().Requests("q").size(), 1u);
}

TEST_F(NetworkHandlerTest, PostWithoutRetriesSendsOnce) {
    Routes().Script("q", {Step::Answer(503, "busy")});
    LogCapture logs(AllSeverities());
    auto task = handler.SendJsonPostAsyncNoRetries(BaseUrl(), "/script/q", QueuePayload{}, "[T]");
    ASSERT_TRUE(PlayUntil([&] { return task.IsCompleted(); }, Frame));
    EXPECT_EQ(task.Result(), std::nullopt);
    PlaySeconds(3, Frame);
    EXPECT_EQ(Routes().Requests("q").size(), 1u);
    EXPECT_TRUE(logs.Contains("[T] Request failed due to server error busy Status code 503"));
}

TEST_F(NetworkHandlerTest, AddressesReplaceTheServerPath) {
    // The server's own path is dropped, not extended: "/old/path" is gone from the result. The
    // second case shows that a missing leading slash is supplied.
    EXPECT_EQ(NetworkHandler::BuildAddress("https://cp.example.com/old/path", "/api/runtime/queue"),
              "https://cp.example.com/api/runtime/queue");
    EXPECT_EQ(NetworkHandler::BuildAddress("http://127.0.0.1:8080", "api/runtime/queue"),
              "http://127.0.0.1:8080/api/runtime/queue");
    EXPECT_THROW(NetworkHandler::BuildAddress("not an address", "/q"), ArgumentException);

    // The call itself does not throw on a bad address. It returns a task that has already faulted,
    // without a frame being played, and the exception comes out when the result is read.
    auto task = handler.SendJsonPostAsync("not an address", "/q", QueuePayload{}, "[T]");
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), ArgumentException);
    EXPECT_TRUE(Routes().Requests().empty());
}

// One status and whether a GET answered with it counts as delivered. The cases settle at the first
// answer, so server errors, which are retried, have a suite of their own.
struct GetCase {
    unsigned status;
    bool delivered;
};

class GetStatusTest : public NetworkHandlerTest, public ::testing::WithParamInterface<GetCase> {};

TEST_P(GetStatusTest, IsSettledByTheFirstAnswer) {
    // Starts from offline, so the last checks show that any of these answers clears the flag, 404
    // and 410 included.
    Routes().Script("q", {Step::Refuse()});
    Post("q", true);
    ASSERT_TRUE(NetworkHandler::Offline());
    // Had a 404 been retried, the second step would answer 200 and the GET would wrongly report
    // delivery.
    Routes().Script("pixel", {Step::Answer(GetParam().status), Step::Answer(200)});
    LogCapture logs(AllSeverities());
    EXPECT_EQ(Get(Url("pixel"), handler), GetParam().delivered);
    PlaySeconds(3, Frame);
    EXPECT_EQ(Routes().Requests("pixel").size(), 1u);
    EXPECT_EQ(Routes().Requests("pixel")[0].method, "GET");
    EXPECT_FALSE(NetworkHandler::Offline());
    EXPECT_TRUE(logs.Lines().empty()) << ::testing::PrintToString(logs.Texts());
}

INSTANTIATE_TEST_SUITE_P(, GetStatusTest,
                         ::testing::Values(GetCase{200, true}, GetCase{204, true}, GetCase{302, true},
                                           GetCase{404, false}, GetCase{410, false}));

class GetServerErrorTest : public NetworkHandlerTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(GetServerErrorTest, IsRetriedForHalfAnHourThenGivenUp) {
    // The last step of a script repeats, so this single one answers all twelve requests.
    Routes().Script("pixel", {Step::Answer(GetParam())});
    LogCapture logs;
    const double started = Now();
    // At 0.25 s a frame, 1800 s take 7200 frames instead of 28800; the tolerance on the gaps below
    // widens to match.
    EXPECT_FALSE(Get(Url("pixel"), handler, 0.25));
    // The eleven gaps run from 0.5 to 512 s and add up to 1023.5 s, so this bound holds only if
    // the handler keeps waiting after its twelfth request before it gives up.
    EXPECT_GE(Now() - started, 1800.0);
    const auto gaps = Gaps("pixel");
    ASSERT_EQ(gaps.size(), 11u);
    double expected = 0.5;
    for (double gap : gaps) {
        EXPECT_NEAR(gap, expected, 0.25 + 1e-9);
        expected *= 2;
    }
    EXPECT_THAT(logs.Texts(), ElementsAre("[CP] Could not retrieve data from the server after 12 attempts. No further "
                                          "attempts will be made."));
    // An address given up after server errors is not kept for replay, whereas one lost to an
    // outage is.
    EXPECT_EQ(NetworkHandler::Requests().Count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(, GetServerErrorTest, ::testing::Values(500u, 503u));

TEST_F(NetworkHandlerTest, GetDuringAnOutageGivesUpAfterThreeCyclesAndIsReplayedOnceTheServerIsBack) {
    Routes().Script("lost", {Step::Refuse()});
    LogCapture logs(AllSeverities());
    const double started = Now();
    EXPECT_FALSE(Get(Url("lost"), handler));
    const auto requests = Routes().Requests("lost");
    ASSERT_EQ(requests.size(), 18u);
    // Arrival offsets within a cycle, the running sums of the waits 0.5, 1, 2, 4 and 8: for
    // instance 0.5 + 1 + 2 = 3.5.
    const double firstCycle[] = {0, 0.5, 1.5, 3.5, 7.5, 15.5};
    for (int cycle = 0; cycle < 3; ++cycle) {
        const double cycleStart = requests[static_cast<std::size_t>(cycle) * 6].arrival;
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(requests[static_cast<std::size_t>(cycle * 6 + i)].arrival - cycleStart, firstCycle[i], Frame + 1e-9);
        if (cycle > 0) {
            // After a cycle's sixth request the doubling goes on with a 16 s wait, and the 30 s
            // pause follows it, 46 s in all. Two waits can each be off by a frame, hence the
            // doubled tolerance.
            EXPECT_NEAR(cycleStart - requests[static_cast<std::size_t>(cycle) * 6 - 1].arrival, 16 + 30, 2 * Frame);
        }
    }
    EXPECT_NEAR(requests[0].arrival, started, Frame);
    EXPECT_TRUE(NetworkHandler::Offline());
    const std::string coolOff = "[CP] Could not retrieve data from the server after 6 attempts. Waiting 30 seconds to try again.";
    const auto texts = logs.Texts();
    // Three cycles have two pauses between them; the third ends with the final message instead.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), coolOff), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "[CP] No connection to the server."), 18);
    EXPECT_EQ(texts.back(), "[CP] Could not retrieve data from the server after 6 attempts. No further attempts will be made.");
    EXPECT_EQ(NetworkHandler::Requests().Count(), 1u);

    // The server is back: another handler's answer starts the replay of the stored address.
    Routes().Script("lost", {Step::Answer(200)});
    Routes().Script("next", {Step::Answer(200)});
    NetworkHandler other;
    EXPECT_TRUE(Get(Url("next"), other));
    const double answered = Now();
    EXPECT_FALSE(NetworkHandler::Offline());
    // Scripting the route again keeps the requests already recorded, so the replay shows up as the
    // nineteenth.
    ASSERT_TRUE(PlayUntil([] { return Routes().Requests("lost").size() == 19; }, Frame));
    EXPECT_NEAR(Routes().Requests("lost").back().arrival - answered, 0.5, Frame + 1e-9);
    // Leaves time for a second replay, which must not come: the address left the store when it was
    // replayed.
    PlaySeconds(5, Frame);
    EXPECT_EQ(Routes().Requests("lost").size(), 19u);
    EXPECT_EQ(Routes().Requests("next").size(), 1u);
    EXPECT_EQ(NetworkHandler::Requests().Count(), 0u);
}

TEST_F(NetworkHandlerTest, StoredAddressesAreReplayedNewestFirstOneAtATime) {
    Routes().Script("a", {Step::Answer(200)});
    Routes().Script("b", {Step::Answer(200)});
    Routes().Script("now", {Step::Answer(200)});
    NetworkHandler::Requests().AddRequest(Url("a"));
    // Added last, so it is replayed first: "b" goes out, then "a" half a second later.
    NetworkHandler::Requests().AddRequest(Url("b"));
    EXPECT_TRUE(Get(Url("now"), handler));
    ASSERT_TRUE(PlayUntil([] { return Routes().Requests("a").size() == 1; }, Frame));
    const auto b = Routes().Requests("b");
    const auto a = Routes().Requests("a");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(a[0].arrival - b[0].arrival, 0.5, Frame + 1e-9);
    PlaySeconds(3, Frame);
    // One request for each of the three routes; a replayed address is not sent again.
    EXPECT_EQ(Routes().Requests().size(), 3u);
}

TEST_F(NetworkHandlerTest, CancellingEndsTheRunningWaitWithinAFrame) {
    Routes().Script("lost", {Step::Refuse()});
    auto task = handler.SendGetAsync(Url("lost"), "[CP]");
    // Two refusals are over and nothing is in flight, so the cancel lands in the 1 s wait before
    // the third request.
    ASSERT_TRUE(PlayUntil([] { return Routes().Requests("lost").size() == 2 && NetworkHandler::ExchangesInFlight() == 0; },
                          Frame));
    handler.CancelRequests();
    world->StepFrame(Frame);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    PlaySeconds(60, Frame);
    EXPECT_EQ(Routes().Requests("lost").size(), 2u);
    // A cancelled GET is not stored for replay, even though the server was unreachable.
    EXPECT_EQ(NetworkHandler::Requests().Count(), 0u);
}

TEST_F(NetworkHandlerTest, CancellingEndsAnExchangeUnderWayAtOnceAndItsLateEndChangesNothing) {
    Routes().Script("silent", {Step::Hang()});
    auto task = handler.SendJsonPostAsync(BaseUrl(), "/script/silent", QueuePayload{}, "[T]");
    ASSERT_TRUE(PlayUntil([] { return Routes().Requests("silent").size() == 1; }, Frame));
    ASSERT_EQ(NetworkHandler::ExchangesInFlight(), 1);
    LogCapture logs(AllSeverities());
    handler.CancelRequests();
    // No frame is played after the cancel, so the task must already have ended inside that call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), std::nullopt);
    EXPECT_EQ(NetworkHandler::ExchangesInFlight(), 0);
    EXPECT_THAT(logs.Texts(), ElementsAre("[T] The request has been cancelled."));
    EXPECT_FALSE(NetworkHandler::Offline());
    // In these ten seconds the abandoned exchange must not take the count below zero, log a second
    // message or lead to another request.
    PlaySeconds(10, Frame);
    EXPECT_EQ(NetworkHandler::ExchangesInFlight(), 0);
    EXPECT_EQ(Routes().Requests("silent").size(), 1u);
    EXPECT_EQ(logs.Texts().size(), 1u);
}

TEST_F(NetworkHandlerTest, QuittingTheApplicationEndsEveryHandlersRequestsOfEachKind) {
    Routes().Script("post", {Step::Hang()});
    Routes().Script("once", {Step::Hang()});
    Routes().Script("get", {Step::Hang()});
    Routes().Script("waiting", {Step::Answer(503, "busy")});
    NetworkHandler once;
    NetworkHandler getter;
    NetworkHandler waiter;
    auto post = handler.SendJsonPostAsync(BaseUrl(), "/script/post", QueuePayload{}, "[T]");
    auto single = once.SendJsonPostAsyncNoRetries(BaseUrl(), "/script/once", QueuePayload{}, "[T]");
    auto get = getter.SendGetAsync(Url("get"), "[CP]");
    auto waiting = waiter.SendJsonPostAsync(BaseUrl(), "/script/waiting", QueuePayload{}, "[W]");
    // Four requests have arrived but three exchanges are open: the fourth has its 503 and is
    // waiting to retry. Quitting is thus tested on open exchanges and on a wait together.
    ASSERT_TRUE(PlayUntil([] { return Routes().Requests().size() == 4 && NetworkHandler::ExchangesInFlight() == 3; },
                          Frame));
    Engine::Application::quitting();
    // Checked with no frame in between, so even the waiting task has to end during the quitting
    // call. The base pointers let tasks with different result types share one list; completing
    // successfully means ending without an exception, while the results still report failure.
    for (const Engine::AwaitableBase* task : std::initializer_list<const Engine::AwaitableBase*>{&post, &single, &get, &waiting})
        EXPECT_TRUE(task->IsCompletedSuccessfully());
    EXPECT_EQ(NetworkHandler::ExchangesInFlight(), 0);
    EXPECT_EQ(post.Result(), std::nullopt);
    EXPECT_EQ(single.Result(), std::nullopt);
    EXPECT_FALSE(get.Result());
    EXPECT_EQ(waiting.Result(), std::nullopt);
    EXPECT_TRUE(handler.IsCancelled() && once.IsCancelled() && getter.IsCancelled() && waiter.IsCancelled());
    PlaySeconds(60, Frame);
    EXPECT_EQ(Routes().Requests().size(), 4u);
    EXPECT_EQ(NetworkHandler::Requests().Count(), 0u);
}

TEST_F(NetworkHandlerTest, GetTimingOutIsRetried) {
    NetworkHandler::Client().timeoutSeconds = 0.2;
    // The first attempt hangs until the 0.2 s limit and the second is answered, so the GET
    // succeeds with a single timeout message.
    Routes().Script("slow", {Step::Hang(), Step::Answer(200)});
    LogCapture logs;
    EXPECT_TRUE(Get(Url("slow"), handler));
    EXPECT_EQ(Routes().Requests("slow").size(), 2u);
    EXPECT_THAT(logs.Texts(), ElementsAre("[CP] The request has timed out."));
}

TEST(CachedRequestsTest, GivesTheNewestFirstAndDropsBeyondFifteen) {
    CachedRequests store;
    EXPECT_EQ(store.ConsumeRequest(), std::nullopt);
    store.AddRequest("A");
    store.AddRequest("B");
    store.AddRequest("C");
    EXPECT_EQ(store.ConsumeRequest(), "C");
    EXPECT_EQ(store.ConsumeRequest(), "B");
    EXPECT_EQ(store.ConsumeRequest(), "A");
    EXPECT_EQ(store.ConsumeRequest(), std::nullopt);

    for (int i = 0; i < 15; ++i) {
        std::string address = "u";
        address += std::to_string(i);
        store.AddRequest(address);
    }
    // With fifteen addresses held, a new one is refused rather than pushing out the oldest, so the
    // next one taken is still "u14".
    store.AddRequest("sixteenth");
    EXPECT_EQ(store.Count(), 15u);
    EXPECT_EQ(store.ConsumeRequest(), "u14");
}

TEST_F(NetworkHandlerTest, ReachabilityFollowsTheEngine) {
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::NotReachable);
    EXPECT_TRUE(NetworkHandler::IsNetworkNotReachable());
    Engine::Network::SetReachabilityOverride(Engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(NetworkHandler::IsNetworkNotReachable());
    // Hands reachability back to the engine so the override does not leak into later tests. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    Engine::Network::SetReachabilityOverride(std::nullopt);
}

} // namespace
} // namespace Vantrel::CrossPromo::Testing
