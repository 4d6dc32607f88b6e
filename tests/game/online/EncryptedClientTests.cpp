/*
 * Drives the encrypted client through whole requests against a real match service on loopback and
 * checks what the caller sees, what the service logged and what it stored. A request runs as a
 * routine on a host component, so it advances as the fixture steps the world. Its callbacks count
 * into an Outcome, and the static finish event adds a report to the Outcome that `current` points
 * at. The service is shared by the suite and keeps its users and request log between tests, so
 * tests compare with counts taken beforehand. Faults are queued per path before a request starts.
 * The cipher and key-format tests need no service.
 */
#include "game/online/EncryptedClient.h"

#include "game/core/crypto/CounterModeCryptoTransform.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/crypto/Base64.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetTestSupport.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::EncryptedClient;
using Fault = Servers::MatchService::Fault;

// Reads two digits at a time, so "2b7e" gives 0x2b, 0x7e. An odd last digit is dropped, and a pair
// that does not start with a hex digit makes std::stoi throw.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// What one request ended with: every callback and report it produced.
struct Outcome {
    int successes = 0;
    int errors = 0;
    nlohmann::json data;
    EncryptedClient::RequestError error;
    std::vector<EncryptedClient::RequestFinishEvent> reports;
    // The report marks the end, not a callback: a test may pass no success callback, and a
    // callback may itself throw, but a report is still expected.
    bool Done() const { return !reports.empty(); }
};

// Adds nothing to Component; it exists so that routines have an owner to run on, and destroying
// its game object is how a test cuts a request short.
class HostComponent final : public Engine::Component {};

