/*
 * Runs the HTTP client against plain and TLS servers on the loopback interface and checks what
 * reaches the caller. Most tests build a request with Get, adjust it and hand it to SendAndWait,
 * which plays frames until the callback has delivered a response on the test's own thread. The
 * servers live as long as a test suite, and derived fixtures add parameters or a temporary folder.
 * Several tests send a second request after a failure, because all exchanges share one network
 * loop that must survive it. The last test covers process exit and therefore runs in a child
 * process.
 */
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/ThreadPool.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using NetTest::PumpUntil;

// Filled by the callback and read by the test. The empty optional means that no response has come
// yet, and the count exposes a callback that runs twice.
struct Outcome {
    std::optional<HttpResponse> response;
    int calls = 0;
    std::thread::id thread;
};

// The servers are started once per suite, not per test. Each derived fixture is a suite of its own
// and gets fresh ones; suites run one after another, so they can share the static pointer.
class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { _peers = std::make_unique<NetTest::LoopbackPeers>(); }
    static void TearDownTestSuite() { _peers.reset(); }
    // The setting belongs to the whole process, so a CA file set by one test would otherwise still
    // be in force when a later test expects the certificate to be refused.
    void TearDown() override { HttpClient::SetExtraCaFile(""); }

    static std::string PlainUrl(const std::string& path) { return _peers->Plain().BaseUrl() + path; }
    static std::string TlsUrl(const std::string& path) { return _peers->Tls().BaseUrl() + path; }
    static std::string CaFile() { return _peers->CaFile(); }

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        // A limit on every request turns an exchange that hangs into a reported timeout; tests
        // that need another limit overwrite it.
        request.timeoutSeconds = 10;
        return request;
    }

    // Sends, plays frames until the callback has run, and checks it ran once, on this thread.
    static HttpResponse SendAndWait(HttpRequest request, HttpOperation* operation = nullptr) {
        // Owned jointly with the callback: if the wait gives up and this function returns, a late
        // callback still writes to live memory.
        auto outcome = std::make_shared<Outcome>();
        HttpOperation sent = HttpClient::Send(std::move(request), [outcome](const HttpResponse& response) {
            outcome->response = response;
            ++outcome->calls;
            outcome->thread = std::this_thread::get_id();
        });
        if (operation) *operation = sent;
        // EXPECT is used because ASSERT returns without a value and cannot appear in a function
        // that returns one. After a failed wait the code therefore runs on, and a default response
        // is returned at the end.
        EXPECT_TRUE(PumpUntil([&] { return outcome->response.has_value(); })) << "no callback";
        EXPECT_EQ(outcome->calls, 1);
        // Callers may touch their own state in the callback without a lock, which holds only if it
        // runs on the thread that plays the frames.
        EXPECT_EQ(outcome->thread, std::this_thread::get_id());
        EXPECT_TRUE(sent.isDone());
        return outcome->response.value_or(HttpResponse{});
    }

    static std::unique_ptr<NetTest::LoopbackPeers> _peers;
};

std::unique_ptr<NetTest::LoopbackPeers> HttpClientTest::_peers;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Port 0 lets the system pick a free port. The acceptor closes on return, so nothing listens there
// and a connection is refused.
std::uint16_t UnusedLoopbackPort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

TEST_F(HttpClientTest, OkResponseCarriesStatusBodyAndHeaders) {
    HttpResponse response = SendAndWait(Get(PlainUrl("/ok")));
    EXPECT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.BodyText(), "hello");
    // The odd spelling is deliberate: header names are looked up without regard to case.
    EXPECT_EQ(response.headers.Get("x-TEST"), "yes");
    EXPECT_EQ(response.headers.Get("Content-Length"), "5");
    EXPECT_FALSE(response.IsNetworkError());
    EXPECT_FALSE(response.IsHttpError());
}

// HttpClientTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class HttpErrorStatus : public HttpClientTest, public ::testing::WithParamInterface<int> {};

