/*
 * Runs an HTTP, HTTPS and WebSocket server on blocking calls, with one accepting thread and one
 * thread per connection. Start launches AcceptLoop, which gives each socket to Serve; ServeStream
 * then reads requests in turn and passes them to the handler found by path. _mutex guards the
 * connection list and the stop flag, but the handler maps are read without it, so routes must be
 * registered before Start. Stop shuts the sockets down to wake blocked threads, then joins them.
 */
#include "tools/servers/HttpServer.h"

#include <atomic>
#include <type_traits>
#include <stdexcept>

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace Servers {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes '+' to a space and %XX to a byte, so "a%2Fb+c" becomes "a/b c". A '%' without two hex
// digits behind it is kept as it stands: "100%" is unchanged.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            // For "%2F" this is 2 * 16 + 15 = 47, the slash. Skipping two here and one in the loop
            // header passes the whole triplet.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Serves one request on a connection; a template over the plain and the TLS stream.
template <class Stream> class StreamExchange final : public HttpExchange {
public:
    StreamExchange(HttpServer& server, Stream& stream, HttpRequestMessage request)
        : HttpExchange(server, std::move(request)), _stream(stream) {}

    // The lowest layer is the TCP socket with or without TLS. The result is empty when the peer
    // can no longer be determined.
    std::string RemoteAddress() const override {
        beast::error_code ec;
        const auto endpoint = beast::get_lowest_layer(_stream).remote_endpoint(ec);
        return ec ? std::string() : endpoint.address().to_string();
    }

    // Sends a complete response and keeps the connection open if the request allows it. For HEAD
    // only the header goes out, still with the Content-Length that prepare_payload computed from
    // the body.
    void Respond(HttpResponseMessage response) override {
        _responded = true;
        response.version(_request.version());
        response.keep_alive(_request.keep_alive());
        _closesConnection = !_request.keep_alive();
        response.prepare_payload();
        if (_request.method() == http::verb::head) {
            http::response_serializer<http::string_body> serializer(response);
            http::write_header(_stream, serializer);
        } else {
            http::write(_stream, response);
        }
    }

    // Sends only the header; the handler supplies the body through WriteBody. The connection is
    // closed afterwards, so a body that ends short of contentLength cannot make a later response
    // look like its remainder.
    void WriteHead(unsigned status, std::uint64_t contentLength, const HeaderList& headers) override {
        _responded = true;
        _closesConnection = true;
        http::response<http::empty_body> head(static_cast<http::status>(status), _request.version());
        for (const auto& [name, value] : headers)
            head.insert(name, value);
        head.set(http::field::content_length, std::to_string(contentLength));
        head.set(http::field::connection, "close");
        http::response_serializer<http::empty_body> serializer(head);
        http::write_header(_stream, serializer);
    }

    void WriteBody(std::string_view bytes) override {
        // Blocks until all bytes are written. A failure throws, leaves the handler and ends in the
        // catch of Serve.
        asio::write(_stream, asio::buffer(bytes.data(), bytes.size()));
    }

    void Drop() override {
        // Counts as answered, so that ServeStream does not try to send its 404 on the dead socket.
        _responded = true;
        _closesConnection = true;
        // Only shut down here: the connection's thread closes the socket once the handler returns.
        beast::error_code ignored;
        beast::get_lowest_layer(_stream).shutdown(tcp::socket::shutdown_both, ignored);
    }

private:
    Stream& _stream;
};

template <class Stream> class StreamWebSocketSession final : public WebSocketSession {
public:
    StreamWebSocketSession(Stream& stream, HttpRequestMessage request)
        : WebSocketSession(std::move(request)), _ws(stream) {}

    // Must run before any other call. The upgrade request was already read by ServeStream, so it
    // is passed in rather than read from the stream again. A message above 64 MiB makes Read fail.
    void Accept() {
        _ws.read_message_max(64u * 1024 * 1024);
        _ws.accept(_request);
    }

    // Blocks for one whole message. None means the session is over, whether by a close frame, a
    // lost connection or an oversized message.
    std::optional<WebSocketMessage> Read() override {
        beast::flat_buffer buffer;
        beast::error_code ec;
        _ws.read(buffer, ec);
        if (ec) return std::nullopt;
        WebSocketMessage message;
        message.text = _ws.got_text();
        message.data = beast::buffers_to_string(buffer.data());
        return message;
    }

    bool Write(std::string_view data, bool text) override {
        beast::error_code ec;
        _ws.text(text);
        _ws.write(asio::buffer(data.data(), data.size()), ec);
        return !ec;
    }

    // False means only that the time ran out. Data, a hang-up and a poll error all give true, and
    // the next Read tells them apart. It may still block, as perhaps only part of a message has
    // arrived.
    bool WaitReadable(std::chrono::milliseconds duration) override {
        // Over TLS the next frames may already have left the socket: the TLS layer reads ahead of
        // the record it hands on.
        if constexpr (std::is_same_v<std::remove_cvref_t<Stream>, asio::ssl::stream<tcp::socket&>>) {
            // The first test finds decrypted bytes, the second encrypted ones already taken from
            // the socket. Polling alone would miss both and could wait although a message is at
            // hand.
            SSL* ssl = _ws.next_layer().native_handle();
            if (SSL_pending(ssl) > 0 || BIO_ctrl_pending(SSL_get_rbio(ssl)) > 0) return true;
        }
        pollfd watched{};
        watched.fd = beast::get_lowest_layer(_ws).native_handle();
        watched.events = POLLIN;
        return ::poll(&watched, 1, static_cast<int>(duration.count())) != 0;
    }

    void Close(std::uint16_t code, std::string_view reason) override {
        beast::error_code ec;
        _ws.close(websocket::close_reason(static_cast<websocket::close_code>(code),
                                          beast::string_view(reason.data(), reason.size())),
                  ec);
        // Wait for the peer's answering close frame so the handshake completes on both sides.
        beast::flat_buffer buffer;
        // Messages still under way are read and discarded; the loop ends because a closed or
        // broken connection makes read set ec.
        while (!ec)
            _ws.read(buffer, ec);
    }

    // Ends the connection without a close frame, so the peer sees it break off. A Read blocked on
    // it returns none.
    void Drop() override {
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).shutdown(tcp::socket::shutdown_both, ignored);
    }

private:
    websocket::stream<Stream&> _ws;
};

} // namespace