// The match service on loopback with a fresh database, a world whose one component runs the
// client's routines, and the reports of every finished request.
class MatchTransport : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The folder comes first because the service opens its database inside it.
        folder = std::make_unique<NetTest::TemporaryFolder>();
        service = std::make_unique<Servers::MatchService>(
            Servers::MatchService::Options{.database = folder->Path() / "match.db"});
        service->Start();
    }
    static void TearDownTestSuite() {
        // The service goes before the folder that holds its database file.
        service.reset();
        folder.reset();
    }

    void SetUp() override {
        // A sticky fault keeps answering until it is cleared, so one left behind would change the
        // next test's answers.
        service->ClearFaults();
        world = std::make_unique<Engine::World>();
        host = Engine::GameObject::Create("Match client")->AddComponent<HostComponent>();
        // The event is static and outlives the fixture, while the handler captures `this`. It is
        // kept so that TearDown can remove exactly this one.
        reportHandler = EncryptedClient::OnRequestFinish += [this](const EncryptedClient::RequestFinishEvent& e) {
            // `current` is null between requests; a late report is then dropped instead of being
            // written to an Outcome that has gone out of scope.
            if (current) current->reports.push_back(e);
        };
    }
    void TearDown() override {
        EncryptedClient::OnRequestFinish -= reportHandler;
        service->ClearFaults();
        world.reset();
    }

    // Address, keys and certificate are read from the running service, so they match this
    // instance. Tests that need a broken client change one field of the copy.
    EncryptedClient::Settings Settings() const {
        const auto settings = service->ClientSettings();
        return {settings["host"], settings["servicePublicKey"], settings["clientPrivateKey"], settings["caFile"]};
    }
    // Without an argument the client gets the shared service's settings. The starter reads `host`
    // when a request begins, so no request may be started after a test has destroyed the host.
    // Whatever the constructor throws reaches the caller.
    std::unique_ptr<EncryptedClient> Client(std::optional<EncryptedClient::Settings> settings = std::nullopt) {
        return std::make_unique<EncryptedClient>(settings ? *settings : Settings(), [this](Engine::Routine routine) {
            return host->StartRoutine(std::move(routine));
        });
    }

    // Starts the request and plays frames of `delta` real seconds until it has reported.
    Outcome Run(EncryptedClient& client, const std::string& method, const std::string& uri,
                const nlohmann::json& data = nullptr, double delta = 0.02,
                std::function<void(const nlohmann::json&)> onSuccess = {}) {
        Outcome outcome;
        // Must be set before the request starts, or a report made right away would be lost.
        current = &outcome;
        client.Request(
            method, uri, data, nullptr,
            [&outcome, onSuccess](const nlohmann::json& value) {
                // Counted before the caller's function runs, so a callback that throws still shows
                // up as one success.
                ++outcome.successes;
                outcome.data = value;
                if (onSuccess) onSuccess(value);
            },
            [&outcome](const EncryptedClient::RequestError& error) {
                ++outcome.errors;
                outcome.error = error;
            });
        // On a timeout this simply returns; the caller notices through the missing report or the
        // counters.
        PlayUntil([&] { return outcome.Done(); }, delta);
        PlayFrames(5, delta); // nothing more may follow
        // The Outcome is a local, so the finish handler must let go of it before the function
        // returns.
        current = nullptr;
        return outcome;
    }

    // Gives up after 20 s of wall-clock time without failing the test. Each frame advances the
    // world by `delta` but sleeps only 2 ms, which leaves the service real time to work. With the
    // default 0.02 s, world time can run up to ten times as fast as the clock.
    void PlayUntil(const std::function<bool()>& done, double delta = 0.02) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            world->StepFrame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void PlayFrames(int frames, double delta = 0.02) {
        for (int i = 0; i < frames; ++i) {
            world->StepFrame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Shared by all tests of the suite, which is why they are static; the members below are
    // rebuilt for each test.
    static inline std::unique_ptr<NetTest::TemporaryFolder> folder;
    static inline std::unique_ptr<Servers::MatchService> service;
    std::unique_ptr<Engine::World> world;
    HostComponent* host = nullptr;
    // Not owned: points at a local Outcome of the running test, and is null when no request is
    // being watched.
    Outcome* current = nullptr;
    Engine::Event<const EncryptedClient::RequestFinishEvent&>::Handler reportHandler;
};

TEST(MatchTransportCipher, CounterModeMatchesTheNistVector) {
    // SP 800-38A F.5.1, CTR-AES128.Encrypt.
    const auto key = Hex("2b7e151628aed2a6abf7158809cf4f3c");
    // The text is four 16-byte blocks, so the counter is raised three times. The first step
    // already carries: the ending fe ff becomes ff 00, which a transform that raised only the last
    // byte would get wrong.
    const auto counter = Hex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
    const auto plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                           "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto expected = Hex("874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
                              "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee");
    Tamsol::Crypto::CounterModeCryptoTransform transform(key, counter);
    EXPECT_EQ(transform.TransformFinalBlock(plain, 0, static_cast<int>(plain.size())), expected);
}

TEST(MatchTransportCipher, A1024BitPairRoundTripsAndAddsOneWrappedKey) {
    const auto pair = Servers::MatchService::MakeKeyPair(1024);
    // Nothing is sent here, so the routine starter can be empty. Holding both halves of one pair
    // lets the same client open what it sealed.
    EncryptedClient client({"https://127.0.0.1:1", pair.publicPem, pair.privatePem, "", false}, {});
    const auto text = Bytes(R"({"data":{"id":null,"username":"Ann"}})");
    const auto sealed = client.Encrypt(text);
    // 1024 bits make a 128-byte wrapped key, which comes first. Counter mode needs no padding, so
    // the sealed text is as long as the plain text.
    EXPECT_EQ(sealed.size(), 128 + text.size());
    EXPECT_NE(std::vector(sealed.begin() + 128, sealed.end()), text);
    EXPECT_EQ(client.Decrypt(sealed), text);
    // A fresh key each time: the same text never looks the same twice.
    EXPECT_NE(client.Encrypt(text), sealed);
}