// An error status is still a complete answer: the exchange itself worked, so it is no network
// error and its body stays readable.
TEST_P(HttpErrorStatus, IsAnHttpErrorWithItsBody) {
    int code = GetParam();
    HttpResponse response = SendAndWait(Get(PlainUrl("/status/" + std::to_string(code))));
    EXPECT_EQ(response.statusCode, code);
    EXPECT_TRUE(response.IsHttpError());
    EXPECT_FALSE(response.IsNetworkError());
    EXPECT_EQ(response.BodyText(), "status " + std::to_string(code));
}

INSTANTIATE_TEST_SUITE_P(, HttpErrorStatus, ::testing::Values(404, 422, 500, 503));

TEST_F(HttpClientTest, RefusedPortIsAConnectError) {
    HttpRequest request = Get("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/ok");
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::Connect) << response.errorMessage;
    EXPECT_TRUE(response.IsNetworkError());
    EXPECT_FALSE(response.IsHttpError());
    EXPECT_FALSE(response.errorMessage.empty());
}

TEST_F(HttpClientTest, ANameUnderTheReservedInvalidLabelFailsToResolve) {
    HttpResponse response = SendAndWait(Get("https://receiver.invalid:8443/collect"));
    EXPECT_EQ(response.error, HttpError::Resolve) << response.errorMessage;
    // The message names the host alone, without scheme, port or path.
    EXPECT_EQ(response.errorMessage, "Could not resolve host: receiver.invalid");
    EXPECT_TRUE(response.IsNetworkError());
}

// Both limits are in seconds; expectedSeconds repeats the one that should end the exchange.
struct TimeoutCase {
    const char* name;
    const char* path;
    double timeoutSeconds;
    double stallTimeoutSeconds;
    double expectedSeconds;
};

class StalledExchange : public HttpClientTest, public ::testing::WithParamInterface<TimeoutCase> {};

TEST_P(StalledExchange, FailsAsATimeoutOnceTheLimitPasses) {
    const TimeoutCase& c = GetParam();
    HttpRequest request = Get(PlainUrl(c.path));
    request.timeoutSeconds = c.timeoutSeconds;
    request.stallTimeoutSeconds = c.stallTimeoutSeconds;
    // A steady clock keeps changes to the system time out of the measurement.
    auto start = std::chrono::steady_clock::now();
    HttpResponse response = SendAndWait(std::move(request));
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(response.error, HttpError::Timeout) << response.errorMessage;
    EXPECT_TRUE(response.IsNetworkError());
    EXPECT_FALSE(response.IsHttpError());
    EXPECT_TRUE(response.body.empty()) << "a partial body is not handed out";
    // Only a lower bound is checked, with a tenth of slack: a limit of 1.0 must take at least 0.9
    // seconds. A slow machine takes longer and still passes.
    EXPECT_GE(elapsed, c.expectedSeconds * 0.9);
}