// Without a '?' find gives npos and substr keeps the whole target. The path is not
// percent-decoded, so routes are compared with it as sent.
std::string TargetPath(const HttpRequestMessage& request) {
    std::string_view target(request.target().data(), request.target().size());
    return std::string(target.substr(0, target.find('?')));
}

// The first parameter of that name wins: for "?id=a%20b&id=c", "id" gives "a b". A name without
// '=' counts as present and gives an empty string; the fallback is for absent names only.
std::string QueryParameter(const HttpRequestMessage& request, std::string_view name,
                           std::string_view fallback) {
    std::string_view target(request.target().data(), request.target().size());
    std::size_t start = target.find('?');
    if (start == std::string_view::npos) return std::string(fallback);
    std::string_view query = target.substr(start + 1);
    while (!query.empty()) {
        std::size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        std::size_t equals = pair.find('=');
        if (PercentDecode(pair.substr(0, equals)) == name) {
            return equals == std::string_view::npos ? std::string() : PercentDecode(pair.substr(equals + 1));
        }
        if (end == std::string_view::npos) break;
        query.remove_prefix(end + 1);
    }
    return std::string(fallback);
}

void HttpExchange::Respond(unsigned status, std::string body, HeaderList headers) {
    HttpResponseMessage response(static_cast<http::status>(status), _request.version());
    bool hasType = false;
    for (auto& [name, value] : headers) {
        // Header names are compared without case, so a caller's "content-type" also suppresses the
        // text/plain default.
        if (beast::iequals(name, "Content-Type")) hasType = true;
        response.insert(name, value);
    }
    if (!hasType) response.set(http::field::content_type, "text/plain");
    response.body() = std::move(body);
    Respond(std::move(response));
}

bool HttpExchange::WaitForStop(std::chrono::milliseconds duration) const {
    return _server.WaitForStop(duration);
}

