/*
 * Runs a web socket client over Beast, plain or TLS, with its network work on the shared io thread
 * and its callbacks on the main thread. Public calls check their arguments and post to the io
 * thread, where Impl goes through resolve, connect, TLS and upgrade, and later reads and writes.
 * Sends and closes share one queue, so one write is in flight at a time; receives go through a
 * single slot. An atomic state ties the threads together: it starts at None, goes through
 * Connecting to Open and ends in Closed or Aborted.
 */
#include "engine/net/WebSocket.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/NetIoContext.h"

namespace Engine {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

// host is for the lookup and the certificate check; hostHeader and target are in the form the
// upgrade request needs.
struct ParsedUrl {
    bool secure = false;
    std::string host; // without brackets
    std::string port;
    std::string hostHeader;
    std::string target;
};

// Splits a ws or wss URL by hand and gives nullopt for what it does not accept, such as user info
// before an '@'. The scheme is compared in lower case, so "WSS" works.
std::optional<ParsedUrl> ParseUrl(std::string_view url) {
    ParsedUrl parsed;
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    std::string scheme(url.substr(0, schemeEnd));
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme == "wss") {
        parsed.secure = true;
    } else if (scheme != "ws") {
        return std::nullopt;
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    // A query may follow the host with no path, so '?' ends the authority as well as '/'.
    std::size_t pathStart = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, pathStart);
    std::string_view target =
        pathStart == std::string_view::npos ? std::string_view("/") : rest.substr(pathStart);
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view portText;
    // An IPv6 literal holds colons itself, so its brackets, not the first colon, mark where the
    // host ends. Only a port may follow the closing bracket.
    if (authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parsed.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        // A second colon ends up in portText and fails the digit check: "a:b:80" gives host "a"
        // and port text "b:80".
        std::size_t colon = authority.find(':');
        parsed.host = std::string(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (parsed.host.empty()) return std::nullopt;
    if (!portText.empty()) {
        // Five digits at most keep stoul within range; "99999" gets past this and is then refused
        // for exceeding 65535.
        if (portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        if (std::stoul(std::string(portText)) > 65535) return std::nullopt;
    }
    // An empty port, as in "h:", falls back to the scheme's default too.
    parsed.port = portText.empty() ? (parsed.secure ? "443" : "80") : std::string(portText);
    // Target and host go into the request line: nothing that could end or split it.
    for (char c : target) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    }
    // A request target must start with a slash, so "?x=1" becomes "/?x=1".
    parsed.target = target.front() == '?' ? "/" + std::string(target) : std::string(target);
    std::string hostPart = parsed.host.find(':') != std::string::npos ? "[" + parsed.host + "]" : parsed.host;
    // The port is named only when the URL gave one: "h" stays "h", and "h:81" stays "h:81".
    // Brackets go back around a host that holds colons.
    parsed.hostHeader = portText.empty() ? hostPart : hostPart + ":" + parsed.port;
    return parsed;
}

bool IsTerminal(WebSocketState state) {
    return state == WebSocketState::Closed || state == WebSocketState::Aborted;
}

// native carries the value of the underlying error code, or 0 where the failure was found by this
// code itself.
WebSocketResult Failure(WebSocketError error, std::string message, int native = 0) {
    return WebSocketResult{error, native, std::move(message)};
}

// Errors that mean the link went away without a closing handshake; stream_truncated is TLS ending
// without its own shutdown message. ResultOfFailure reports them as ConnectionClosedPrematurely.
bool IsConnectionLoss(const beast::error_code& ec) {
    return ec == asio::error::eof || ec == asio::error::connection_reset || ec == asio::error::broken_pipe ||
           ec == asio::error::connection_aborted || ec == asio::ssl::error::stream_truncated ||
           ec == beast::error::timeout;
}

void PostToMain(std::function<void()> callback) {
    MainThreadQueue::Instance().Post(std::move(callback));
}

} // namespace

std::string_view WebSocketErrorName(WebSocketError error) {
    // Looked up by enum value, so the order here must follow the WebSocketError enumerators.
    static constexpr std::array<std::string_view, 11> Names = {
        "None", "InvalidUrl", "InvalidState", "Resolve", "Connect",
        "Tls",  "Handshake",  "Cancelled",    "Aborted", "ConnectionClosedPrematurely",
        "Other"};
    return Names[static_cast<std::size_t>(error)];
}

// Holds what must outlive the WebSocket handle. The handlers of pending io operations keep a
// shared_ptr to it, so it stays alive until the last of them has run.
struct WebSocket::Impl : std::enable_shared_from_this<Impl> {
    // The stage a connect failed in, which FailConnect turns into the error kind.
    enum class Step { Resolve, Connect, Tls, Handshake };

