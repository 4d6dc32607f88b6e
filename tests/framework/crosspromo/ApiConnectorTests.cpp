/*
 * Checks how route patterns are filled, how a GET request validates its arguments, and how it
 * behaves against a loopback HTTP server. The route and argument tests need no server. The fixture
 * tests share one static server whose whitelist handler notes the Accept header under a mutex and
 * answers with fixed JSON. Such a test sends a request, pumps until it has ended, and then
 * compares the parsed data, the request's state, the headers the server saw and the captured log
 * lines. The last test blocks its own thread instead of pumping.
 */
#include "../kernel/LogCapture.h"

#include "engine/core/Reflect.h"
#include "engine/net/NetTestSupport.h"
#include "framework/crosspromo/waterfallsource/apiconnector/JsonApiGetRequest.h"
#include "framework/kernel/ArgumentNullException.h"
#include "framework/kernel/ArgumentOutOfRangeException.h"
#include "framework/kernel/KeyNotFoundException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Testing {

// Both field names must match the keys in the JSON text that the loopback handler sends, since the
// reflected names are what ties the answer to this type.
struct WhitelistReply {
    std::string productId;
    int count = 0;
};
ENGINE_REFLECT(WhitelistReply, "Tests.CrossPromo.ApiConnector.WhitelistReply", FIELD(productId), FIELD(count));

namespace {

using Networking::ApiGetRequest;
using Networking::JsonApiGetRequest;
using Networking::Route;
using Vantrel::Testing::LogCapture;
using Severity = FilteredLogger::Severity;

// Serves for route parameters and for request headers alike, so its keys are taken as written: a
// placeholder key has to bring its own braces.
OrderedMap<std::string> Map(std::initializer_list<std::pair<const char*, const char*>> entries) {
    OrderedMap<std::string> map;
    for (const auto& [key, value] : entries)
        map.Add(key, value);
    return map;
}

TEST(ApiConnectorRoute, FillsEveryPlaceholderByItsKeyWithBraces) {
    struct Case {
        const char* pattern;
        OrderedMap<std::string> parameters;
        const char* built;
    };
    // One entry fills a repeated placeholder, so "api/{x}{x}" with 7 gives "api/77". Braces around
    // text with spaces do not count as a placeholder: that row has an empty map, yet the text
    // passes through unchanged instead of failing.
    const Case cases[] = {
        {"a/{x}/b/{y}", Map({{"{x}", "1"}, {"{y}", "2"}}), "a/1/b/2"},
        {"api/Whitelists/{productId}", Map({{"{productId}", "com.orvik.kart"}}), "api/Whitelists/com.orvik.kart"},
        {"api/{x}{x}", Map({{"{x}", "7"}}), "api/77"},
        {"api/plain", {}, "api/plain"},
        {"api/{not a key}", {}, "api/{not a key}"},
    };
    for (const Case& c : cases) {
        const Route route(c.pattern, c.parameters);
        EXPECT_EQ(route.Build(), c.built) << c.pattern;
        EXPECT_EQ(route.ToString(), c.built) << c.pattern;
    }
}

TEST(ApiConnectorRoute, APlaceholderWithoutItsKeyFails) {
    // A partly matching map is not enough: {x} has a value but {y} has none, and the result is an
    // exception rather than "a/1/b/{y}".
    EXPECT_THROW(Route("a/{x}/b/{y}", Map({{"{x}", "1"}})).Build(), KeyNotFoundException);
    // The key is the whole placeholder: the bare name does not fill it.
    EXPECT_THROW(Route("a/{x}", Map({{"x", "1"}})).Build(), KeyNotFoundException);
}

TEST(ApiConnectorRequest, TheAddressJoinsTheBaseAndTheRouteAndArgumentsAreChecked) {
    ApiGetRequest request("http://h", Route("r/{id}", Map({{"{id}", "5"}})));
    EXPECT_EQ(request.Url(), "http://h/r/5");
    EXPECT_FALSE(request.IsSent());
    EXPECT_THROW(request.SetTimeout(-1), ArgumentOutOfRangeException);
    request.SetTimeout(3);
    EXPECT_EQ(request.Timeout(), 3);
    EXPECT_THROW(request.Send({}), ArgumentNullException);
    JsonApiGetRequest<WhitelistReply> json("http://h", Route("r"));
    // The empty callback is spelled out as a typed std::function to pick the callback overload.
    // The exception must come before the request is marked as sent, which the next check confirms.
    EXPECT_THROW(json.Send(std::function<void(std::shared_ptr<WhitelistReply>)>()), ArgumentNullException);
    EXPECT_FALSE(json.IsSent());
}

// The server is started once for the suite and outlives each single test, so the recorded headers
// have to be cleared in SetUp. Otherwise the exact comparisons with Accepts() would also see
// requests of earlier tests.
class ApiConnectorLoopbackTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _server = std::make_unique<Servers::HttpServer>(Servers::HttpServer::Options{});
        Servers::AddTestRoutes(*_server);
        // The path is registered as a prefix: the tests ask for different tails below it
        // (com.orvik.kart, x, a) and get the same answer.
        _server->Handle("/api/Whitelists/", [](Servers::HttpExchange& exchange) {
            {
                // The lock covers just the recording and is released before the answer goes out,
                // so a test that wakes on the answer finds its header already in the list.
                std::lock_guard lock(_mutex);
                _accepts.emplace_back(exchange.Request()[boost::beast::http::field::accept]);
            }
            exchange.Respond(200, R"({"productId":"com.orvik.kart","count":3})",
                             {{"Content-Type", "application/json"}});
        });
        _server->Start();
    }
    static void TearDownTestSuite() { _server.reset(); }
    void SetUp() override {
        std::lock_guard lock(_mutex);
        _accepts.clear();
    }

    static std::string BaseUrl() { return _server->BaseUrl(); }
    // Returns a copy made under the lock, so the caller can compare it while the handler is free
    // to record more.
    static std::vector<std::string> Accepts() {
        std::lock_guard lock(_mutex);
        return _accepts;
    }
    // A fatal assertion cannot be used in a function that returns a value, so a wait that runs out
    // is recorded as a failure and Result() is still called.
    template <class T> static T Await(Engine::Awaitable<T> task) {
        EXPECT_TRUE(NetTest::PumpUntil([&] { return task.IsCompleted(); })) << "the request did not end";
        return task.Result();
    }

