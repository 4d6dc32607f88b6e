/*
 * Sends requests to the match service over https, with JSON bodies enciphered under a fresh key
 * that travels in front of them, RSA-encrypted. The public verbs lead to Start, which checks and
 * enciphers the request into a shared Pending, then hands the Send routine to the host's routine
 * starter. Send runs the transfer across frames, repeats it where that is allowed, deciphers the
 * answer and reads its JSON. The outcome goes through Pending's Succeed or Fail, which run the
 * callbacks and raise OnRequestFinish; the `finished` flag keeps a request from ending twice.
 */
#include "game/online/EncryptedClient.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/HttpClient.h"
#include "game/core/crypto/Aes128CounterMode.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cctype>
#include <cstdio>
#include <exception>
#include <stdexcept>

namespace Game {

ENGINE_REFLECT_ENUM(EncryptedClient::RequestResult, "Game.EncryptedClient+RequestResult", VALUE(Success), VALUE(Error));

namespace {

// The counter starts at the same block for every message, so a key must not be used for two of
// them; Encrypt draws a new one on each call.
constexpr std::array<std::uint8_t, 16> kInitialCounter{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// Counter mode combines the bytes with a key stream, so this one call both enciphers and
// deciphers, and the output is as long as the input.
std::vector<std::uint8_t> CounterMode(std::span<const std::uint8_t> key, std::span<const std::uint8_t> bytes) {
    Tamsol::Crypto::Aes128CounterMode mode(kInitialCounter);
    auto transform = mode.CreateEncryptor(key);
    return transform->TransformFinalBlock(bytes, 0, static_cast<int>(bytes.size()));
}

// The DER under a PEM text: marker lines, CR and LF dropped, the rest base64.
std::optional<std::vector<std::uint8_t>> PemBody(std::string_view pem) {
    std::string base64;
    std::size_t start = 0;
    while (start < pem.size()) {
        std::size_t end = pem.find('\n', start);
        if (end == std::string_view::npos) end = pem.size();
        std::string_view line = pem.substr(start, end - start);
        if (!line.starts_with("-----"))
            for (char c : line)
                if (c != '\r') base64 += c;
        // Steps over the newline; after a last line without one, start becomes size + 1 and the
        // loop ends.
        start = end + 1;
    }
    return Engine::Base64::Decode(base64);
}

// The caller's explicit option wins over the method, so a POST can be marked repeatable and a GET
// not. Without it, PUT and DELETE count as not repeatable.
bool IsIdempotent(const std::string& method, const EncryptedClient::Options& options) {
    if (options.idempotent) return *options.idempotent;
    return method == "GET" || method == "HEAD";
}

// A character that no request address may hold: the request cannot be created.
bool MalformedUri(std::string_view uri) {
    // The address is appended directly to a host whose trailing slashes were removed, so it has to
    // bring its own.
    if (!uri.starts_with('/')) return true;
    // Read as unsigned, so that bytes from 0x80 up are not negative and caught by the comparison
    // with the space. A '#' would start a fragment and swallow the query added later.
    for (unsigned char c : uri)
        if (c <= ' ' || c == 0x7F || c == '#') return true;
    return false;
}

// The service was never reached: its name did not resolve or no connection was made. A connection
// that broke later (no reply, a reset, a cut answer) may have had its request handled already.
bool NothingWasSent(const Engine::HttpResponse& response) {
    if (response.error == Engine::HttpError::Resolve) return true;
    // A Connect error alone does not prove that nothing was sent; the message, compared in lower
    // case, has to say so too.
    if (response.error != Engine::HttpError::Connect) return false;
    std::string message;
    for (char c : response.errorMessage)
        message += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return message.find("connect to") != std::string::npos || message.find("connection refused") != std::string::npos;
}

// Form encoding of a value: "a b&c" becomes "a+b%26c". The unsigned char keeps both hex digit
// indexes within 0 to 15.
std::string FormEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '*')
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

// A null value leaves `text` unset, which means a request without a body. dump() throws on text
// that is not valid UTF-8; the message is carried along so that Start reports it through the error
// callback instead of throwing at the caller.
template <class JsonValue> EncryptedClient::BodyOrFailure EncryptedClient::BodyText(const JsonValue& data) {
    BodyOrFailure body;
    try {
        if (!data.is_null()) body.text = data.dump();
    } catch (const std::exception& e) {
        body.failure = e.what();
    }
    return body;
}

// All that one request needs until it ends. The key, the CA file and the plain-answer setting are
// copied in from the client, so Send and the callbacks work from this object alone.
struct EncryptedClient::Pending {
    std::string method;
    std::string uri;
    std::string url;
    std::vector<std::uint8_t> body;
    bool hasBody = false;
    Options options;
    bool idempotent = false;
    std::string caFile;
    std::optional<Engine::RsaPrivateKey> clientKey;
    bool plainAnswers = false;
    std::string refusal; // set when the request may not be sent at all
    Success onSuccess;
    Failure onError;
    double started = 0;
    // Counts the repeats: 0 during the first try, 1 during the first retry. A request refused
    // before sending reports 0.
    int attempt = 0;
    bool finished = false;