    // One queued data fragment or close request. It owns its bytes and description, because the
    // write may use them after the public call has returned.
    struct Outgoing {
        bool close = false;
        std::vector<std::uint8_t> data;
        WebSocketMessageType type = WebSocketMessageType::Binary;
        bool endOfMessage = true;
        WebSocketCloseStatus closeStatus = WebSocketCloseStatus::NormalClosure;
        std::string description;
        Callback callback;
    };

    asio::io_context& io = NetIoContext::Shared();
    tcp::resolver resolver{io};
    std::optional<asio::ssl::context> tls; // outlives the streams below, which refer to it
    // StartConnect creates one of these two, chosen by the scheme; both are null before that.
    std::unique_ptr<PlainStream> plain;
    std::unique_ptr<SecureStream> secure;

    // Atomic because the calling threads read and end it while the io thread moves it forward.
    std::atomic<WebSocketState> state{WebSocketState::None};

    // What one receive read, handed to the main thread; a new receive starts only after the last was
    // handed over, so the io thread and the main thread never use the bytes at the same time.
    struct ReceiveSlot {
        std::vector<std::uint8_t> bytes;
        std::atomic<bool> pending{false};
    };
    // Shared with the closures posted to the main thread, which may run after the socket is gone.
    std::shared_ptr<ReceiveSlot> receiveSlot = std::make_shared<ReceiveSlot>();

    // Set on the calling thread before connecting, read on the io thread after.
    HttpHeaders requestHeaders;
    std::string extraCaFile;

    // Guards the two fields below, written on the io thread and read by the public getters.
    mutable std::mutex closeMutex;
    std::optional<WebSocketCloseStatus> closeStatus;
    std::string closeDescription;

    // io thread only
    std::deque<Outgoing> outgoing;
    // True from the start of a write until the queue has drained.
    bool writing = false;
    // Whether the last fragment written left its message open.
    bool midMessage = false;
    // Set by a cancel during the connect; lets FailConnect tell it from an abort.
    bool cancelled = false;
    CancellationToken cancellation;
    std::uint64_t cancellationId = 0;

    // Calls f with whichever stream exists, so one generic lambda serves both stream types; does
    // nothing before a stream is made.
    template <class F> void Visit(F&& f) {
        if (secure) {
            f(*secure);
        } else if (plain) {
            f(*plain);
        }
    }

    bool HasStream() const { return plain || secure; }

    // Moves to a terminal state unless one is already set, so the first ending wins. A failed
    // compare_exchange_weak reloads current, and the loop then tests the new value.
    void EndIn(WebSocketState terminal) {
        WebSocketState current = state.load();
        while (!IsTerminal(current) && !state.compare_exchange_weak(current, terminal)) {
        }
    }

    // Runs on the io thread. Closing the TCP socket skips the WebSocket and TLS shutdown and makes
    // pending operations complete with an error, which is how their callbacks get answered.
    void CutConnection() {
        beast::error_code ignored;
        resolver.cancel();
        Visit([&](auto& ws) { beast::get_lowest_layer(ws).socket().close(ignored); });
    }

    // --- connect -------------------------------------------------------------------------------