// Where the stall limit is under test, the overall limit is 30 seconds, so the two cannot be
// confused. The last argument turns each case's name into the test's name, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(, StalledExchange,
                         ::testing::Values(TimeoutCase{"Overall", "/stall", 1.0, 0, 1.0},
                                           TimeoutCase{"StalledBody", "/stall", 30.0, 1.0, 1.0},
                                           TimeoutCase{"NoAnswer", "/hang", 30.0, 0.5, 0.5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, AbortEndsTheExchangeAsAborted) {
    auto outcome = std::make_shared<Outcome>();
    HttpOperation operation =
        HttpClient::Send(Get(PlainUrl("/stall")), [outcome](const HttpResponse& response) {
            outcome->response = response;
            ++outcome->calls;
        });
    // The path never completes by itself, so only Abort can end this operation.
    EXPECT_FALSE(operation.isDone());
    operation.Abort();
    // Aborting does not drop the callback: it still comes, once, and reports Aborted.
    ASSERT_TRUE(PumpUntil([&] { return outcome->response.has_value(); }));
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(outcome->response->error, HttpError::Aborted);
    EXPECT_TRUE(outcome->response->IsNetworkError());
    EXPECT_TRUE(operation.isDone());
    EXPECT_EQ(operation.response().error, HttpError::Aborted);
    operation.Abort(); // after the end: nothing happens
}

// Each test gets a folder of its own, so its listing shows exactly what the client left there,
// temporary files included.
class Download : public HttpClientTest {
protected:
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    NetTest::TemporaryFolder _folder;
};

TEST_F(Download, WritesTheFileWithRisingProgress) {
    constexpr std::uint64_t Size = 3u * 1024 * 1024;
    // The mutex allows the handler to run on another thread than the test, which copies the list
    // under the same lock further down.
    auto seen = std::make_shared<std::pair<std::mutex, std::vector<float>>>();
    HttpRequest request = Get(PlainUrl("/download?bytes=" + std::to_string(Size)));
    request.downloadPath = (_folder.Path() / "track.bin").string();
    request.onProgress = [seen](float fraction) {
        std::lock_guard lock(seen->first);
        seen->second.push_back(fraction);
    };

    auto outcome = std::make_shared<Outcome>();
    // The request is copied here, not moved, because its downloadPath is needed again to open the
    // file.
    HttpOperation operation =
        HttpClient::Send(request, [outcome](const HttpResponse& r) { outcome->response = r; });
    float lastPolled = 0.0f;
    bool pollRose = true;
    ASSERT_TRUE(PumpUntil([&] {
        float now = operation.progress();
        // Equal values are accepted, as several frames can pass before more data arrives. The
        // reports to the handler are held to a stricter rule below.
        pollRose = pollRose && now >= lastPolled;
        lastPolled = now;
        return outcome->response.has_value();
    }));

    const HttpResponse& response = *outcome->response;
    ASSERT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_TRUE(response.body.empty()) << "the body went to the file";
    EXPECT_TRUE(pollRose);
    EXPECT_FLOAT_EQ(operation.progress(), 1.0f);

    std::vector<float> fractions;
    {
        std::lock_guard lock(seen->first);
        fractions = seen->second;
    }
    ASSERT_GE(fractions.size(), 3u) << "progress is reported while the body arrives";
    // The search looks for a neighbour that is not greater than the one before it; reaching the
    // end means the values rise strictly, without repeats.
    EXPECT_EQ(std::adjacent_find(fractions.begin(), fractions.end(), std::greater_equal<float>{}),
              fractions.end())
        << "each report is higher than the one before";
    // A first report strictly between 0 and 1 shows that progress came during the transfer and not
    // just at its end.
    EXPECT_GT(fractions.front(), 0.0f);
    EXPECT_LT(fractions.front(), 1.0f);
    EXPECT_FLOAT_EQ(fractions.back(), 1.0f);

    std::ifstream file(request.downloadPath, std::ios::binary);
    std::vector<std::uint8_t> content((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
    ASSERT_EQ(content.size(), Size);
    // Checking every 4099th byte keeps the test quick, at 768 samples for 3 MiB. The stride is 3
    // more than 4096, so the samples drift through blocks of that size, and a block that is
    // swapped or repeated is likely to show.
    for (std::uint64_t i = 0; i < Size; i += 4099)
        ASSERT_EQ(content[i], Servers::DownloadPatternByte(i)) << i;
    // Checked separately because the stride does not land on the last byte.
    EXPECT_EQ(content.back(), Servers::DownloadPatternByte(Size - 1));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"track.bin"}) << "no temporary file is left";
}

TEST_F(Download, ReplacesAnExistingFileOnlyWhenComplete) {
    std::string target = (_folder.Path() / "data.bin").string();
    // The unnamed stream is closed at the end of this statement, so the old content is on disk
    // before the request starts.
    std::ofstream(target) << "old";
    HttpRequest request = Get(PlainUrl("/stall"));
    request.downloadPath = target;
    request.timeoutSeconds = 1;
    EXPECT_EQ(SendAndWait(request).error, HttpError::Timeout);
    std::ifstream kept(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");

    // SendAndWait was given a copy, so the same request, with its path and limit, can be sent
    // again. The old file must survive the failure above and give way to the complete download.
    request.url = PlainUrl("/download?bytes=10");
    EXPECT_EQ(SendAndWait(request).error, HttpError::None);
    EXPECT_EQ(std::filesystem::file_size(target), 10u);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"data.bin"});
}