TEST(MatchTransportCipher, KeyTextsOfOtherLengthsAreRefused) {
    // Wraps `length` identical bytes in PEM armour. There is no real key inside, so the cases
    // differ in nothing but their length.
    const auto pem = [](std::size_t length, std::string_view label) {
        std::vector<std::uint8_t> der(length, 0x30);
        return "-----BEGIN " + std::string(label) + "-----\r\n" + Engine::Base64::Encode(der) + "\r\n-----END " +
               std::string(label) + "-----\n";
    };
    // Besides the empty key, these lie one byte below and one above 162 and 294, so a check that
    // accepted a range around either length would show.
    for (std::size_t length : {0u, 161u, 163u, 293u, 295u}) {
        SCOPED_TRACE(length);
        // A try block instead of EXPECT_THROW, because the text of the exception is checked too.
        // The trace names the length that failed.
        try {
            EncryptedClient::ParsePublicKey(pem(length, "PUBLIC KEY"));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid public key format.");
        }
    }
    // The same idea for private keys: 608 and 611 enclose 609 and 610, while 1191 and 1193 enclose
    // 1192.
    for (std::size_t length : {162u, 608u, 611u, 1191u, 1193u}) {
        SCOPED_TRACE(length);
        try {
            EncryptedClient::ParsePrivateKey(pem(length, "RSA PRIVATE KEY"));
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid private key format.");
        }
    }
    EXPECT_THROW(EncryptedClient::ParsePublicKey("not base64 at all"), std::invalid_argument);
}

TEST_F(MatchTransport, ARegistrationStoresOneUserAndAnswersItsRecord) {
    // Other tests register users with the same service, so only the growth of both lists can be
    // checked.
    const auto before = service->Users().size();
    const auto requestsBefore = service->Requests("/users").size();
    auto client = Client();
    const nlohmann::json body = {{"data", {{"id", nullptr}, {"username", "Ann"}, {"distinctId", "d1"}}}};
    const Outcome outcome = Run(*client, "POST", "/users", body);

    ASSERT_EQ(outcome.successes, 1) << outcome.error.message;
    EXPECT_EQ(outcome.errors, 0);
    ASSERT_TRUE(outcome.data.is_object());
    // Exactly username, distinctId and _id: the null "id" that was sent does not come back.
    EXPECT_EQ(outcome.data.size(), 3u);
    EXPECT_EQ(outcome.data["username"], "Ann");
    EXPECT_EQ(outcome.data["distinctId"], "d1");
    ASSERT_TRUE(outcome.data["_id"].is_string());

    const auto users = service->Users();
    ASSERT_EQ(users.size(), before + 1);
    EXPECT_EQ(users.back()["_id"], outcome.data["_id"]);
    EXPECT_EQ(users.back()["username"], "Ann");

    const auto logged = service->Requests("/users");
    ASSERT_EQ(logged.size(), requestsBefore + 1);
    // The log holds the decrypted body, so this shows that the service read the very text that the
    // client serialised.
    EXPECT_EQ(logged.back().body, body.dump());
    // 2048 bits are 256 bytes of wrapped key in front of the JSON, whose length encryption leaves
    // unchanged.
    EXPECT_EQ(logged.back().bodyBytes, 256 + body.dump().size()) << "a key wrapped for the 2048-bit service key";
    EXPECT_EQ(logged.back().appVer, Engine::Application::version());

    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].result, EncryptedClient::RequestResult::Success);
    EXPECT_EQ(outcome.reports[0].code, 200);
    EXPECT_EQ(outcome.reports[0].method, "POST");
    EXPECT_EQ(outcome.reports[0].path, "/users");
}

TEST_F(MatchTransport, AnswersAreWrappedForTheClientKey) {
    // The service's answer to a time request, fetched by hand: m + 128 bytes for m bytes of JSON.
    Engine::HttpRequest request;
    // Sent without the client, so the version has to be put into the query by hand, and no frames
    // are needed because the call blocks.
    request.url = service->BaseUrl() + "/time?appVer=1";
    request.extraCaFile = service->CaFile().string();
    const auto response = Engine::HttpClient::SendSync(request);
    ASSERT_EQ(response.statusCode, 200);
    auto client = Client();
    const auto text = client->Decrypt(response.body);
    // Answers are wrapped for the client's own key. The 128 extra bytes mean 1024 bits, against
    // the 256 bytes that a request carries for the service's key.
    EXPECT_EQ(text.size() + 128, response.body.size());
    const auto parsed = nlohmann::json::parse(std::string(text.begin(), text.end()));
    EXPECT_TRUE(parsed["data"].is_string());
}