    void StartConnect(ParsedUrl url, Callback callback) {
        // Builds the stream, then chains resolve, connect, TLS and upgrade, each started from the
        // handler of the one before. Success and failure both end in FinishConnect, which posts
        // the callback.
        auto self = shared_from_this();
        // A cancel or an abort may land between ConnectAsync and this task; nothing is open yet,
        // so the connect ends here.
        if (cancellation.IsCancellationRequested()) {
            FinishConnect(Failure(WebSocketError::Cancelled, "The connect was cancelled"),
                          std::move(callback));
            return;
        }
        if (IsTerminal(state)) {
            FinishConnect(Failure(WebSocketError::Aborted, "The socket was aborted"), std::move(callback));
            return;
        }
        if (url.secure) {
            auto& context = tls.emplace(asio::ssl::context::tls_client);
            // The handshake fails unless the server's certificate chains to a trusted root.
            context.set_verify_mode(asio::ssl::verify_peer);
            beast::error_code ec;
            context.set_default_verify_paths(ec);
            // Extra CA files add to the system roots; one that cannot be read fails the connect
            // rather than being skipped.
            std::vector<std::string> extras;
            if (std::string global = HttpClient::ExtraCaFile(); !global.empty()) extras.push_back(global);
            if (!extraCaFile.empty()) extras.push_back(extraCaFile);
            for (const std::string& path : extras) {
                context.load_verify_file(path, ec);
                if (ec) {
                    FinishConnect(Failure(WebSocketError::Tls, "Cannot read the CA file " + path, ec.value()),
                                  std::move(callback));
                    return;
                }
            }
            secure = std::make_unique<SecureStream>(io, context);
            SSL* ssl = secure->next_layer().native_handle();
            // make_address serves as a test: an error means the host is a name, not an IP literal.
            beast::error_code addressError;
            asio::ip::make_address(url.host, addressError);
            if (addressError) {
                // SNI takes names only, so it is not set for a literal. SSL_set1_host makes
                // verification match the certificate against this name, since verify_peer alone
                // checks just the chain.
                SSL_set_tlsext_host_name(ssl, url.host.c_str());
                SSL_set1_host(ssl, url.host.c_str());
            } else {
                // Matches the certificate's IP entries instead of its DNS names.
                X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url.host.c_str());
            }
        } else {
            plain = std::make_unique<PlainStream>(io);
        }
        // The decorator runs later, when the upgrade request is built, so it keeps its own copy of
        // the headers.
        HttpHeaders headers = requestHeaders;
        Visit([&](auto& ws) {
            ws.set_option(websocket::stream_base::decorator([headers](websocket::request_type& request) {
                for (const auto& [name, value] : headers)
                    request.set(name, value);
            }));
        });

        // A weak pointer, so a token that lives longer does not keep the socket alive.
        std::weak_ptr<Impl> weak = self;
        cancellationId = cancellation.Register([weak] {
            if (auto impl = weak.lock()) {
                // The token may be cancelled on another thread, while cancelled and the streams
                // belong to the io thread. Once the state has left Connecting, a late cancel does
                // nothing.
                asio::post(impl->io, [impl] {
                    if (impl->state != WebSocketState::Connecting) return;
                    impl->cancelled = true;
                    impl->CutConnection();
                });
            }
        });

        // self keeps Impl, and with it the resolver and the streams, alive until each handler has
        // run.
        resolver.async_resolve(
            url.host, url.port,
            [self, url, callback](const beast::error_code& ec, tcp::resolver::results_type results) mutable {
                if (ec || self->Interrupted())
                    return self->FailConnect(Step::Resolve, OrAborted(ec), std::move(callback));
                self->Visit([&](auto& ws) {
                    // Tries the resolved endpoints in turn until one accepts.
                    beast::get_lowest_layer(ws).async_connect(
                        results, [self, url, callback](const beast::error_code& connectError,
                                                       const tcp::endpoint&) mutable {
                            if (connectError || self->Interrupted())
                                return self->FailConnect(Step::Connect, OrAborted(connectError),
                                                         std::move(callback));
                            self->AfterTcp(std::move(url), std::move(callback));
                        });
                });
            });
    }

    // TLS must be up before the upgrade, so that the request and its headers travel encrypted; a
    // plain socket goes straight on.
    void AfterTcp(ParsedUrl url, Callback callback) {
        auto self = shared_from_this();
        if (secure) {
            secure->next_layer().async_handshake(
                asio::ssl::stream_base::client, [self, url, callback](const beast::error_code& ec) mutable {
                    if (ec || self->Interrupted())
                        return self->FailConnect(Step::Tls, OrAborted(ec), std::move(callback));
                    self->Upgrade(std::move(url), std::move(callback));
                });
        } else {
            Upgrade(std::move(url), std::move(callback));
        }
    }