// The status is that of the answer as far as it came: a transfer that breaks off after its headers
// has an error and still reports 200.
struct FailedDownloadCase {
    const char* name;
    const char* path;
    HttpError error;
    long status;
};

class FailedDownload : public Download, public ::testing::WithParamInterface<FailedDownloadCase> {};

TEST_P(FailedDownload, LeavesNoFileBehind) {
    const FailedDownloadCase& c = GetParam();
    HttpRequest request = Get(PlainUrl(c.path));
    request.downloadPath = (_folder.Path() / "asset.bin").string();
    request.timeoutSeconds = 1;
    // All cases share this cap, but only the 5000-byte body is meant to exceed it.
    request.maxBodyBytes = 1000;
    HttpResponse response = SendAndWait(std::move(request));
    // A 404 has no transfer error, yet it must not create the file either: the caller would find
    // an error page under the asset's name.
    EXPECT_EQ(response.error, c.error) << response.errorMessage;
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_TRUE(FolderEntries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    , FailedDownload,
    ::testing::Values(FailedDownloadCase{"Stalled", "/stall", HttpError::Timeout, 200},
                      FailedDownloadCase{"NotFound", "/status/404", HttpError::None, 404},
                      FailedDownloadCase{"OverCap", "/download?bytes=5000", HttpError::Other, 200}),
    [](const auto& p) { return std::string(p.param.name); });

// The body of an error answer goes to memory even though a download path is set, so the caller can
// read the reason.
TEST_F(HttpClientTest, NotFoundDownloadKeepsTheErrorBodyInMemory) {
    NetTest::TemporaryFolder folder;
    HttpRequest request = Get(PlainUrl("/status/404"));
    request.downloadPath = (folder.Path() / "x.bin").string();
    EXPECT_EQ(SendAndWait(std::move(request)).BodyText(), "status 404");
}

TEST_F(HttpClientTest, BodyOverTheCapFails) {
    HttpRequest request = Get(PlainUrl("/download?bytes=100000"));
    request.maxBodyBytes = 1000;
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::Other);
    EXPECT_TRUE(response.body.empty());
}

struct EndlessCase {
    const char* name;
    const char* path;
    bool decompress;
    std::int64_t cap; // 0: the request's default
};

class EndlessBody : public HttpClientTest, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(EndlessBody, FailsAtTheCapAndLeavesTheNetworkRunning) {
    const EndlessCase& c = GetParam();
    HttpRequest request = Get(PlainUrl(c.path));
    request.automaticDecompression = c.decompress;
    // Without a cap of its own, the case relies on the request's default, and the expected message
    // is built from the same value.
    if (c.cap > 0) request.maxMemoryBodyBytes = c.cap;
    const std::int64_t cap = c.cap > 0 ? c.cap : HttpRequest::DefaultMaxMemoryBodyBytes;
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::Other);
    // HttpError::Other covers several failures, so the text is compared to prove that the cap
    // ended this one. It quotes the cap in force, for example 1048576 for 1 << 20.
    EXPECT_EQ(response.errorMessage, "The response body is larger than " + std::to_string(cap) + " bytes");
    EXPECT_TRUE(response.body.empty());

    // A fresh request shows that the broken-off exchange did not stop or block the shared network
    // loop.
    HttpResponse next = SendAndWait(Get(PlainUrl("/ok")));
    EXPECT_EQ(next.error, HttpError::None) << next.errorMessage;
    EXPECT_EQ(next.BodyText(), "hello");
}