struct FaultCase {
    const char* name;
    std::string method;
    std::string path;
    std::vector<Fault> faults;
    int successes;
    std::string message; // of the error, when one is expected
    // Zero stands for a request that ended without a usable answer, even where the service did
    // send a status, as in the two cases with an empty body.
    std::int64_t code;   // of the error or the success report
    // Counts the repeats, not the sends: a 503 followed by a 200 is one attempt here and two
    // requests, so in each case `requests` is one higher.
    int attempts;
    std::size_t requests; // that reached the service
};

TEST_F(MatchTransport, FaultsOfTheServiceEndInOneOutcome) {
    const nlohmann::json user = {{"data", {{"id", nullptr}, {"username", "Bea"}, {"distinctId", "d2"}}}};
    // A fault that is not sticky answers one request. In the first case the 503 uses it up and the
    // repeated GET gets the real answer, while a POST is not repeated after a 503. "data": null is
    // a valid answer, but a missing "data" is an error that quotes the body. The oversized answer
    // is 5 MiB and sticky, since the repeat would otherwise succeed.
    const std::vector<FaultCase> cases = {
        {"503 then 200 on a GET", "GET", "/time", {Fault{.status = 503u}}, 1, "", 200, 1, 2},
        {"503 on a POST", "POST", "/users", {Fault{.status = 503u}}, 0, "Injected failure", 503, 0, 1},
        {"404", "GET", "/time", {Fault{.status = 404u, .body = R"({"error":"No such thing"})"}}, 0, "No such thing", 404, 0, 1},
        {"422", "POST", "/users", {Fault{.status = 422u, .body = R"({"error":"Invalid username"})"}}, 0, "Invalid username", 422, 0, 1},
        {"data null", "GET", "/time", {Fault{.status = 200u, .body = R"({"data":null})"}}, 1, "", 200, 0, 1},
        {"no data", "GET", "/time", {Fault{.status = 200u, .body = R"({"x":1})"}}, 0, R"(Data parse error: {"x":1})", 200, 0, 1},
        {"empty body, 200", "GET", "/time", {Fault{.status = 200u, .body = "", .rawBody = true}}, 0, "", 0, 0, 1},
        {"empty body, 404", "GET", "/time", {Fault{.status = 404u, .body = "", .rawBody = true}}, 0, "", 0, 0, 1},
        {"an answer over 4 MiB", "GET", "/time", {Fault{.status = 200u, .body = std::string(5u << 20, 'x'), .rawBody = true, .sticky = true}}, 0, "", 0, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share two paths, so a fault left by one would be served to the next.
        service->ClearFaults();
        service->AddFaults(c.path, c.faults);
        const auto before = service->Requests(c.path).size();
        auto client = Client();
        const Outcome outcome = Run(*client, c.method, c.path, c.method == "POST" ? user : nlohmann::json());
        EXPECT_EQ(outcome.successes, c.successes);
        // Whichever way a case ends, exactly one of the two callbacks must have run, once.
        EXPECT_EQ(outcome.errors, 1 - c.successes);
        if (c.successes == 0) {
            // An empty message in the table means that the text is not checked, not that it must
            // be empty.
            if (!c.message.empty()) {
                EXPECT_EQ(outcome.error.message, c.message);
            }
            EXPECT_EQ(outcome.error.code, c.code);
        } else if (std::string(c.name) == "data null") {
            // `data` starts out null as well, so it is the success count above that shows the
            // callback was called.
            EXPECT_TRUE(outcome.data.is_null());
        }
        ASSERT_EQ(outcome.reports.size(), 1u);
        EXPECT_EQ(outcome.reports[0].code, c.code);
        EXPECT_EQ(outcome.reports[0].attempts, c.attempts);
        EXPECT_EQ(outcome.reports[0].result,
                  c.successes ? EncryptedClient::RequestResult::Success : EncryptedClient::RequestResult::Error);
        EXPECT_EQ(service->Requests(c.path).size() - before, c.requests);
    }
}

TEST_F(MatchTransport, AServiceThatNeverAnswersIsTriedTwiceThenFails) {
    // Sticky, so that the second attempt hangs too instead of getting a real answer.
    service->AddFaults("/time", {Fault{.hang = true, .sticky = true}});
    const auto before = service->Requests("/time").size();
    auto client = Client();
    // Frames as long as the wall clock's, as in a windowed game: each attempt is cut after its 5 s.
    Outcome outcome;
    // Played by hand because Run steps a fixed 0.02 s however long a frame really took, and the
    // duration checked below has to match real seconds.
    current = &outcome;
    client->Get("/time", nullptr, {}, [&outcome](const EncryptedClient::RequestError& error) {
        ++outcome.errors;
        outcome.error = error;
    });
    auto last = std::chrono::steady_clock::now();
    const auto deadline = last + std::chrono::seconds(30);
    while (!outcome.Done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const auto now = std::chrono::steady_clock::now();
        // Steps the world by the time that really passed since the last frame, so five seconds of
        // waiting are five seconds in the world too.
        world->StepFrame(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    PlayFrames(5);
    current = nullptr;
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.code, 0);
    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].attempts, 1);
    // Two attempts of 5 s each make at least 10 s. The upper bound leaves room for a late cut and
    // for the pause between attempts.
    EXPECT_GE(outcome.reports[0].duration, 10.0f);
    EXPECT_LT(outcome.reports[0].duration, 12.5f) << "each attempt cut by 6 s";
    EXPECT_EQ(service->Requests("/time").size() - before, 2u);
}