    void Upgrade(ParsedUrl url, Callback callback) {
        auto self = shared_from_this();
        Visit([&](auto& ws) {
            ws.async_handshake(
                url.hostHeader, url.target, [self, callback](const beast::error_code& ec) mutable {
                    if (ec) return self->FailConnect(Step::Handshake, ec, std::move(callback));
                    // An abort sets the state from another thread, so Open is entered only from
                    // Connecting. If the exchange fails, the finished handshake is dropped and the
                    // caller gets Aborted.
                    WebSocketState expected = WebSocketState::Connecting;
                    if (!self->state.compare_exchange_strong(expected, WebSocketState::Open)) {
                        self->CutConnection();
                        return self->FinishConnect(Failure(WebSocketError::Aborted, "The socket was aborted"),
                                                   std::move(callback));
                    }
                    self->FinishConnect(WebSocketResult{}, std::move(callback));
                });
        });
    }

    // A cancel or an abort cuts the connection where it stands; one that lands between two steps of the
    // connect finds nothing open yet, so each step checks before it starts the next.
    bool Interrupted() const { return cancelled || state == WebSocketState::Aborted; }
    // Gives an interrupted step that itself succeeded an error code, so FailConnect has a nonzero
    // native value to report.
    static beast::error_code OrAborted(const beast::error_code& ec) {
        return ec ? ec : beast::error_code(asio::error::operation_aborted);
    }

    // Cancel and abort are tested before the step, because cutting the connection makes the step
    // fail with an error that would otherwise be reported as, say, a Connect failure.
    void FailConnect(Step step, const beast::error_code& ec, Callback callback) {
        WebSocketResult result;
        if (cancelled) {
            result = Failure(WebSocketError::Cancelled, "The connect was cancelled", ec.value());
        } else if (state == WebSocketState::Aborted) {
            result = Failure(WebSocketError::Aborted, "The socket was aborted", ec.value());
        } else {
            WebSocketError kind = step == Step::Resolve   ? WebSocketError::Resolve
                                  : step == Step::Connect ? WebSocketError::Connect
                                  : step == Step::Tls     ? WebSocketError::Tls
                                                          : WebSocketError::Handshake;
            result = Failure(kind, ec.message(), ec.value());
        }
        FinishConnect(std::move(result), std::move(callback));
    }

    void FinishConnect(WebSocketResult result, Callback callback) {
        // The id is still 0 if the connect ended before a callback was registered with the token.
        cancellation.Unregister(cancellationId);
        cancellationId = 0;
        if (!result.Succeeded()) {
            // EndIn leaves an Aborted state as it is, so an aborted connect does not turn into
            // Closed.
            EndIn(result.error == WebSocketError::Cancelled ? WebSocketState::Aborted
                                                            : WebSocketState::Closed);
            CutConnection();
        }
        PostToMain([callback = std::move(callback), result = std::move(result)] {
            if (callback) callback(result);
        });
    }

    // --- receive -------------------------------------------------------------------------------

    void StartReceive(std::span<std::uint8_t> buffer, ReceiveCallback callback) {
        // Reads into the slot rather than the caller's buffer, which is carried along untouched
        // for the copy on the main thread.
        auto self = shared_from_this();
        WebSocketState now = state;
        // CloseSent still allows reads, since the peer may send data until its own close frame.
        if (!HasStream() || (now != WebSocketState::Open && now != WebSocketState::CloseSent)) {
            WebSocketResult result = now == WebSocketState::Aborted
                                         ? Failure(WebSocketError::Aborted, "The socket was aborted")
                                         : Failure(WebSocketError::InvalidState, "The socket is not open");
            FinishReceive(std::move(result), {}, buffer, std::move(callback));
            return;
        }
        // Grows but never shrinks, so later receives of the same size do not allocate. Resizing
        // cannot move bytes in use, because the pending flag admits one receive at a time.
        if (receiveSlot->bytes.size() < buffer.size()) receiveSlot->bytes.resize(buffer.size());
        Visit([&](auto& ws) {
            ws.async_read_some(
                asio::buffer(receiveSlot->bytes.data(), buffer.size()),
                [self, buffer, callback](const beast::error_code& ec, std::size_t count) mutable {
                    self->OnRead(ec, count, buffer, std::move(callback));
                });
        });
    }

