// The race socket's connection against the loopback test routes: whole messages from 1024-byte parts,
// sends in order, one close, the server's close code, and the wss address with the app's version.
#include "game/online/WSConnection.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/net/NetTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Game::EncryptedClient;
using NetTest::PumpUntil;

// The loopback peers serve the whole suite, while the client, the counters and the message list
// are new for each test. Open hooks a connection's events to those members, and a test then pumps
// until they show what it waits for.
class WSConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peers = std::make_unique<NetTest::LoopbackPeers>(); }
    static void TearDownTestSuite() { peers.reset(); }

    void SetUp() override {
        EncryptedClient::Settings settings;
        settings.host = peers->Tls().BaseUrl();
        settings.caFile = peers->CaFile();
        settings.allowPlain = true;
        // The runner hands the routine straight back instead of starting it on a component.
        client = std::make_unique<EncryptedClient>(settings, [](Engine::Routine routine) { return routine; });
    }

    // An open connection to the route, with every message, close and error it raises counted.
    std::shared_ptr<EncryptedClient::WSConnection> Open(const std::string& uri) {
        // Waiting for either callback lets a refused connect end the wait early, rather than run
        // to the pump's time limit.
        std::shared_ptr<EncryptedClient::WSConnection> opened;
        bool failed = false;
        client->Connect(
            uri, nullptr, [&](std::shared_ptr<EncryptedClient::WSConnection> connection) { opened = std::move(connection); },
            [&](const EncryptedClient::RequestError&) { failed = true; });
        EXPECT_TRUE(PumpUntil([&] { return opened || failed; }));
        EXPECT_TRUE(opened) << "the socket opened";
        // ASSERT macros cannot be used in a function that returns a value, so a failure comes back
        // as null and callers assert on the result.
        if (!opened) return nullptr;
        opened->OnData.Add([this](const std::vector<std::uint8_t>& data) { messages.push_back(data); });
        opened->OnClose.Add([this] { ++closes; });
        opened->OnError.Add([this](const std::string&) { ++errors; });
        return opened;
    }

    static inline std::unique_ptr<NetTest::LoopbackPeers> peers;
    Engine::World world;
    std::unique_ptr<EncryptedClient> client;
    std::vector<std::vector<std::uint8_t>> messages;
    int closes = 0;
    int errors = 0;
};

TEST_F(WSConnectionTest, AMessageReadInThreePartsArrivesWhole) {
    auto connection = Open("/ws/echo");
    ASSERT_TRUE(connection);
    // Two full parts of 1024 bytes and a rest of 10 make 2058 bytes, so three reads are joined.
    std::vector<std::uint8_t> message(2 * EncryptedClient::WSConnection::ChunkSize + 10);
    // The values step by 7 modulo 256: byte 37 is 259 - 256 = 3. Neighbours differ, so a shifted
    // byte breaks the comparison below.
    for (std::size_t i = 0; i < message.size(); ++i)
        message[i] = static_cast<std::uint8_t>(i * 7);
    connection->Send(message);
    ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }));
    // Parts raised one by one would end the wait with a first message of 1024 bytes.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].size(), 2058u);
    EXPECT_EQ(messages[0], message);
    connection->Close();
    EXPECT_TRUE(PumpUntil([&] { return closes == 1; }));
}

TEST_F(WSConnectionTest, AnEmptyMessageRaisesNothingAndSendsLeaveInOrder) {
    auto connection = Open("/ws/echo");
    ASSERT_TRUE(connection);
    // The empty message goes first, so if its echo were raised it would take messages[0] and push
    // the others back.
    connection->Send({});
    connection->Send({1});
    connection->Send({2, 2});
    connection->Send({3, 3, 3});
    // Nothing has been pumped since the sends, so all four still count, the empty one included.
    EXPECT_EQ(connection->Queued(), 4u) << "one send at a time; the rest wait";
    ASSERT_TRUE(PumpUntil([&] { return messages.size() >= 3; }));
    ASSERT_EQ(messages.size(), 3u) << "the empty echo raised nothing";
    EXPECT_EQ(messages[0], std::vector<std::uint8_t>{1});
    EXPECT_EQ(messages[1], (std::vector<std::uint8_t>{2, 2}));
    EXPECT_EQ(messages[2], (std::vector<std::uint8_t>{3, 3, 3}));
    EXPECT_EQ(connection->Queued(), 0u);
    EXPECT_EQ(errors, 0);
}