TEST_F(MatchTransport, ARegistrationWhoseAnswerIsLostIsSentOnce) {
    // The service handles the request, and so stores the user, and then drops the connection
    // before answering.
    service->AddFaults("/users", {Fault{.dropAfterHandling = true}});
    const auto users = service->Users().size();
    const auto before = service->Requests("/users").size();
    auto client = Client();
    const Outcome outcome =
        Run(*client, "POST", "/users", {{"data", {{"id", nullptr}, {"username", "Cid"}, {"distinctId", "d3"}}}});
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.code, 0);
    EXPECT_EQ(outcome.reports.size(), 1u);
    // From the client's side the registration may or may not have happened. Sending it again could
    // store the user twice, so it must end in an error instead.
    EXPECT_EQ(service->Requests("/users").size() - before, 1u);
    EXPECT_EQ(service->Users().size(), users + 1) << "stored once";
}

TEST_F(MatchTransport, AThrowingSuccessCallbackGivesOneErrorAndOneReport) {
    auto client = Client();
    const Outcome outcome = Run(*client, "GET", "/time", nullptr, 0.02,
                                [](const nlohmann::json&) { throw std::runtime_error("caller broke"); });
    // The answer did arrive, so the success callback ran. Its exception then goes to the error
    // callback as the message, with code 0, and the report says Error although the service
    // answered well.
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.message, "caller broke");
    EXPECT_EQ(outcome.error.code, 0);
    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].result, EncryptedClient::RequestResult::Error);
}

TEST_F(MatchTransport, AThrowingErrorCallbackIsNotCalledAgain) {
    service->AddFaults("/time", {Fault{.status = 404u}});
    auto client = Client();
    Outcome outcome;
    current = &outcome;
    client->Get("/time", nullptr, {}, [&outcome](const EncryptedClient::RequestError&) {
        // Counted before the throw; a second call made because of the exception would raise this
        // to 2.
        ++outcome.errors;
        throw std::runtime_error("caller broke");
    });
    PlayUntil([&] { return outcome.Done(); });
    PlayFrames(5);
    current = nullptr;
    EXPECT_EQ(outcome.errors, 1);
    ASSERT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(outcome.reports[0].result, EncryptedClient::RequestResult::Error);
}