    // Turns a read into one of three outcomes: a close by the peer, a failure that aborts the
    // socket, or data. A close counts as a success whose messageType is Close.
    void OnRead(const beast::error_code& ec, std::size_t count, std::span<std::uint8_t> buffer,
                ReceiveCallback callback) {
        WebSocketReceiveResult received;
        if (ec == websocket::error::closed) {
            // The peer's close frame: the stream has answered it and shut the connection.
            websocket::close_reason reason;
            Visit([&](auto& ws) { reason = ws.reason(); });
            {
                std::lock_guard lock(closeMutex);
                closeStatus = static_cast<WebSocketCloseStatus>(reason.code);
                closeDescription = std::string(reason.reason.data(), reason.reason.size());
                received.closeStatus = closeStatus;
                received.closeStatusDescription = closeDescription;
            }
            received.messageType = WebSocketMessageType::Close;
            received.endOfMessage = true;
            EndIn(WebSocketState::Closed);
            FinishReceive(WebSocketResult{}, std::move(received), buffer, std::move(callback));
            return;
        }
        if (ec) {
            // Worked out before EndIn, because ResultOfFailure looks at the state and would call
            // any failure Aborted afterwards.
            WebSocketResult result = ResultOfFailure(ec);
            EndIn(WebSocketState::Aborted);
            CutConnection();
            FinishReceive(std::move(result), {}, buffer, std::move(callback));
            return;
        }
        // A read may deliver part of a message: 10 bytes into a 4-byte buffer take at least three
        // receives, with endOfMessage true on the one that takes the last bytes.
        received.count = count;
        Visit([&](auto& ws) {
            received.messageType = ws.got_text() ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
            received.endOfMessage = ws.is_message_done();
        });
        FinishReceive(WebSocketResult{}, std::move(received), buffer, std::move(callback));
    }

    // Receives that reached the io thread end here, whether they read data or failed, so that the
    // slot is freed on each of those paths.
    void FinishReceive(WebSocketResult result, WebSocketReceiveResult received,
                       std::span<std::uint8_t> buffer, ReceiveCallback callback) {
        // The bytes are copied on the main thread: the caller's buffer is only touched there.
        // The closure holds the receive slot, not the socket: sockets are only ever released while the
        // io thread still runs, even when the queue is dropped at exit.
        PostToMain([slot = receiveSlot, result = std::move(result), received = std::move(received), buffer,
                    callback = std::move(callback)] {
            if (received.count > 0) std::memcpy(buffer.data(), slot->bytes.data(), received.count);
            // Cleared after the copy, when the bytes are free for reuse, and before the callback,
            // so the callback can start the next receive.
            slot->pending = false;
            if (callback) callback(result, received);
        });
    }

    // operation_aborted comes from the local CutConnection; the state test catches aborts that
    // surfaced as some other error.
    WebSocketResult ResultOfFailure(const beast::error_code& ec) const {
        if (ec == asio::error::operation_aborted || state == WebSocketState::Aborted) {
            return Failure(WebSocketError::Aborted, "The socket was aborted", ec.value());
        }
        if (IsConnectionLoss(ec))
            return Failure(WebSocketError::ConnectionClosedPrematurely, ec.message(), ec.value());
        return Failure(WebSocketError::Other, ec.message(), ec.value());
    }

    // --- send and close --------------------------------------------------------------------------

    void Queue(Outgoing item) {
        outgoing.push_back(std::move(item));
        // With a write in flight, its handler calls WriteNext and picks this item up.
        if (!writing) WriteNext();
    }