INSTANTIATE_TEST_SUITE_P(, EndlessBody,
                         ::testing::Values(EndlessCase{"PlainWithDefaultCap", "/endless", false, 0},
                                           EndlessCase{"PlainWithItsOwnCap", "/endless", false, 1 << 20},
                                           EndlessCase{"InflatedWithDefaultCap", "/endless?gzip=1", true, 0},
                                           EndlessCase{"InflatedWithItsOwnCap", "/endless?gzip=1", true,
                                                       1 << 20}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(HttpClientTest, AThrowingProgressHandlerFailsOnlyItsOwnRequest) {
    HttpRequest request = Get(PlainUrl("/download?bytes=100000"));
    // The exception must not escape into the network loop: it ends this request as a failure, with
    // its text kept in the error message.
    request.onProgress = [](float) { throw std::runtime_error("handler broke"); };
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::Other);
    EXPECT_NE(response.errorMessage.find("handler broke"), std::string::npos) << response.errorMessage;

    HttpResponse next = SendAndWait(Get(PlainUrl("/ok")));
    EXPECT_EQ(next.error, HttpError::None) << next.errorMessage;
    EXPECT_EQ(next.BodyText(), "hello");
}

TEST_F(HttpClientTest, ADownloadToAFileIsNotHeldToTheMemoryCap) {
    NetTest::TemporaryFolder folder;
    HttpRequest request = Get(PlainUrl("/download?bytes=300000"));
    request.downloadPath = (folder.Path() / "big.bin").string();
    // The memory cap is far below the 300000 bytes sent. It limits bodies held in memory, so
    // writing to a file may pass it; maxBodyBytes is the limit that applies to downloads as well.
    request.maxMemoryBodyBytes = 1000;
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "big.bin"), 300000u);
}

struct RedirectCase {
    int code;
    bool follow;
};

class Redirect : public HttpClientTest, public ::testing::WithParamInterface<RedirectCase> {};

// When redirects are not followed, the 301 or 302 is the final answer: its Location is handed out
// as the server wrote it, and it counts as neither a network nor an HTTP error.
TEST_P(Redirect, IsFollowedOrExposedAsAsked) {
    const RedirectCase& c = GetParam();
    HttpRequest request = Get(PlainUrl("/redirect/" + std::to_string(c.code)));
    request.followRedirects = c.follow;
    HttpResponse response = SendAndWait(std::move(request));
    ASSERT_EQ(response.error, HttpError::None) << response.errorMessage;
    if (c.follow) {
        EXPECT_EQ(response.statusCode, 200);
        EXPECT_EQ(response.BodyText(), "hello");
        EXPECT_EQ(response.headers.Get("X-Test"), "yes");
        EXPECT_FALSE(response.headers.Contains("Location")) << "only the final response's headers";
    } else {
        EXPECT_EQ(response.statusCode, c.code);
        EXPECT_EQ(response.headers.Get("location"), "/ok");
        EXPECT_FALSE(response.IsHttpError());
    }
}

INSTANTIATE_TEST_SUITE_P(, Redirect,
                         ::testing::Values(RedirectCase{301, true}, RedirectCase{302, true},
                                           RedirectCase{301, false}, RedirectCase{302, false}));

TEST_F(HttpClientTest, SelfSignedCertificateIsRefusedByDefault) {
    HttpResponse response = SendAndWait(Get(TlsUrl("/ok")));
    EXPECT_EQ(response.error, HttpError::Tls) << response.errorMessage;
    // The handshake fails before any HTTP is exchanged, so there is no status.
    EXPECT_EQ(response.statusCode, 0);
}

TEST_F(HttpClientTest, TestCaOfTheRequestIsTrusted) {
    HttpRequest request = Get(TlsUrl("/ok"));
    request.extraCaFile = CaFile();
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.BodyText(), "hello");

    // Trust given to one request does not carry over to the next through a reused connection.
    EXPECT_EQ(SendAndWait(Get(TlsUrl("/ok"))).error, HttpError::Tls);
}

TEST_F(HttpClientTest, ProcessWideTestCaIsTrusted) {
    HttpClient::SetExtraCaFile(CaFile());
    HttpResponse response = SendAndWait(Get(TlsUrl("/echo")));
    EXPECT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.statusCode, 200);
}