private:
    static inline std::unique_ptr<Servers::HttpServer> _server;
    static inline std::mutex _mutex;
    static inline std::vector<std::string> _accepts;
};

TEST_F(ApiConnectorLoopbackTest, AJsonAnswerIsReadIntoDataAndTheServerSawTheAcceptHeader) {
    LogCapture logs(Severity::Info | Severity::Warning | Severity::Error);
    JsonApiGetRequest<WhitelistReply> request(BaseUrl(), Route("api/Whitelists/{productId}",
                                                               Map({{"{productId}", "com.orvik.kart"}})));
    const std::shared_ptr<WhitelistReply> data = Await(request.SendAsync());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->productId, "com.orvik.kart");
    EXPECT_EQ(data->count, 3);
    EXPECT_TRUE(request.HasSucceeded);
    EXPECT_EQ(request.ResponseCode(), 200);
    // The test sets no header itself, so this value is the request's own default. Comparing the
    // whole list also proves that the server was asked exactly once.
    EXPECT_EQ(Accepts(), std::vector<std::string>{"application/json"});
    EXPECT_TRUE(logs.Contains("[ApiConnector] Api get request succeeded with code 200. Full Url: " + BaseUrl() +
                              "/api/Whitelists/com.orvik.kart."));
}

TEST_F(ApiConnectorLoopbackTest, AdditionalHeadersReplaceOneOfTheSameName) {
    JsonApiGetRequest<WhitelistReply> request(BaseUrl(), Route("api/Whitelists/x"),
                                              Map({{"accept", "text/json"}, {"x-extra", "1"}}));
    // Two, not three: the given "accept" takes the place of the default Accept because header
    // names are compared without regard to case, and "x-extra" is added beside it.
    EXPECT_EQ(request.RequestHeaders.Count(), 2u);
    ASSERT_NE(Await(request.SendAsync()), nullptr);
    EXPECT_EQ(Accepts(), std::vector<std::string>{"text/json"});
}