TEST_F(WSConnectionTest, TwoClosesRaiseOneOnClose) {
    auto connection = Open("/ws/echo");
    ASSERT_TRUE(connection);
    connection->Close();
    connection->Close();
    ASSERT_TRUE(PumpUntil([&] { return closes > 0; }));
    // This close comes after OnClose was raised, the second one above while the first was still
    // under way.
    connection->Close();
    // The condition is never true, so this pumps for the full 100 ms and gives a late second
    // OnClose time to show.
    PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(connection->Closed());
    // 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(connection->CloseStatus(), 1000);
    // Nothing goes out once closed.
    connection->Send({9});
    EXPECT_TRUE(messages.empty());
}

// The test never calls Close itself: the query makes the route close with 4001, which cannot be
// mistaken for the 1000 of a normal close.
TEST_F(WSConnectionTest, TheServersCloseIsAnsweredAndItsCodeKept) {
    auto connection = Open("/ws/close?code=4001&reason=bye");
    ASSERT_TRUE(connection);
    ASSERT_TRUE(PumpUntil([&] { return closes == 1; }));
    EXPECT_EQ(connection->CloseStatus(), 4001);
    EXPECT_EQ(connection->CloseStatusDescription(), "bye");
    EXPECT_TRUE(messages.empty());
}

TEST_F(WSConnectionTest, AnHttpsHostOpensWssWithTheAppVersion) {
    const std::string url = EncryptedClient::WebSocketUrl("https://127.0.0.1:8443", "/realtime/race");
    EXPECT_EQ(url, "wss://127.0.0.1:8443/realtime/race?appVer=" + Engine::Application::version());
    // A uri that already has a query gets the version joined with '&' instead of '?', and plain
    // http turns into ws.
    EXPECT_EQ(EncryptedClient::WebSocketUrl("http://h:1", "/x?a=1"), "ws://h:1/x?a=1&appVer=" + Engine::Application::version());
    // And the query reaches the server.
    auto connection = Open("/ws/header?name=Host");
    ASSERT_TRUE(connection);
    ASSERT_TRUE(PumpUntil([&] { return !messages.empty(); }));
    // The Host header may carry a port after the address, so only its start is compared.
    EXPECT_EQ(std::string(messages[0].begin(), messages[0].end()).find("127.0.0.1"), 0u);
}

TEST_F(WSConnectionTest, AConnectThatFailsReportsAClientFailure) {
    EncryptedClient::Settings settings;
    // The test relies on nothing listening on port 1 of the loopback address.
    settings.host = "https://127.0.0.1:1";
    settings.allowPlain = true;
    EncryptedClient closed(settings, [](Engine::Routine routine) { return routine; });
    std::vector<EncryptedClient::RequestFinishEvent> reports;
    // The event is static and shared by all clients, and this listener writes to a local, so it is
    // removed below before the assertions that can leave the test.
    const auto listener = EncryptedClient::OnRequestFinish += [&](const EncryptedClient::RequestFinishEvent& report) {
        reports.push_back(report);
    };
    bool failed = false;
    // Starting at -1 shows that the 0 expected below was set by the callback.
    std::int64_t code = -1;
    closed.Connect("/realtime/race", nullptr, [](std::shared_ptr<EncryptedClient::WSConnection>) { ADD_FAILURE(); },
                   [&](const EncryptedClient::RequestError& error) {
                       failed = true;
                       code = error.code;
                   });
    EXPECT_TRUE(PumpUntil([&] { return failed; }));
    EncryptedClient::OnRequestFinish -= listener;
    EXPECT_EQ(code, 0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "GET");
    // The report carries the path as it was passed to Connect, without the version query, and a
    // failed connect counts as one attempt.
    EXPECT_EQ(reports[0].uri, "/realtime/race");
    EXPECT_EQ(reports[0].attempts, 1);
    EXPECT_EQ(reports[0].result, EncryptedClient::RequestResult::Error);
}

} // namespace
