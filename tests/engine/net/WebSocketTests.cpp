/*
 * Drives WebSocket against loopback peers, in the clear and over TLS, through connecting,
 * messages, closing and failure. The calls take callbacks, so a test starts one, then pumps with
 * PumpUntil until a shared flag or optional is filled, and checks the outcome and the socket's
 * state. Results sit in shared_ptr objects that the callbacks hold too, so a callback that comes
 * after a wait has given up still writes to live memory. The peers are static and shared by the
 * tests of a suite.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <gtest/gtest.h>

#include "engine/net/NetTestSupport.h"
#include "engine/net/WebSocket.h"

namespace Engine {
namespace {

using NetTest::PumpUntil;

constexpr std::size_t ChunkSize = 1024;

// One whole message as the caller sees it, read in parts of ChunkSize bytes.
struct Received {
    // Set after the last part and after a failure alike, so a waiter has to look at result as
    // well.
    bool finished = false;
    WebSocketResult result;
    std::vector<std::uint8_t> data;
    WebSocketMessageType type = WebSocketMessageType::Binary;
    int parts = 0;
    std::size_t largestPart = 0;
    std::optional<WebSocketCloseStatus> closeStatus;
    std::string closeDescription;
    // The socket writes here while a receive is pending, so the buffer lives in the shared object
    // that the callback keeps alive.
    std::array<std::uint8_t, ChunkSize> buffer{};
};

// Reads one message by chaining receives: each callback stores its part and starts the next
// receive until endOfMessage or an error. The socket is captured by reference and so must stay
// alive while parts are still arriving.
void ReceiveInto(WebSocket& socket, const std::shared_ptr<Received>& into) {
    socket.ReceiveAsync(
        into->buffer, [&socket, into](const WebSocketResult& result, const WebSocketReceiveResult& part) {
            into->result = result;
            if (!result.Succeeded()) {
                into->finished = true;
                return;
            }
            ++into->parts;
            into->largestPart = std::max(into->largestPart, part.count);
            into->type = part.messageType;
            // Copied before the next receive, which reuses the buffer; bytes past part.count don't
            // belong to this part.
            into->data.insert(into->data.end(), into->buffer.begin(), into->buffer.begin() + part.count);
            if (part.messageType == WebSocketMessageType::Close) {
                into->closeStatus = part.closeStatus;
                into->closeDescription = part.closeStatusDescription;
            }
            if (part.endOfMessage) {
                into->finished = true;
            } else {
                // Started only after the previous receive has reported, since a second pending one
                // is refused with InvalidState.
                ReceiveInto(socket, into);
            }
        });
}

class WebSocketTest : public ::testing::Test {
protected:
    // Each suite built on this fixture gets its peers once, before its first test, so its tests
    // share them and must not stop them.
    static void SetUpTestSuite() { _peers = std::make_unique<NetTest::LoopbackPeers>(); }
    static void TearDownTestSuite() { _peers.reset(); }

    static std::string Url(bool secure, const std::string& path) {
        return (secure ? _peers->Tls() : _peers->Plain()).WebSocketBaseUrl() + path;
    }

    // Connects and pumps until the callback has run. If none comes, the caller gets a made-up
    // Other result with the text "timed out" instead of an empty optional.
    static WebSocketResult ConnectAndWait(WebSocket& socket, const std::string& url,
                                          CancellationToken cancellation = {}) {
        auto result = std::make_shared<std::optional<WebSocketResult>>();
        socket.ConnectAsync(url, cancellation, [result](const WebSocketResult& r) { *result = r; });
        EXPECT_TRUE(PumpUntil([&] { return result->has_value(); })) << "no connect callback";
        return result->value_or(WebSocketResult{WebSocketError::Other, 0, "timed out"});
    }

    static std::unique_ptr<WebSocket> Open(bool secure, const std::string& path) {
        auto socket = std::make_unique<WebSocket>();
        // Needed for TLS, where the peer's certificate is refused without this CA, and set before
        // connecting because the handshake checks it.
        socket->SetExtraCaFile(_peers->CaFile());
        WebSocketResult result = ConnectAndWait(*socket, Url(secure, path));
        EXPECT_TRUE(result.Succeeded()) << WebSocketErrorName(result.error) << ": " << result.message;
        EXPECT_EQ(socket->State(), WebSocketState::Open);
        return socket;
    }

    static std::shared_ptr<Received> ReceiveMessage(WebSocket& socket) {
        auto received = std::make_shared<Received>();
        ReceiveInto(socket, received);
        EXPECT_TRUE(PumpUntil([&] { return received->finished; })) << "no whole message";
        return received;
    }

    // Sends `data` as one message cut into frames of `frame` bytes; returns how many sends failed.
    static std::shared_ptr<int> SendInFrames(WebSocket& socket, const std::vector<std::uint8_t>& data,
                                             std::size_t frame, WebSocketMessageType type,
                                             std::shared_ptr<int> completed) {
        // Callbacks may still raise this count after the return, so read it once the sends have
        // completed.
        auto failures = std::make_shared<int>(0);
        std::size_t offset = 0;
        // Runs at least once, so empty data goes out as one empty last frame. 1024 bytes in frames
        // of 100 give ten full frames and one of 24 with last set. For non-empty data frame must
        // be above 0, or offset never moves.
        do {
            std::size_t size = std::min(frame, data.size() - offset);
            bool last = offset + size == data.size();
            socket.SendAsync(std::span(data).subspan(offset, size), type, last,
                             [failures, completed](const WebSocketResult& r) {
                                 if (!r.Succeeded()) ++*failures;
                                 ++*completed;
                             });
            offset += size;
        } while (offset < data.size());
        return failures;
    }

    static std::unique_ptr<NetTest::LoopbackPeers> _peers;
};

std::unique_ptr<NetTest::LoopbackPeers> WebSocketTest::_peers;

class WebSocketOverScheme : public WebSocketTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WebSocketOverScheme, ConnectsWithHandshakeHeaders) {
    WebSocket socket;
    socket.SetExtraCaFile(_peers->CaFile());
    // Set before connecting, as the headers travel in the handshake request; the peer then answers
    // with the value it saw as a text message.
    socket.SetRequestHeader("X-Player", "driver 7");
    EXPECT_EQ(socket.State(), WebSocketState::None);
    ASSERT_TRUE(ConnectAndWait(socket, Url(GetParam(), "/ws/header?name=X-Player")).Succeeded());
    EXPECT_EQ(socket.State(), WebSocketState::Open);

    auto message = ReceiveMessage(socket);
    ASSERT_TRUE(message->result.Succeeded()) << message->result.message;
    EXPECT_EQ(message->type, WebSocketMessageType::Text);
    EXPECT_EQ(std::string(message->data.begin(), message->data.end()), "driver 7");
}

INSTANTIATE_TEST_SUITE_P(, WebSocketOverScheme, ::testing::Bool(),
                         [](const auto& p) { return p.param ? "wss" : "ws"; });

TEST_F(WebSocketTest, SelfSignedServerIsRefusedWithoutTheTestCa) {
    WebSocket socket;
    WebSocketResult result = ConnectAndWait(socket, Url(true, "/ws/echo"));
    EXPECT_EQ(result.error, WebSocketError::Tls) << result.message;
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

struct EchoCase {
    bool secure;
    std::size_t size;
    std::size_t frame;
};

class WebSocketEcho : public WebSocketTest, public ::testing::WithParamInterface<EchoCase> {};

TEST_P(WebSocketEcho, BinaryMessageComesBackWhole) {
    const EchoCase& c = GetParam();
    auto socket = Open(c.secure, "/ws/echo");
    std::vector<std::uint8_t> data(c.size);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 13 + 5);

    auto completed = std::make_shared<int>(0);
    auto failures = SendInFrames(*socket, data, c.frame, WebSocketMessageType::Binary, completed);
    auto message = ReceiveMessage(*socket);
    ASSERT_TRUE(message->result.Succeeded()) << message->result.message;
    EXPECT_EQ(message->type, WebSocketMessageType::Binary);
    EXPECT_EQ(message->data, data);
    // Rounded up: 100000 bytes need at least 98 parts of 1024. More are fine, as a receive may
    // fill less than the buffer.
    EXPECT_GE(message->parts, static_cast<int>((c.size + ChunkSize - 1) / ChunkSize))
        << "read in 1024-byte parts";
    EXPECT_LE(message->largestPart, ChunkSize);
    EXPECT_EQ(*failures, 0);
    // One callback per frame, rounded up: 1024 by 100 gives 11, 100000 by 30000 gives 4. They must
    // have arrived by the time the echo is whole.
    EXPECT_EQ(*completed, static_cast<int>((c.size + c.frame - 1) / c.frame));
}

INSTANTIATE_TEST_SUITE_P(, WebSocketEcho,
                         ::testing::Values(EchoCase{false, 1, 1}, EchoCase{false, 1024, 100},
                                           EchoCase{false, 100000, 4096}, EchoCase{true, 1, 1},
                                           EchoCase{true, 1024, 1024}, EchoCase{true, 100000, 30000}),
                         [](const auto& p) {
                             // gtest needs unique names and this one leaves out frame, so a new
                             // case with the same scheme and size as another would clash.
                             return std::string(p.param.secure ? "wss_" : "ws_") +
                                    std::to_string(p.param.size);
                         });

TEST_F(WebSocketTest, QueuedMessagesGoOutInOrder) {
    auto socket = Open(false, "/ws/echo");
    auto completed = std::make_shared<int>(0);
    for (std::string text : {"first", "second", "third"}) {
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        // The frame size is the whole text, so each call sends one message in one frame, and all
        // three are handed over before any reading starts.
        SendInFrames(*socket, bytes, bytes.size(), WebSocketMessageType::Text, completed);
    }
    for (std::string expected : {"first", "second", "third"}) {
        auto message = ReceiveMessage(*socket);
        EXPECT_EQ(message->type, WebSocketMessageType::Text);
        EXPECT_EQ(std::string(message->data.begin(), message->data.end()), expected);
    }
}

TEST_F(WebSocketTest, PeerCloseStatusIsReadBack) {
    auto socket = Open(false, "/ws/close?code=4001&reason=race%20over");
    auto message = ReceiveMessage(*socket);
    ASSERT_TRUE(message->result.Succeeded()) << message->result.message;
    // The peer's close comes through a receive that succeeds, marked by its type and with no data;
    // %20 in the path comes back as a space in the reason.
    EXPECT_EQ(message->type, WebSocketMessageType::Close);
    EXPECT_TRUE(message->data.empty());
    ASSERT_TRUE(message->closeStatus.has_value());
    EXPECT_EQ(static_cast<int>(*message->closeStatus), 4001);
    EXPECT_EQ(message->closeDescription, "race over");
    EXPECT_EQ(socket->CloseStatus(), static_cast<WebSocketCloseStatus>(4001));
    EXPECT_EQ(socket->CloseStatusDescription(), "race over");
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
}

TEST_F(WebSocketTest, OwnCloseRunsTheHandshake) {
    auto socket = Open(true, "/ws/echo");
    auto closed = std::make_shared<std::optional<WebSocketResult>>();
    // No receive is pending here, so CloseAsync has to get through the peer's answer by itself.
    socket->CloseAsync(WebSocketCloseStatus::NormalClosure, "done",
                       [closed](const WebSocketResult& r) { *closed = r; });
    ASSERT_TRUE(PumpUntil([&] { return closed->has_value(); }));
    EXPECT_TRUE((*closed)->Succeeded()) << (*closed)->message;
    EXPECT_EQ(socket->State(), WebSocketState::Closed);
    EXPECT_EQ(socket->CloseStatus(), WebSocketCloseStatus::NormalClosure);

    auto late = std::make_shared<std::optional<WebSocketResult>>();
    std::vector<std::uint8_t> byte{1};
    socket->SendAsync(byte, WebSocketMessageType::Binary, true,
                      [late](const WebSocketResult& r) { *late = r; });
    ASSERT_TRUE(PumpUntil([&] { return late->has_value(); }));
    EXPECT_EQ((*late)->error, WebSocketError::InvalidState);
}

TEST_F(WebSocketTest, AbruptDropLeavesTheSocketAborted) {
    auto socket = Open(false, "/ws/drop");
    auto received = std::make_shared<Received>();
    ReceiveInto(*socket, received);
    std::vector<std::uint8_t> byte{42};
    socket->SendAsync(byte, WebSocketMessageType::Binary, true, {});
    ASSERT_TRUE(PumpUntil([&] { return received->finished; }));
    EXPECT_EQ(received->result.error, WebSocketError::ConnectionClosedPrematurely)
        << received->result.message;
    EXPECT_EQ(socket->State(), WebSocketState::Aborted);
    EXPECT_FALSE(socket->CloseStatus().has_value());
}

TEST_F(WebSocketTest, AbortFailsThePendingReceive) {
    auto socket = Open(true, "/ws/echo");
    auto received = std::make_shared<Received>();
    ReceiveInto(*socket, received);
    socket->Abort();
    // Checked before pumping: Abort changes the state at once, while the test pumps for the
    // receive's failure.
    EXPECT_EQ(socket->State(), WebSocketState::Aborted);
    ASSERT_TRUE(PumpUntil([&] { return received->finished; }));
    EXPECT_EQ(received->result.error, WebSocketError::Aborted);
}

TEST_F(WebSocketTest, SecondPendingReceiveIsRefused) {
    auto socket = Open(false, "/ws/echo");
    auto first = std::make_shared<Received>();
    auto second = std::make_shared<Received>();
    ReceiveInto(*socket, first);
    ReceiveInto(*socket, second);
    ASSERT_TRUE(PumpUntil([&] { return second->finished; }));
    EXPECT_EQ(second->result.error, WebSocketError::InvalidState);
    // The refusal leaves the first receive pending. Its callback holds its own reference to the
    // object, which therefore doesn't depend on this test's pointer.
    EXPECT_FALSE(first->finished);
}

TEST_F(WebSocketTest, CancellationStopsAHangingConnect) {
    WebSocket socket;
    CancellationSource cancel;
    auto result = std::make_shared<std::optional<WebSocketResult>>();
    socket.ConnectAsync(Url(false, "/hang"), cancel.Token(),
                        [result](const WebSocketResult& r) { *result = r; });
    // Holds without pumping, so the token is cancelled while the connect is still under way.
    // Cancelled is the error of the call, Aborted the state the socket is left in.
    EXPECT_EQ(socket.State(), WebSocketState::Connecting);
    cancel.Cancel();
    ASSERT_TRUE(PumpUntil([&] { return result->has_value(); }));
    EXPECT_EQ((*result)->error, WebSocketError::Cancelled);
    EXPECT_EQ(socket.State(), WebSocketState::Aborted);
}

struct ConnectFailureCase {
    const char* name;
    std::string url;
    WebSocketError error;
};

class WebSocketConnectFailure : public WebSocketTest,
                                public ::testing::WithParamInterface<ConnectFailureCase> {};

// Lets the system pick a free port and reads its number while the acceptor is open; the acceptor
// closes on return, so a connect to that port finds no listener.
std::string RefusedUrl() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return "ws://127.0.0.1:" + std::to_string(acceptor.local_endpoint().port()) + "/ws/echo";
}

TEST_P(WebSocketConnectFailure, ReportsWhyAndCloses) {
    const ConnectFailureCase& c = GetParam();
    // The cases are built before the suite has its peers, so plain:/ok marks an address that can
    // be filled in only here.
    std::string url = c.url == "plain:/ok" ? Url(false, "/ok") : c.url;
    WebSocket socket;
    WebSocketResult result = ConnectAndWait(socket, url);
    EXPECT_EQ(result.error, c.error) << result.message;
    EXPECT_FALSE(result.message.empty());
    // A bad URL is refused with the socket still in None, while a failed attempt moves it to
    // Closed.
    EXPECT_EQ(socket.State(),
              c.error == WebSocketError::InvalidUrl ? WebSocketState::None : WebSocketState::Closed);
}

INSTANTIATE_TEST_SUITE_P(
    , WebSocketConnectFailure,
    ::testing::Values(ConnectFailureCase{"RefusedPort", RefusedUrl(), WebSocketError::Connect},
                      ConnectFailureCase{"NotAWebSocket", "plain:/ok", WebSocketError::Handshake},
                      ConnectFailureCase{"HttpScheme", "http://127.0.0.1:1/", WebSocketError::InvalidUrl},
                      ConnectFailureCase{"SpaceInTarget", "ws://127.0.0.1:1/a b",
                                         WebSocketError::InvalidUrl}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace Engine