// The acceptor is built from io and must be destroyed before it, so io has to be declared first.
// Only blocking calls are used, hence nothing runs io.
struct HttpServer::Impl {
    asio::io_context io;
    tcp::acceptor acceptor{io};
    std::optional<asio::ssl::context> tls;
};

struct HttpServer::Connection {
    tcp::socket socket;
    std::thread thread;
    // Set by the connection's thread as its last act and read by ReapFinished, which may then join
    // without a long wait.
    std::atomic<bool> finished{false};

    explicit Connection(tcp::socket s) : socket(std::move(s)) {}
};

HttpServer::HttpServer(Options options) : _options(std::move(options)), _impl(std::make_unique<Impl>()) {}

HttpServer::~HttpServer() {
    Stop();
}

// A second registration of the same path replaces the first.
void HttpServer::Handle(std::string path, HttpHandler handler) {
    _handlers[std::move(path)] = std::move(handler);
}

void HttpServer::HandleWebSocket(std::string path, WebSocketHandler handler) {
    _webSocketHandlers[std::move(path)] = std::move(handler);
}

// Throws when the certificate, the address or the port cannot be used. The accepting thread starts
// last, when TLS and the port are settled.
void HttpServer::Start() {
    if (_options.certificate) {
        auto& tls = _impl->tls.emplace(asio::ssl::context::tls_server);
        tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                        asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                        asio::ssl::context::no_tlsv1_1);
        const std::string& cert = _options.certificate->CertificatePem();
        const std::string& key = _options.certificate->PrivateKeyPem();
        tls.use_certificate_chain(asio::buffer(cert.data(), cert.size()));
        tls.use_private_key(asio::buffer(key.data(), key.size()), asio::ssl::context::pem);
    }
    tcp::endpoint endpoint(asio::ip::make_address(_options.address), _options.port);
    auto& acceptor = _impl->acceptor;
    acceptor.open(endpoint.protocol());
    // Allows binding again while connections of an earlier run on the same port linger in
    // TIME_WAIT.
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    // Read back from the socket because with port 0 the system picks one.
    _port = acceptor.local_endpoint().port();
    _acceptThread = std::thread([this] { AcceptLoop(); });
}

// Must not be called from a handler, since it would join the handler's own thread. A second call,
// such as the destructor's after an explicit Stop, returns at once.
void HttpServer::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return;
        _stopping = true;
        // Serve closes its socket under the same lock, so a descriptor cannot be closed and reused
        // between reading it here and shutting it down.
        for (auto& connection : _connections) {
            // Wakes the connection's blocking read or write; its thread then closes the socket.
            ::shutdown(connection->socket.native_handle(), SHUT_RDWR);
        }
    }
    _stopSignal.notify_all();
    if (_acceptThread.joinable()) {
        ::shutdown(_impl->acceptor.native_handle(), SHUT_RDWR);
        // With the accepting thread gone, no connection can be added after the list is taken
        // below.
        _acceptThread.join();
    }
    // The joins happen on a local list without the lock: each thread needs _mutex in Serve to
    // close its socket, so joining while holding it would deadlock.
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard lock(_mutex);
        connections.swap(_connections);
    }
    for (auto& connection : connections) {
        if (connection->thread.joinable()) connection->thread.join();
    }
}

bool HttpServer::Stopping() const {
    std::lock_guard lock(_mutex);
    return _stopping;
}

// True once the server is stopping, also if that began before the call; false when the time has
// run out.
bool HttpServer::WaitForStop(std::chrono::milliseconds duration) const {
    std::unique_lock lock(_mutex);
    return _stopSignal.wait_for(lock, duration, [this] { return _stopping; });
}

// Meaningful only after Start, which sets the port.
std::string HttpServer::BaseUrl() const {
    return std::string(IsTls() ? "https" : "http") + "://" + _options.address + ":" + std::to_string(_port);
}

std::string HttpServer::WebSocketBaseUrl() const {
    return std::string(IsTls() ? "wss" : "ws") + "://" + _options.address + ":" + std::to_string(_port);
}