// A CA file that cannot be read has to fail the request rather than be ignored.
TEST_F(HttpClientTest, UnreadableCaFileFailsAsTls) {
    HttpRequest request = Get(TlsUrl("/ok"));
    request.extraCaFile = "/nonexistent/ca.pem";
    EXPECT_EQ(SendAndWait(std::move(request)).error, HttpError::Tls);
}

struct MethodCase {
    HttpMethod method;
    const char* body;
};

class EchoedMethod : public HttpClientTest, public ::testing::WithParamInterface<MethodCase> {};

TEST_P(EchoedMethod, ReachesTheServerWithItsBody) {
    const MethodCase& c = GetParam();
    HttpRequest request = Get(PlainUrl("/echo"));
    request.method = c.method;
    request.body = Bytes(c.body);
    if (!request.body.empty()) request.contentType = "application/json";
    HttpResponse response = SendAndWait(std::move(request));
    ASSERT_EQ(response.error, HttpError::None) << response.errorMessage;
    EXPECT_EQ(response.headers.Get("X-Echo-Method"), std::string(HttpMethodName(c.method)));
    // The length header may be missing when no body is sent, which counts as 0.
    EXPECT_EQ(response.headers.Get("X-Echo-Content-Length").value_or("0"),
              std::to_string(std::strlen(c.body)));
    // An answer to HEAD never carries a body, so there is nothing to compare.
    if (c.method != HttpMethod::Head) {
        EXPECT_EQ(response.BodyText(), c.body);
    }
    if (std::strlen(c.body) > 0) {
        EXPECT_EQ(response.headers.Get("X-Echo-Content-Type"), "application/json");
    }
}

INSTANTIATE_TEST_SUITE_P(, EchoedMethod,
                         ::testing::Values(MethodCase{HttpMethod::Get, ""}, MethodCase{HttpMethod::Head, ""},
                                           MethodCase{HttpMethod::Delete, ""},
                                           MethodCase{HttpMethod::Post, "{\"a\":1}"},
                                           MethodCase{HttpMethod::Post, ""},
                                           MethodCase{HttpMethod::Put, "{\"b\":2}"},
                                           MethodCase{HttpMethod::Delete, "{\"c\":3}"}));

TEST_F(HttpClientTest, BinaryBodyTravelsUnchanged) {
    HttpRequest request = Get(PlainUrl("/echo"));
    request.method = HttpMethod::Post;
    // The cast keeps the low 8 bits, so 37 * 7 = 259 becomes 3. As 7 is odd, each run of 256 bytes
    // holds every value once, including zero and line breaks.
    for (int i = 0; i < 4096; ++i)
        request.body.push_back(static_cast<std::uint8_t>(i * 7));
    request.contentType = "application/octet-stream";
    // Copied first, because the request is moved into the call.
    std::vector<std::uint8_t> sent = request.body;
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.body, sent);
    EXPECT_EQ(response.headers.Get("X-Echo-Content-Type"), "application/octet-stream");
    // With an Expect header, the client would hold back the body until the server sends an interim
    // reply.
    EXPECT_FALSE(response.headers.Contains("X-Echo-Expect"));
}

// These are headers that HTTP libraries often set or manage themselves; the server echoes each one
// back so that the value received can be compared.
TEST_F(HttpClientTest, RestrictedHeadersAreSentAsGiven) {
    HttpRequest request = Get(PlainUrl("/echo"));
    request.headers.Set("User-Agent", "racer-test/1.0");
    request.headers.Set("Accept", "application/json");
    request.headers.Set("Referer", "https://example.test/page");
    request.headers.Set("If-Modified-Since", "Sat, 29 Oct 1994 19:43:31 GMT");
    request.headers.Set("Connection", "close");
    request.headers.Set("X-Custom", "");
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.headers.Get("X-Echo-User-Agent"), "racer-test/1.0");
    EXPECT_EQ(response.headers.Get("X-Echo-Accept"), "application/json");
    EXPECT_EQ(response.headers.Get("X-Echo-Referer"), "https://example.test/page");
    EXPECT_EQ(response.headers.Get("X-Echo-If-Modified-Since"), "Sat, 29 Oct 1994 19:43:31 GMT");
    EXPECT_EQ(response.headers.Get("X-Echo-Connection"), "close");
    EXPECT_EQ(response.headers.Get("X-Echo-X-Custom"), "");
}