TEST_F(MatchTransport, RequestsThatCannotRunEndWithOneError) {
    // A malformed address, a host that dies mid-request, and missing keys: each one error, code 0,
    // and its report, so that a caller waiting on it stops waiting.
    const auto before = service->Requests().size();
    {
        auto client = Client();
        // The spaces make the address invalid, so the request fails before a connection is made.
        const Outcome outcome = Run(*client, "GET", "/time with spaces");
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.error.code, 0);
        EXPECT_EQ(outcome.reports.size(), 1u);
    }
    {
        auto settings = Settings();
        // The client can still be built without its private key; the problem surfaces as the error
        // of the request.
        settings.clientPrivateKey.clear();
        auto client = Client(settings);
        const Outcome outcome = Run(*client, "POST", "/users", {{"data", nullptr}});
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.error.code, 0);
        EXPECT_EQ(outcome.reports.size(), 1u);
    }
    EXPECT_EQ(service->Requests().size(), before) << "nothing was sent";
    {
        // The hang keeps the request open long enough for its host to be destroyed.
        service->AddFaults("/time", {Fault{.hang = true, .sticky = true}});
        auto client = Client();
        Outcome outcome;
        current = &outcome;
        client->Get("/time", nullptr, {}, [&outcome](const EncryptedClient::RequestError& e) {
            ++outcome.errors;
            outcome.error = e;
        });
        // Waits until the service has logged the request, so that the host dies while an answer is
        // pending and not before the send.
        PlayUntil([&] { return service->Requests().size() > before; });
        // Ends the routine that carries the request. From here on `host` dangles, so this has to
        // stay the last block that uses it.
        Engine::Object::DestroyImmediate(host->gameObject());
        PlayFrames(5);
        current = nullptr;
        EXPECT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.error.code, 0);
        EXPECT_EQ(outcome.reports.size(), 1u);
    }
}

TEST_F(MatchTransport, TheVersionFollowsAnyQueryOfTheAddress) {
    auto client = Client();
    for (const std::string uri : {"/time", "/time?x=1"}) {
        SCOPED_TRACE(uri);
        const Outcome outcome = Run(*client, "GET", uri);
        EXPECT_EQ(outcome.successes, 1);
        ASSERT_EQ(outcome.reports.size(), 1u);
        // The report keeps the address as it was passed in, while `path` drops the query.
        EXPECT_EQ(outcome.reports[0].uri, uri);
        EXPECT_EQ(outcome.reports[0].path, "/time");
        const std::string target = service->Requests("/time").back().target;
        // AppendQuery on an empty address gives "?v=" and the escaped version; cutting three
        // characters leaves the version alone. "/time" then expects "?appVer=" and "/time?x=1"
        // expects "&appVer=".
        EXPECT_EQ(target, uri + (uri.find('?') == std::string::npos ? "?" : "&") + "appVer=" +
                              EncryptedClient::AppendQuery("", {{"v", Engine::Application::version()}}).substr(3));
    }
    // The space becomes "+" and the "&" becomes "%26"; left as it was, the "&" would begin another
    // parameter.
    EXPECT_EQ(EncryptedClient::AppendQuery("/a?b=1", {{"appVer", "1.2 beta&x"}}), "/a?b=1&appVer=1.2+beta%26x");
}

TEST_F(MatchTransport, OnlyAVerifiedHttpsServiceIsTalkedTo) {
    auto settings = Settings();
    // Plain HTTP is refused when the client is built, before any request can be made.
    settings.host = "http://127.0.0.1:1";
    EXPECT_THROW(Client(settings), std::invalid_argument);

    // Without the local certificate the service is not trusted: nothing reaches it.
    settings = Settings();
    // Host and keys stay valid, so the certificate check is all that can stop this request.
    settings.caFile.clear();
    auto client = Client(settings);
    const auto before = service->Requests().size();
    const Outcome outcome = Run(*client, "POST", "/users", {{"data", {{"id", nullptr}, {"username", "Eve"}}}});
    EXPECT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error.code, 0);
    EXPECT_EQ(outcome.reports.size(), 1u);
    EXPECT_EQ(service->Requests().size(), before);
}