void HttpServer::AcceptLoop() {
    for (;;) {
        beast::error_code ec;
        tcp::socket socket(_impl->io);
        _impl->acceptor.accept(socket, ec);
        std::lock_guard lock(_mutex);
        // Checked before ec because Stop ends the blocking accept by making it fail. The lock is
        // held until the new thread is stored, so Stop sees a connection either complete or not at
        // all.
        if (_stopping) break;
        if (ec) continue;
        ReapFinished();
        auto connection = std::make_unique<Connection>(std::move(socket));
        // The reference stays valid when the pointer moves into the list, as the object lives on
        // the heap and is destroyed only after its thread is joined.
        Connection& ref = *connection;
        _connections.push_back(std::move(connection));
        ref.thread = std::thread([this, &ref] {
            Serve(ref);
            ref.finished = true;
        });
    }
    beast::error_code ignored;
    _impl->acceptor.close(ignored);
}

// The caller must hold _mutex. Joining under it cannot deadlock here, because a thread sets
// finished only after Serve has released the lock.
void HttpServer::ReapFinished() {
    for (auto it = _connections.begin(); it != _connections.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            it = _connections.erase(it);
        } else {
            ++it;
        }
    }
}

// An exact match goes first; then a route ending in '/' takes every path below it, so "/store/"
// serves "/store/apps/details". The route "/" is excluded and matches only itself.
const HttpHandler* HttpServer::FindHandler(const std::string& path) const {
    if (auto it = _handlers.find(path); it != _handlers.end()) return &it->second;
    for (const auto& [route, handler] : _handlers) {
        if (route.size() > 1 && route.back() == '/' && path.starts_with(route)) return &handler;
    }
    return nullptr;
}

const WebSocketHandler* HttpServer::FindWebSocketHandler(const std::string& path) const {
    auto it = _webSocketHandlers.find(path);
    return it == _webSocketHandlers.end() ? nullptr : &it->second;
}

namespace {

template <class Stream, class FindHttp, class FindWs>
void ServeStream(HttpServer& server, Stream& stream, FindHttp findHttp, FindWs findWs) {
    // Lives outside the loop because a read may take in bytes of the next request, which the next
    // round must find.
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(64u * 1024 * 1024);
        beast::error_code ec;
        http::read(stream, buffer, parser, ec);
        // Also the normal end of a kept-alive connection, when the client closes it between
        // requests.
        if (ec) return;
        HttpRequestMessage request = parser.release();
        std::string path = TargetPath(request);

        // An upgrade for a path without a WebSocket handler falls through and is treated as a
        // plain request.
        if (websocket::is_upgrade(request)) {
            if (const WebSocketHandler* handler = findWs(path)) {
                StreamWebSocketSession<Stream> session(stream, std::move(request));
                session.Accept();
                (*handler)(session);
                return;
            }
        }
        StreamExchange<Stream> exchange(server, stream, std::move(request));
        if (const HttpHandler* handler = findHttp(path)) {
            (*handler)(exchange);
        }
        // The cast is needed because the override in StreamExchange hides the base overload that
        // takes a status and a text.
        if (!exchange.Responded()) static_cast<HttpExchange&>(exchange).Respond(404, "no route " + path);
        if (exchange.ClosesConnection()) return;
    }
}

} // namespace

// Runs on the connection's own thread, so a slow TLS handshake does not hold up accepting. An
// exception from a handler ends just this connection.
void HttpServer::Serve(Connection& connection) {
    auto findHttp = [this](const std::string& path) { return FindHandler(path); };
    auto findWs = [this](const std::string& path) { return FindWebSocketHandler(path); };
    try {
        if (_impl->tls) {
            asio::ssl::stream<tcp::socket&> stream(connection.socket, *_impl->tls);
            stream.handshake(asio::ssl::stream_base::server);
            ServeStream(*this, stream, findHttp, findWs);
            beast::error_code ignored;
            stream.shutdown(ignored);
        } else {
            ServeStream(*this, connection.socket, findHttp, findWs);
        }
    } catch (const std::exception&) {
        // A client that went away or failed its handshake: nothing to answer.
    }
    // Taken only for the closing, to pair with the shutdown in Stop; holding it while serving
    // would block the whole server.
    std::lock_guard lock(_mutex);
    beast::error_code ignored;
    connection.socket.shutdown(tcp::socket::shutdown_both, ignored);
    connection.socket.close(ignored);
}

} // namespace Servers