// A line break in a value would end the header and turn the rest into a second one, here
// X-Injected. The whole request is refused, and the status of 0 fits a request that never got an
// answer.
TEST_F(HttpClientTest, HeaderValueWithLineBreakIsRefusedUnsent) {
    HttpRequest request = Get(PlainUrl("/echo"));
    request.headers.Set("X-Name", "a\r\nX-Injected: 1");
    HttpResponse response = SendAndWait(std::move(request));
    EXPECT_EQ(response.error, HttpError::Other);
    EXPECT_EQ(response.statusCode, 0);
}

// Other schemes are refused, so a file URL cannot be used to read local files through the client.
TEST_F(HttpClientTest, OnlyWebUrlsAreFetched) {
    HttpResponse response = SendAndWait(Get("file:///etc/hostname"));
    EXPECT_EQ(response.error, HttpError::Other);
    EXPECT_TRUE(response.body.empty());
}

TEST_F(HttpClientTest, ManyExchangesRunTogether) {
    constexpr int Count = 24;
    auto done = std::make_shared<std::vector<long>>();
    for (int i = 0; i < Count; ++i) {
        // The returned operation is dropped at once, which must not cancel the exchange. The list
        // needs no lock because the callbacks run on this thread, inside PumpUntil.
        HttpClient::Send(Get(PlainUrl(i % 2 ? "/ok" : "/status/404")),
                         [done](const HttpResponse& response) { done->push_back(response.statusCode); });
    }
    ASSERT_TRUE(PumpUntil([&] { return done->size() == Count; }));
    // Odd indices ask for /ok and even ones for the 404, so 24 requests give 12 of each.
    EXPECT_EQ(std::count(done->begin(), done->end(), 200), Count / 2);
    EXPECT_EQ(std::count(done->begin(), done->end(), 404), Count / 2);
}

TEST_F(HttpClientTest, SendSyncBlocksAWorkerUntilTheResponse) {
    // The test thread plays no frames while it waits, so SendSync must get its response without
    // the callback delivery that Send uses.
    auto future = std::async(std::launch::async, [] { return HttpClient::SendSync(Get(PlainUrl("/ok"))); });
    ASSERT_EQ(future.wait_for(10s), std::future_status::ready);
    HttpResponse response = future.get();
    EXPECT_EQ(response.statusCode, 200);
    EXPECT_EQ(response.BodyText(), "hello");
}

// At exit the network loop goes before the shared thread pool is joined; a worker that sends a
// request in between must get a failure at once, or the process never ends.
TEST(HttpClientAtExitDeathTest, ARequestSentByAWorkerAfterTheNetworkHasStoppedEndsAtOnce) {
    // In this style the child starts the test program afresh instead of going on from a fork,
    // which would lack the threads already running here.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Static objects are destroyed in reverse order of creation. Using the pool first and the
    // client second therefore makes the network loop go before the pool, which is the order under
    // test.
    EXPECT_EXIT(
        {
            alarm(20); // a hang ends the child with SIGALRM, not the test run
            ThreadPool::Shared().Submit([] {}).wait();
            const std::string url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/late";
            HttpRequest request;
            request.url = url;
            request.timeoutSeconds = 5;
            HttpClient::SendSync(request); // the network loop now exists, made after the pool
            ThreadPool::Shared().Enqueue([request] {
                // Gives the main thread time to enter exit and stop the network loop, so that the
                // request below is sent late.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                const HttpResponse late = HttpClient::SendSync(request);
                // The text goes to stderr because EXPECT_EXIT matches its pattern there. Both the
                // exit code 0 and the failure line are required, so a late request that is
                // answered fails the test too.
                std::fputs(late.IsNetworkError() ? "late request failed\n" : "late request answered\n", stderr);
            });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "late request failed");
}

} // namespace
} // namespace Engine
