#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/crypto/RsaPrivateKey.h"
#include "engine/crypto/RsaPublicKey.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

// The game's HTTPS client of its own match service. Bodies travel enciphered: a fresh AES-128 key
// enciphers the JSON text in counter mode and is itself wrapped with the receiver's RSA key (OAEP).
// Each request runs as a routine polled once a frame, with a watchdog one second past the attempt's
// timeout and at most one further attempt when that cannot write twice; every request ends with
// exactly one callback and one report on OnRequestFinish.
class EncryptedClient {
public:
    static constexpr int DefaultTimeout = 5; // seconds per attempt
    static constexpr int DefaultRetryTimes = 1;
    static constexpr int ChunkSize = 1024;
    // The largest answer read; a longer one ends the request with code 0.
    static constexpr std::int64_t MaxAnswerBytes = std::int64_t{4} << 20;
    // Answers are wrapped for the client's 1024-bit key.
    static constexpr std::size_t AnswerKeyBytes = 128;

    enum class RequestResult { Success = 0, Error = 1 };

    struct RequestFinishEvent {
        std::string method;
        std::string uri;
        std::string path; // the address up to its first "?"
        std::int64_t code = 0;
        float duration = 0; // real seconds since the request started
        std::int32_t attempts = 0;
        RequestResult result = RequestResult::Success;
    };

    // What an error callback receives: the message and the HTTP status, 0 for a failure in the client.
    struct RequestError {
        std::string message;
        std::int64_t code = 0;
    };

    struct Options {
        int timeout = DefaultTimeout;
        int retryTimes = DefaultRetryTimes;
        std::vector<std::pair<std::string, std::string>> headers;
        // Whether sending the request twice does no harm, so a time-out or a 5xx may be retried.
        // None: GET and HEAD are, the others not.
        std::optional<bool> idempotent;
    };

    // The open race socket (WSConnection.h).
    class WSConnection;

    using Success = std::function<void(const nlohmann::json& data)>;
    using Failure = std::function<void(const RequestError& error)>;
    // Starts a routine on the component that runs the requests; routines die with it.
    using RoutineStarter = std::function<Engine::Routine(Engine::Routine)>;

    struct Settings {
        std::string host;             // "https://host[:port]", no trailing slash
        std::string servicePublicKey; // PEM, SubjectPublicKeyInfo
        std::string clientPrivateKey; // PEM, PKCS#1
        std::string caFile;           // an extra trusted certificate (the local service's)
        bool allowPlain = false;      // bodies without keys travel as plain JSON (tests only)
    };

    // Throws std::invalid_argument for a host that is not https and for key texts that cannot be
    // read ("Invalid public key format." / "Invalid private key format.").
    EncryptedClient(Settings settings, RoutineStarter routines);

    void Get(std::string uri, const Options* options, Success onSuccess, Failure onError);
    void Head(std::string uri, const Options* options, Success onSuccess, Failure onError);
    void Delete(std::string uri, const Options* options, Success onSuccess, Failure onError);
    // Null data sends no body.
    void Post(std::string uri, const nlohmann::json& data, const Options* options, Success onSuccess,
              Failure onError);
    // A body whose keys travel in the order they were written.
    void Post(std::string uri, const nlohmann::ordered_json& data, const Options* options, Success onSuccess,
              Failure onError);
    void Put(std::string uri, const nlohmann::json& data, const Options* options, Success onSuccess,
             Failure onError);
    // Starts one request and returns at once.
    void Request(std::string method, std::string uri, const nlohmann::json& data, const Options* options,
                 Success onSuccess, Failure onError);

    // Opens a web socket at the URI of the same host (ws for http, wss for https) with "appVer" in its
    // query and the options' headers in its handshake; returns at once. A socket failure goes to onError
    // (and OnRequestFinish) with its message and code.
    void Connect(std::string uri, const Options* options, std::function<void(std::shared_ptr<WSConnection>)> onSuccess,
                 Failure onError);
    // The web-socket address of the URI on this host, "appVer" appended.
    static std::string WebSocketUrl(const std::string& host, const std::string& uri);

    // The enciphered body of these bytes; unchanged without a service key.
    std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> plain) const;
    // The deciphered bytes; unchanged without a client key. Throws when they cannot be deciphered.
    std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> body) const;

    const std::string& Host() const { return _host; }
    bool HasKeys() const { return _rsaPublic.has_value() && _rsaPrivate.has_value(); }

    // The URI with the parameters appended after "?" or "&", values form-encoded.
    static std::string AppendQuery(std::string uri, const std::vector<std::pair<std::string, std::string>>& parameters);
    static void LogError(std::string_view text);

    // Key texts, read as the service hands them out. Throw std::invalid_argument with the messages above.
    static Engine::RsaPublicKey ParsePublicKey(std::string_view pem);
    static Engine::RsaPrivateKey ParsePrivateKey(std::string_view pem);

    // A match-service request has finished.
    static inline Engine::Event<const RequestFinishEvent&> OnRequestFinish;

private:
    struct Pending;
    // The JSON text of a body (none: no body), or why it cannot be written.
    struct BodyOrFailure {
        std::optional<std::string> text;
        std::string failure;
    };
    template <class JsonValue> static BodyOrFailure BodyText(const JsonValue& data);
    void Start(std::string method, std::string uri, BodyOrFailure body, const Options* options, Success onSuccess,
               Failure onError);
    static Engine::Routine Send(std::shared_ptr<Pending> request);

    std::string _host;
    std::string _caFile;
    bool _allowPlain = false;
    RoutineStarter _routines;
    std::optional<Engine::RsaPublicKey> _rsaPublic;
    std::optional<Engine::RsaPrivateKey> _rsaPrivate;
};

} // namespace Game