    void WriteNext() {
        // Starts the front item and returns or, while the socket is not open, fails items one by
        // one until the queue is empty.
        auto self = shared_from_this();
        while (!outgoing.empty()) {
            Outgoing& next = outgoing.front();
            WebSocketState now = state;
            bool open = HasStream() && (now == WebSocketState::Open || now == WebSocketState::CloseReceived);
            if (!open) {
                CompleteWrite(Failure(now == WebSocketState::Aborted ? WebSocketError::Aborted
                                                                     : WebSocketError::InvalidState,
                                      "The socket is not open"));
                // CompleteWrite has popped the front item, so next no longer refers to anything
                // and the loop must fetch it again.
                continue;
            }
            writing = true;
            if (next.close) {
                // Nothing queued behind this close is sent: once it completes, the state is
                // terminal and WriteNext fails those items.
                state = WebSocketState::CloseSent;
                websocket::close_reason reason(
                    static_cast<websocket::close_code>(next.closeStatus),
                    beast::string_view(next.description.data(), next.description.size()));
                Visit([&](auto& ws) {
                    ws.async_close(reason, [self](const beast::error_code& ec) { self->OnClosed(ec); });
                });
            } else {
                // The type belongs to the message, not the fragment, so it is set on the first
                // one. Three fragments with endOfMessage false, false, true see midMessage as
                // false, true, true.
                if (!midMessage)
                    Visit([&](auto& ws) { ws.binary(next.type == WebSocketMessageType::Binary); });
                Visit([&](auto& ws) {
                    ws.async_write_some(
                        next.endOfMessage, asio::buffer(next.data),
                        [self](const beast::error_code& ec, std::size_t) { self->OnWritten(ec); });
                });
            }
            return;
        }
        writing = false;
    }

    // On failure the rest of the queue fails too: the state is terminal by then, so the WriteNext
    // below answers each remaining item.
    void OnWritten(const beast::error_code& ec) {
        if (ec) {
            WebSocketResult result = ResultOfFailure(ec);
            EndIn(WebSocketState::Aborted);
            CutConnection();
            CompleteWrite(std::move(result));
        } else {
            // Must come before CompleteWrite, which removes the item this reads.
            midMessage = !outgoing.front().endOfMessage;
            CompleteWrite(WebSocketResult{});
        }
        WriteNext();
    }

    void OnClosed(const beast::error_code& ec) {
        if (ec) {
            WebSocketResult result = ResultOfFailure(ec);
            EndIn(WebSocketState::Aborted);
            CutConnection();
            CompleteWrite(std::move(result));
        } else {
            // async_close succeeds once the peer's close frame has been read, so reason holds the
            // peer's code and text, not the ones sent.
            websocket::close_reason reason;
            Visit([&](auto& ws) { reason = ws.reason(); });
            {
                std::lock_guard lock(closeMutex);
                closeStatus = static_cast<WebSocketCloseStatus>(reason.code);
                closeDescription = std::string(reason.reason.data(), reason.reason.size());
            }
            EndIn(WebSocketState::Closed);
            CompleteWrite(WebSocketResult{});
        }
        WriteNext();
    }

    // Answers and removes the front item, which must exist; starting the next one is left to the
    // caller.
    void CompleteWrite(WebSocketResult result) {
        Callback callback = std::move(outgoing.front().callback);
        outgoing.pop_front();
        PostToMain([callback = std::move(callback), result = std::move(result)] {
            if (callback) callback(result);
        });
    }
};

WebSocket::WebSocket() : _impl(std::make_shared<Impl>()) {}

// Pending operations are cut rather than awaited; their handlers hold Impl and still post their
// callbacks.
WebSocket::~WebSocket() {
    Abort();
}

// Nothing is checked here; ConnectAsync refuses invalid names and values. Call it before
// ConnectAsync, as the io thread reads the headers without a lock.
void WebSocket::SetRequestHeader(std::string name, std::string value) {
    _impl->requestHeaders.Set(name, value);
}

void WebSocket::SetExtraCaFile(std::string path) {
    _impl->extraCaFile = std::move(path);
}

// The URL and headers are checked before the state changes, so a bad one leaves the socket at None
// and a corrected call can follow.
void WebSocket::ConnectAsync(std::string url, CancellationToken cancellation, Callback callback) {
    // Moves callback away, so each use must be followed by a return.
    auto fail = [&](WebSocketResult result) {
        PostToMain([callback = std::move(callback), result = std::move(result)] {
            if (callback) callback(result);
        });
    };
    WebSocketState expected = WebSocketState::None;
    if (_impl->state != WebSocketState::None) {
        fail(Failure(WebSocketError::InvalidState, "The socket was already connected"));
        return;
    }
    std::optional<ParsedUrl> parsed = ParseUrl(url);
    if (!parsed) {
        fail(Failure(WebSocketError::InvalidUrl, "Not a ws or wss URL: " + url));
        return;
    }
    for (const auto& [name, value] : _impl->requestHeaders) {
        if (!HttpHeaders::IsValidName(name) || !HttpHeaders::IsValidValue(value)) {
            fail(Failure(WebSocketError::Other, "Invalid request header '" + name + "'"));
            return;
        }
    }
    // Settles a race with an Abort or a second connect since the first test; only the winner goes
    // on to store the token and post the connect.
    if (!_impl->state.compare_exchange_strong(expected, WebSocketState::Connecting)) {
        fail(Failure(WebSocketError::InvalidState, "The socket was already connected"));
        return;
    }
    _impl->cancellation = std::move(cancellation);
    asio::post(_impl->io, [impl = _impl, url = std::move(*parsed), callback = std::move(callback)]() mutable {
        impl->StartConnect(std::move(url), std::move(callback));
    });
}