TEST_F(ApiConnectorLoopbackTest, ANotFoundAnswerIsAProtocolErrorAndDataStaysEmpty) {
    LogCapture logs;
    JsonApiGetRequest<WhitelistReply> request(BaseUrl(), Route("status/404"));
    // A failed request still completes its awaitable; the failure shows as null data and in the
    // request's state, not as an exception.
    EXPECT_EQ(Await(request.SendAsync()), nullptr);
    EXPECT_FALSE(request.HasSucceeded);
    EXPECT_EQ(request.ResponseCode(), 404);
    EXPECT_EQ(request.Data(), nullptr);
    EXPECT_TRUE(logs.Contains("[ApiConnector] The request succeeded in communicating with the server, but received "
                              "an error defined by connection protocol. Error: HTTP/1.1 404."));
}

TEST_F(ApiConnectorLoopbackTest, ASecondSendOnlyWarnsAndACallbackComesWithTheEndedRequest) {
    LogCapture logs;
    JsonApiGetRequest<WhitelistReply> request(BaseUrl(), Route("api/Whitelists/a"));
    std::vector<std::shared_ptr<WhitelistReply>> answers;
    request.Send([&](std::shared_ptr<WhitelistReply> data) { answers.push_back(std::move(data)); });
    EXPECT_TRUE(request.IsSent());
    // Fatal on purpose, since the next lines index answers[0].
    ASSERT_TRUE(NetTest::PumpUntil([&] { return !answers.empty(); }));
    ASSERT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[0]->count, 3);

    const std::string warning = "[ApiConnector] Request has already been sent. To see if the request has been "
                                "finished check IsDone property.";
    // Sending again does not fail: it logs the warning and hands out the data of the first
    // exchange.
    const std::shared_ptr<WhitelistReply> again = Await(request.SendAsync());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->count, 3);
    EXPECT_TRUE(logs.Contains(warning));
    // A later callback request on an ended send answers at once, with no second exchange.
    request.Send([&](std::shared_ptr<WhitelistReply> data) { answers.push_back(std::move(data)); });
    // Checked without pumping in between, which shows that the callback ran inside Send.
    EXPECT_EQ(answers.size(), 2u);
    // Three sends were made on this request, yet the server saw one exchange.
    EXPECT_EQ(Accepts().size(), 1u);
}

TEST_F(ApiConnectorLoopbackTest, BlockThreadOnTheMainThreadEndsAtTheTimeOutWithAConnectionError) {
    // Registers the current thread as the main one, so the blocking wait below is exercised on the
    // thread that would otherwise have to deliver the completion.
    Engine::MainThreadQueue::SetMainThread();
    LogCapture logs;
    ApiGetRequest request(BaseUrl(), Route("hang"));
    request.SetTimeout(1);
    request.BlockThread = true;
    const auto started = std::chrono::steady_clock::now();
    Engine::Awaitable<void> sent = request.SendAsync();
    // Nothing of the frame loop ran: the wait happened on this thread, for the exchange itself.
    EXPECT_TRUE(sent.IsCompleted());
    const auto waited = std::chrono::steady_clock::now() - started;
    // The time-out is 1 s. The lower bound leaves 100 ms for clock and timer differences, and the
    // wide upper bound only rules out a wait that ignores the time-out.
    EXPECT_GE(waited, std::chrono::milliseconds(900));
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_FALSE(request.HasSucceeded);
    EXPECT_TRUE(request.IsDone());
    const std::vector<std::string> texts = logs.Texts();
    ASSERT_EQ(texts.size(), 1u);
    // Position 0 makes this a prefix test, as the error text after it depends on the network
    // layer.
    EXPECT_EQ(texts[0].rfind("[ApiConnector] A connection error occured during a network call. Error: ", 0), 0u)
        << texts[0];
    // The completion that the client still posts to the main thread changes nothing.
    Engine::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(request.HasSucceeded);
}

} // namespace
} // namespace Vantrel::CrossPromo::WaterfallSource::ApiConnector::Testing
