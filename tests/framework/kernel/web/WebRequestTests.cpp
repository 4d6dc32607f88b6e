/*
 * Checks how a query string is built and how a web request sends it, reports its end and limits
 * the size of its answer. A payload turns its parameters into escaped text that the request adds
 * to its URL. After Send, the outcome is available through events, an optional callback and the
 * stored response. The tests play the main loop until one of these shows the end, except where
 * Send itself must fail.
 */
#include "../KernelNetworkPeers.h"

#include "framework/kernel/web/UrlEncodedPayload.h"
#include "framework/kernel/web/WebRequest.h"

#include <gtest/gtest.h>

namespace {

using Vantrel::Web::UrlEncodedPayload;
using Vantrel::Web::WebRequest;
using Vantrel::Web::WebResponse;

struct PayloadCase {
    UrlEncodedPayload::Parameters parameters;
    std::string text;
};
void PrintTo(const PayloadCase& c, std::ostream* out) {
    *out << (c.text.empty() ? "empty" : c.text);
}
class UrlEncodedPayloadText : public ::testing::TestWithParam<PayloadCase> {};

TEST_P(UrlEncodedPayloadText, EscapesKeysAndValues) {
    EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary(&GetParam().parameters)->Payload(), GetParam().text);
}

// Keys are escaped like values: the & and = inside "k&admin=1" become %26 and %3D, so they cannot
// split it into two parameters. A space becomes %20, not a plus sign, and é is escaped byte by
// byte as UTF-8. The leading question mark appears only when there is a parameter, so an empty
// list leaves the URL unchanged.
INSTANTIATE_TEST_SUITE_P(, UrlEncodedPayloadText,
                         ::testing::Values(PayloadCase{{{"a", "1"}, {"b", "x y"}}, "?a=1&b=x%20y"},
                                           PayloadCase{{{"k&admin=1", "v"}}, "?k%26admin%3D1=v"},
                                           PayloadCase{{{"name", "\xC3\xA9~-._"}}, "?name=%C3%A9~-._"},
                                           PayloadCase{{}, ""}));

TEST(UrlEncodedPayload, ANullListGivesAnEmptyText) {
    // A null list still yields a payload object, so Payload can be called without a check.
    EXPECT_EQ(UrlEncodedPayload::CreateFromDictionary(nullptr)->Payload(), "");
}

class WebRequestTest : public Vantrel::Testing::KernelNetworkTest {};

TEST_F(WebRequestTest, AServerErrorFinishesFailedWithItsBodyAndCode) {
    auto request = std::make_shared<WebRequest>(Servers().Tls().BaseUrl() + "/status/500");
    request->SetDispatchEventsInMainThread(true);
    std::vector<std::string> events;
    int callbacks = 0;
    request->Succeeded.Add([&] { events.push_back("Succeeded"); });
    request->Failed.Add([&] { events.push_back("Failed"); });
    request->Executed.Add([&] { events.push_back("Executed"); });
    request->Send([&](const WebResponse&) { ++callbacks; });
    ASSERT_TRUE(PlayUntil([&] { return callbacks > 0; }));
    // Leaves time for events after the callback and for a wrongly repeated callback, which the
    // exact counts below would reveal.
    PlayFor(std::chrono::milliseconds(50));
    // An HTTP error still produces a response, with its body and code kept; only success is false.
    ASSERT_TRUE(request->HasResponse());
    EXPECT_FALSE(request->Response()->success);
    EXPECT_EQ(request->Response()->Text, "status 500");
    EXPECT_EQ(request->Response()->code, 500);
    EXPECT_EQ(events, (std::vector<std::string>{"Failed", "Executed"}));
    EXPECT_EQ(callbacks, 1);
}

TEST_F(WebRequestTest, SendsTheQueryHeadersAndAuthorization) {
    UrlEncodedPayload::Parameters parameters{{"q", "a b"}};
    auto request = std::make_shared<WebRequest>(Servers().Tls().BaseUrl() + "/echo",
                                                UrlEncodedPayload::CreateFromDictionary(&parameters));
    EXPECT_EQ(request->FullUrl(), Servers().Tls().BaseUrl() + "/echo?q=a%20b");
    EXPECT_EQ(request->Method(), "GET");
    request->SetRequestHeader("X-Custom", "one");
    // Header names are matched without regard to case, so this replaces the first value and does
    // not add a second header.
    request->SetRequestHeader("x-custom", "two");
    request->SetAuthorization("Bearer token");
    request->SetDispatchEventsInMainThread(true);
    bool done = false;
    request->Send([&](const WebResponse& response) {
        // The flag proves that the callback ran; without it the expectations inside could be
        // skipped unnoticed.
        done = true;
        EXPECT_TRUE(response.success);
        EXPECT_EQ(response.code, 200);
    });
    ASSERT_TRUE(PlayUntil([&] { return done; }));
    EXPECT_EQ(request->GetResponseHeader("X-Echo-x-custom"), "two");
    EXPECT_EQ(request->GetResponseHeader("X-Echo-Authorization"), "Bearer token");
    EXPECT_FALSE(request->GetResponseHeader("X-Echo-X-Missing").has_value());
}

TEST_F(WebRequestTest, AHeaderThatWouldEndItsLineFailsAtOnce) {
    auto request = std::make_shared<WebRequest>(Servers().Tls().BaseUrl() + "/ok");
    // The line break in the value would end this header and turn the rest into a header of its
    // own.
    request->SetRequestHeader("X-Bad", "a\r\nX-Injected: 1");
    bool failed = false;
    request->Send([&](const WebResponse& response) { failed = !response.success; });
    // Read right after Send with no frames played, so the refusal has to reach the callback before
    // Send returns.
    EXPECT_TRUE(failed);
}

} // namespace

// Names from the unnamed namespace above stay visible in the rest of the file, so the fixture and
// the aliases can be used here.
TEST_F(WebRequestTest, AnEndlessResponseFailsAtItsCapAndTheNextRequestSucceeds) {
    auto endless = std::make_shared<WebRequest>(Servers().Tls().BaseUrl() + "/endless?gzip=1");
    EXPECT_EQ(endless->MaxResponseBytes(), WebRequest::DefaultMaxResponseBytes);
    endless->SetAutomaticDecompression(true);
    // 256 * 1024 is 262144, the number expected in the message below. The endless body never
    // finishes by itself, so the cap has to end the request.
    endless->SetMaxResponseBytes(256 * 1024);
    endless->SetDispatchEventsInMainThread(true);
    bool failed = false;
    endless->Failed.Add([&] { failed = true; });
    endless->Send();
    ASSERT_TRUE(PlayUntil([&] { return endless->HasResponse(); }));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(endless->Response()->success);
    EXPECT_EQ(endless->Response()->message, "The response body is larger than 262144 bytes");

    // A new request must work after the aborted one, which shows that cutting off the body left
    // nothing behind that blocks later requests.
    auto next = std::make_shared<WebRequest>(Servers().Tls().BaseUrl() + "/ok");
    next->SetDispatchEventsInMainThread(true);
    next->Send();
    ASSERT_TRUE(PlayUntil([&] { return next->HasResponse(); }));
    EXPECT_TRUE(next->Response()->success);
    EXPECT_EQ(next->Response()->Text, "hello");
}