TEST_F(MatchTransport, TheServiceRefusesOldVersionsLargeBodiesAndBadJson) {
    // Declared before the services so that it is destroyed after them, once their databases are
    // closed.
    NetTest::TemporaryFolder own;
    // No real version reaches 999.0, so the client's own version counts as too old and the answer
    // is 426.
    Servers::MatchService strict({.database = own.Path() / "strict.db", .minAppVersion = "999.0"});
    strict.Start();
    const auto json = strict.ClientSettings();
    // Talks to this test's service, yet Run still works: the finish event is static and reports
    // requests of any client.
    EncryptedClient client({json["host"], json["servicePublicKey"], json["clientPrivateKey"], json["caFile"]},
                           [this](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
    const Outcome old = Run(client, "GET", "/time");
    EXPECT_EQ(old.error.code, 426);

    Servers::MatchService open({.database = own.Path() / "open.db"});
    open.Start();
    const auto settings = open.ClientSettings();
    EncryptedClient openClient(
        {settings["host"], settings["servicePublicKey"], settings["clientPrivateKey"], settings["caFile"]},
        [this](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
    // The text alone is 1,048,576 characters, so with the JSON around it and the wrapped key the
    // body is over 1 MiB.
    const Outcome large = Run(openClient, "POST", "/users", {{"data", std::string(std::size_t{1} << 20, 'a')}});
    EXPECT_EQ(large.error.code, 413);

    Engine::HttpRequest bad;
    bad.method = Engine::HttpMethod::Post;
    bad.url = open.BaseUrl() + "/users?appVer=1";
    // Properly encrypted but cut off in the middle, so the service can decrypt it and then fails
    // on the JSON. The client serialises complete JSON values, so this has to be sent by hand.
    bad.body = openClient.Encrypt(Bytes("{\"data\": "));
    bad.contentType = "application/octet-stream";
    bad.extraCaFile = open.CaFile().string();
    const auto response = Engine::HttpClient::SendSync(bad);
    EXPECT_EQ(response.statusCode, 400);
    EXPECT_TRUE(open.Users().empty());
}

TEST_F(MatchTransport, ARestartedServiceKeepsItsKeysAndUsers) {
    NetTest::TemporaryFolder own;
    // Both services below are built from the same options, so the second opens the database and
    // the client file that the first one left.
    const Servers::MatchService::Options options{.database = own.Path() / "kept.db",
                                                 .clientConfig = own.Path() / "client.json"};
    nlohmann::json first;
    {
        // The scope closes the first service before the second opens the same files; `first` is
        // declared outside because it is compared afterwards.
        Servers::MatchService once(options);
        once.Start();
        first = once.ClientSettings();
        EncryptedClient client({first["host"], first["servicePublicKey"], first["clientPrivateKey"], first["caFile"]},
                               [this](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
        EXPECT_EQ(Run(client, "POST", "/users", {{"data", {{"id", nullptr}, {"username", "Dee"}}}}).successes, 1);
    }
    // Exactly mode 0600: only the owner may read or write the file. The mask removes bits outside
    // the permission set before comparing.
    EXPECT_EQ(std::filesystem::status(options.clientConfig).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    Servers::MatchService again(options);
    again.Start();
    const auto second = again.ClientSettings();
    EXPECT_EQ(second["servicePublicKey"], first["servicePublicKey"]);
    EXPECT_EQ(second["clientPrivateKey"], first["clientPrivateKey"]);
    // The user registered with the first service is the only one, so the database was reopened and
    // not created anew.
    ASSERT_EQ(again.Users().size(), 1u);
    EXPECT_EQ(again.Users()[0]["username"], "Dee");
}

} // namespace