// The caller's buffer must stay valid until the callback, since the bytes are copied into it on
// the main thread.
void WebSocket::ReceiveAsync(std::span<std::uint8_t> buffer, ReceiveCallback callback) {
    // exchange tests and claims the slot in one step. A refused call leaves pending set, because
    // the flag belongs to the earlier receive.
    if (_impl->receiveSlot->pending.exchange(true)) {
        PostToMain([callback = std::move(callback)] {
            if (callback) callback(Failure(WebSocketError::InvalidState, "A receive is already pending"), {});
        });
        return;
    }
    if (buffer.empty()) {
        // This call has already claimed the slot, so it must release it or later receives would be
        // refused.
        PostToMain([slot = _impl->receiveSlot, callback = std::move(callback)] {
            slot->pending = false;
            if (callback) callback(Failure(WebSocketError::InvalidState, "The receive buffer is empty"), {});
        });
        return;
    }
    asio::post(_impl->io, [impl = _impl, buffer, callback = std::move(callback)]() mutable {
        impl->StartReceive(buffer, std::move(callback));
    });
}

// Copies the data, so the caller may reuse its buffer on return. Success means the fragment was
// written to the connection, not that the peer has read it.
void WebSocket::SendAsync(std::span<const std::uint8_t> data, WebSocketMessageType type, bool endOfMessage,
                          Callback callback) {
    if (type == WebSocketMessageType::Close) {
        PostToMain([callback = std::move(callback)] {
            if (callback)
                callback(Failure(WebSocketError::InvalidState, "Close frames are sent with CloseAsync"));
        });
        return;
    }
    Impl::Outgoing item;
    item.data.assign(data.begin(), data.end());
    item.type = type;
    item.endOfMessage = endOfMessage;
    item.callback = std::move(callback);
    // Posts from one thread run in order on the single io thread, so fragments keep their call
    // order.
    asio::post(_impl->io, [impl = _impl, item = std::move(item)]() mutable { impl->Queue(std::move(item)); });
}

// Goes through the send queue, so data sent earlier leaves before the close frame.
void WebSocket::CloseAsync(WebSocketCloseStatus status, std::string description, Callback callback) {
    Impl::Outgoing item;
    item.close = true;
    item.closeStatus = status;
    item.description = std::move(description);
    item.callback = std::move(callback);
    asio::post(_impl->io, [impl = _impl, item = std::move(item)]() mutable { impl->Queue(std::move(item)); });
}

void WebSocket::Abort() {
    WebSocketState now = _impl->state;
    // No connect was posted, so there is nothing to cut; the terminal state makes a later
    // ConnectAsync fail with InvalidState.
    if (now == WebSocketState::None) {
        _impl->EndIn(WebSocketState::Aborted);
        return;
    }
    // Set before the cut, so that handlers woken by it find Aborted and report that instead of a
    // network error. A socket already Closed stays Closed.
    _impl->EndIn(WebSocketState::Aborted);
    asio::post(_impl->io, [impl = _impl] { impl->CutConnection(); });
}

WebSocketState WebSocket::State() const {
    return _impl->state;
}

// Empty until a close frame from the peer has been handled; an abort without one leaves it so.
std::optional<WebSocketCloseStatus> WebSocket::CloseStatus() const {
    std::lock_guard lock(_impl->closeMutex);
    return _impl->closeStatus;
}

std::string WebSocket::CloseStatusDescription() const {
    std::lock_guard lock(_impl->closeMutex);
    return _impl->closeDescription;
}

} // namespace Engine