    // An answer is laid out like a sent body: AnswerKeyBytes of RSA-encrypted key, then the
    // enciphered text. With a client key set, anything shorter than the key part throws, an empty
    // body included. Without one, the bytes pass unchanged if plain answers are allowed.
    std::vector<std::uint8_t> Decipher(const std::vector<std::uint8_t>& bytes) const {
        if (!clientKey) {
            if (!plainAnswers) throw std::runtime_error("The match service keys are not set");
            return bytes;
        }
        if (bytes.size() < AnswerKeyBytes) throw std::runtime_error("The answer is too short to decipher");
        const auto key = clientKey->Decrypt(std::span(bytes).first(AnswerKeyBytes));
        return CounterMode(key, std::span(bytes).subspan(AnswerKeyBytes));
    }

    void Report(RequestResult result, std::int64_t code) {
        RequestFinishEvent report;
        report.method = method;
        report.uri = uri;
        report.path = uri.substr(0, uri.find('?'));
        report.code = code;
        // Runs from Start to the end of the callback, so it includes the retries.
        report.duration = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - started);
        report.attempts = attempt;
        report.result = result;
        OnRequestFinish.Invoke(report);
    }

    // The request's one error: the callback once (a failing callback is logged), then the report.
    void Fail(std::string message, std::int64_t code) {
        if (finished) return;
        // Set before the callback runs, so that a Fail reached from inside it, or later from
        // HostGuard, does nothing.
        finished = true;
        if (onError) {
            try {
                onError({std::move(message), code});
            } catch (const std::exception& e) {
                LogError("[match] An error callback of " + method + " " + ReportPath() + " failed: " + e.what());
                // The report of a request whose error callback threw carries 0 instead of the HTTP
                // status.
                code = 0;
            } catch (...) {
                LogError("[match] An error callback of " + method + " " + ReportPath() + " failed");
                code = 0;
            }
        }
        Report(RequestResult::Error, code);
    }

    // An exception from the success callback turns the request into a failure with code 0, so a
    // caller can see onSuccess begin and then get onError. `finished` is therefore set only after
    // the callback; set earlier, it would make Fail return without reporting.
    void Succeed(const nlohmann::json& data, std::int64_t code) {
        if (finished) return;
        std::string failure;
        try {
            if (onSuccess) onSuccess(data);
        } catch (const std::exception& e) {
            failure = e.what();
            // An empty text means "no failure" below, so an exception without a message needs one.
            if (failure.empty()) failure = "The success callback failed";
        } catch (...) {
            failure = "The success callback failed";
        }
        if (!failure.empty()) return Fail(failure, 0);
        finished = true;
        Report(RequestResult::Success, code);
    }

    std::string ReportPath() const { return uri.substr(0, uri.find('?')); }

    // Ends a request whose routine host died mid-way with its one error, so that callers stop waiting.
    struct HostGuard {
        std::shared_ptr<Pending> request;
        // Also runs when Send ends normally; Fail then finds the request finished and returns.
        // Exceptions are swallowed because one leaving a destructor would end the program.
        ~HostGuard() {
            try {
                request->Fail("The match service's routine host was destroyed", 0);
            } catch (...) {
            }
        }
    };
};

EncryptedClient::EncryptedClient(Settings settings, RoutineStarter routines)
    : _host(std::move(settings.host)), _caFile(std::move(settings.caFile)), _allowPlain(settings.allowPlain),
      _routines(std::move(routines)) {
    if (!_host.starts_with("https://"))
        throw std::invalid_argument("The match service address must be an https address");
    while (_host.ends_with('/'))
        _host.pop_back();
    // Either key may be left empty and then stays unset; a key that is given but cannot be read
    // makes the constructor throw.
    if (!settings.servicePublicKey.empty()) _rsaPublic = ParsePublicKey(settings.servicePublicKey);
    if (!settings.clientPrivateKey.empty()) _rsaPrivate = ParsePrivateKey(settings.clientPrivateKey);
    if (_allowPlain && !HasKeys())
        Engine::Debug::LogWarning("[match] Plain match-service bodies are allowed: what is sent is not enciphered");
}

Engine::RsaPublicKey EncryptedClient::ParsePublicKey(std::string_view pem) {
    const auto der = PemBody(pem);
    if (!der) throw std::invalid_argument("Invalid public key format.");
    const std::span<const std::uint8_t> bytes(*der);
    try {
        // The total length selects fixed offsets. For 162 bytes the modulus takes 29 to 156, two
        // bytes are skipped and the exponent takes 159 to 161; for 294 the modulus is 256 bytes
        // long, from 33.
        if (bytes.size() == 162) return Engine::RsaPublicKey::FromModulusAndExponent(bytes.subspan(29, 128), bytes.subspan(159, 3));
        if (bytes.size() == 294) return Engine::RsaPublicKey::FromModulusAndExponent(bytes.subspan(33, 256), bytes.subspan(291, 3));
    } catch (const std::exception&) {
    }
    throw std::invalid_argument("Invalid public key format.");
}

Engine::RsaPrivateKey EncryptedClient::ParsePrivateKey(std::string_view pem) {
    const auto der = PemBody(pem);
    if (!der) throw std::invalid_argument("Invalid private key format.");
    const std::size_t size = der->size();
    // A key of another length is refused without being parsed, with the same message as one that
    // fails to parse.
    if (size == 609 || size == 610 || size == 1190 || size == 1192) {
        try {
            return Engine::RsaPrivateKey::FromPkcs1Der(*der);
        } catch (const std::exception&) {
        }
    }
    throw std::invalid_argument("Invalid private key format.");
}

// Returns the RSA-encrypted 16-byte key followed by the text: with a 256-byte modulus, 100 bytes
// of JSON become 356. Without a public key the bytes come back as they are.
std::vector<std::uint8_t> EncryptedClient::Encrypt(std::span<const std::uint8_t> plain) const {
    if (!_rsaPublic) return {plain.begin(), plain.end()};
    const auto key = Engine::SecureRandom::Bytes(16);
    auto out = _rsaPublic->Encrypt(key);
    const auto text = CounterMode(key, plain);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// Uses a temporary Pending so that the answer format is read in one place. Without a private key
// it returns the body unchanged, whatever the client's plain setting.
std::vector<std::uint8_t> EncryptedClient::Decrypt(std::span<const std::uint8_t> body) const {
    Pending reader;
    reader.clientKey = _rsaPrivate;
    reader.plainAnswers = true;
    return reader.Decipher({body.begin(), body.end()});
}

// Adding v = "1 2" turns "/a" into "/a?v=1+2" and "/a?b=1" into "/a?b=1&v=1+2". Only values are
// encoded, so names must already be fit for a query.
std::string EncryptedClient::AppendQuery(std::string uri,
                                         const std::vector<std::pair<std::string, std::string>>& parameters) {
    bool first = true;
    for (const auto& [name, value] : parameters) {
        uri += first ? (uri.find('?') == std::string::npos ? "?" : "&") : "&";
        uri += name + "=" + FormEncode(value);
        first = false;
    }
    return uri;
}

void EncryptedClient::LogError(std::string_view text) {
    Engine::Debug::LogError(text);
}

void EncryptedClient::Get(std::string uri, const Options* options, Success onSuccess, Failure onError) {
    // The nullptr becomes a JSON null, which BodyText reads as no body.
    Request("GET", std::move(uri), nullptr, options, std::move(onSuccess), std::move(onError));
}
void EncryptedClient::Head(std::string uri, const Options* options, Success onSuccess, Failure onError) {
    Request("HEAD", std::move(uri), nullptr, options, std::move(onSuccess), std::move(onError));
}
void EncryptedClient::Delete(std::string uri, const Options* options, Success onSuccess, Failure onError) {
    Request("DELETE", std::move(uri), nullptr, options, std::move(onSuccess), std::move(onError));
}
void EncryptedClient::Post(std::string uri, const nlohmann::json& data, const Options* options, Success onSuccess,
                           Failure onError) {
    Request("POST", std::move(uri), data, options, std::move(onSuccess), std::move(onError));
}
void EncryptedClient::Post(std::string uri, const nlohmann::ordered_json& data, const Options* options,
                           Success onSuccess, Failure onError) {
    // Goes to Start directly: Request takes a plain json, which would sort the keys and lose the
    // caller's order.
    Start("POST", std::move(uri), BodyText(data), options, std::move(onSuccess), std::move(onError));
}
void EncryptedClient::Put(std::string uri, const nlohmann::json& data, const Options* options, Success onSuccess,
                          Failure onError) {
    Request("PUT", std::move(uri), data, options, std::move(onSuccess), std::move(onError));
}

void EncryptedClient::Request(std::string method, std::string uri, const nlohmann::json& data, const Options* options,
                              Success onSuccess, Failure onError) {
    Start(std::move(method), std::move(uri), BodyText(data), options, std::move(onSuccess), std::move(onError));
}

// A refusal here calls onError before Start returns, so callers must be ready for the callback
// during their own call.
void EncryptedClient::Start(std::string method, std::string uri, BodyOrFailure body, const Options* options,
                            Success onSuccess, Failure onError) {
    auto request = std::make_shared<Pending>();
    request->started = Engine::Time::realtimeSinceStartupAsDouble();
    request->method = std::move(method);
    request->uri = std::move(uri);
    request->options = options ? *options : Options{};
    request->idempotent = IsIdempotent(request->method, request->options);
    request->caFile = _caFile;
    request->clientKey = _rsaPrivate;
    request->plainAnswers = _allowPlain;
    request->onSuccess = std::move(onSuccess);
    request->onError = std::move(onError);
    if (!HasKeys() && !_allowPlain) {
        request->Fail("The match service keys are not set", 0);
        return;
    }
    if (!Engine::ParseHttpMethod(request->method) || MalformedUri(request->uri)) {
        request->Fail("The request to " + request->ReportPath() + " cannot be created", 0);
        return;
    }
    // Only the url gets the version; `uri` stays as the caller gave it, for the reports.
    request->url = AppendQuery(_host + request->uri, {{"appVer", Engine::Application::version()}});
    try {
        // Rethrown here so that a body that could not be written and one that could not be
        // enciphered end in the same handler.
        if (!body.failure.empty()) throw std::runtime_error(body.failure);
        if (body.text) {
            const std::string& text = *body.text;
            request->body = Encrypt(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
            request->hasBody = true;
        }
    } catch (const std::exception& e) {
        request->Fail(e.what(), 0);
        return;
    }
    // Covers a missing starter and one that returns no valid routine. If the request has already
    // ended, Fail does nothing.
    if (!_routines || !_routines(Send(request)).IsValid())
        request->Fail("The match service's requests have no routine host", 0);
}

Engine::Routine EncryptedClient::Send(std::shared_ptr<Pending> request) {
    // Lives in the routine's frame, so destroying the routine half-way still ends the request.
    Pending::HostGuard guard{request};

    const int retries = std::max(0, request->options.retryTimes);
    const int timeout = std::max(1, request->options.timeout);
    // With retryTimes 2 there are at most three tries, attempt 0 to 2. Each `continue` below
    // starts the next one without a pause.
    for (request->attempt = 0;; ++request->attempt) {
        Engine::HttpRequest http;
        http.method = *Engine::ParseHttpMethod(request->method);
        http.url = request->url;
        if (request->hasBody) {
            // Copied, not moved: a retry sends the same enciphered bytes again.
            http.body = request->body;
            http.contentType = "application/octet-stream";
        }
        for (const auto& [name, value] : request->options.headers)
            http.headers.Set(name, value);
        http.timeoutSeconds = timeout;
        http.maxBodyBytes = MaxAnswerBytes;
        http.extraCaFile = request->caFile;

        // The watchdog counts real time on the engine's clock, and on the wall clock too: a headless
        // run steps the engine's clock faster than the transfer can go.
        const double attemptStart = Engine::Time::realtimeSinceStartupAsDouble();
        const auto attemptWall = std::chrono::steady_clock::now();
        // One second beyond the transfer's own timeout, so that this normally ends it first: a
        // timeout of 10 is aborted here after 11 on both clocks.
        const auto watchdog = std::chrono::duration<double>(timeout + 1.0);
        Engine::HttpOperation operation = Engine::HttpClient::Send(std::move(http));
        bool aborted = false;
        while (!operation.isDone()) {
            if (!aborted && Engine::Time::realtimeSinceStartupAsDouble() - attemptStart >= watchdog.count() &&
                std::chrono::steady_clock::now() - attemptWall >= watchdog) {
                // The loop still waits for the operation to report that it is done, since its
                // response is read afterwards; the flag keeps Abort to one call.
                operation.Abort();
                aborted = true;
            }
            co_yield Engine::Wait::NextFrame();
        }
        const Engine::HttpResponse& response = operation.response();
        const bool mayRetry = request->attempt < retries;

        if (response.IsNetworkError()) {
            // A request that never reached the service may be repeated whatever its method. One
            // that may have been handled is repeated only if idempotent, or a POST could take
            // effect twice.
            if (mayRetry && (NothingWasSent(response) || request->idempotent)) continue;
            std::string message = response.errorMessage;
            if (message.empty()) message = std::string(Engine::HttpErrorName(response.error));
            request->Fail(message, 0);
            co_return;
        }
        const std::int64_t status = response.statusCode;
        // The service did receive this one, so only idempotent requests are repeated. On the last
        // try a 503 falls through and is reported as an error below.
        if (status >= 500 && mayRetry && request->idempotent) continue;

        std::string text;
        // Error answers are deciphered too, so this comes before the status is judged; when it
        // fails, the code is 0 even for an HTTP error.
        try {
            const auto plain = request->Decipher(response.body);
            text.assign(plain.begin(), plain.end());
        } catch (const std::exception& e) {
            request->Fail(e.what(), 0);
            co_return;
        }
        // Parsing without exceptions: text that is not JSON gives a discarded value, which
        // is_object() rejects below.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (status >= 400) {
            if (parsed.is_object() && parsed.contains("error")) {
                const auto& error = parsed["error"];
                // An "error" that is not a string gives an empty message, leaving the status to
                // tell what happened.
                request->Fail(error.is_string() ? error.get<std::string>() : std::string(), status);
            } else {
                request->Fail("HTTP " + std::to_string(status), status);
            }
        } else if (text.empty()) {
            // Reached by an answer holding the key part alone, or by an empty plain one; the
            // callback gets a JSON null.
            request->Succeed(nullptr, status);
        } else if (parsed.is_object() && parsed.contains("data")) {
            request->Succeed(parsed["data"], status);
        } else {
            // Also taken by valid JSON without a "data" member; the failure keeps the HTTP status,
            // so its code can be 200.
            request->Fail("Data parse error: " + text, status);
        }
        co_return;
    }
}

} // namespace Game
