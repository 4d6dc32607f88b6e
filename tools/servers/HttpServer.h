#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include "tools/servers/TestCertificate.h"

namespace Servers {

using HttpRequestMessage = boost::beast::http::request<boost::beast::http::string_body>;
using HttpResponseMessage = boost::beast::http::response<boost::beast::http::string_body>;
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// The request target without its query.
std::string TargetPath(const HttpRequestMessage& request);
// A query parameter of the request target, percent-decoded; `fallback` when absent.
std::string QueryParameter(const HttpRequestMessage& request, std::string_view name,
                           std::string_view fallback = {});

class HttpServer;

// One request being answered on its connection's thread. A handler either calls Respond once, or
// writes a response by hand (WriteHead, then WriteBody) to play a slow or broken server; Drop ends
// the connection without a word. Writes throw when the client has gone.
class HttpExchange {
public:
    virtual ~HttpExchange() = default;

    const HttpRequestMessage& Request() const { return _request; }
    std::string Path() const { return TargetPath(_request); }
    std::string Query(std::string_view name, std::string_view fallback = {}) const {
        return QueryParameter(_request, name, fallback);
    }
    // The client's address ("127.0.0.1"); empty when it cannot be told.
    virtual std::string RemoteAddress() const { return {}; }

    // Sends a complete response; its length and keep-alive are filled in. A HEAD request gets the
    // headers only.
    virtual void Respond(HttpResponseMessage response) = 0;
    void Respond(unsigned status, std::string body, HeaderList headers = {});

    // Sends only the status line and headers with the given Content-Length; the connection closes
    // after this exchange.
    virtual void WriteHead(unsigned status, std::uint64_t contentLength, const HeaderList& headers = {}) = 0;
    virtual void WriteBody(std::string_view bytes) = 0;
    virtual void Drop() = 0;

    // Waits up to `duration`; returns early (true) when the server is stopping.
    bool WaitForStop(std::chrono::milliseconds duration) const;

    bool Responded() const { return _responded; }
    bool ClosesConnection() const { return _closesConnection; }

protected:
    HttpExchange(HttpServer& server, HttpRequestMessage request)
        : _server(server), _request(std::move(request)) {}

    HttpServer& _server;
    HttpRequestMessage _request;
    bool _responded = false;
    bool _closesConnection = false;
};

struct WebSocketMessage {
    std::string data;
    bool text = false;
};

// One accepted web-socket connection, served on its own thread with blocking calls.
class WebSocketSession {
public:
    virtual ~WebSocketSession() = default;

    const HttpRequestMessage& Request() const { return _request; }
    std::string Query(std::string_view name, std::string_view fallback = {}) const {
        return QueryParameter(_request, name, fallback);
    }

    // The next whole message; none once the peer closed or the connection failed.
    virtual std::optional<WebSocketMessage> Read() = 0;
    virtual bool Write(std::string_view data, bool text) = 0;
    // Waits up to `duration` for bytes from the peer (or its going away); true when Read would not wait
    // for the next message to begin. Lets one thread both read and write a session.
    virtual bool WaitReadable(std::chrono::milliseconds duration) = 0;
    // Runs the closing handshake with this status and reason.
    virtual void Close(std::uint16_t code, std::string_view reason) = 0;
    // Cuts the connection with no closing handshake.
    virtual void Drop() = 0;

protected:
    explicit WebSocketSession(HttpRequestMessage request) : _request(std::move(request)) {}
    HttpRequestMessage _request;
};

using HttpHandler = std::function<void(HttpExchange&)>;
using WebSocketHandler = std::function<void(WebSocketSession&)>;

// A small blocking HTTP/1.1 server with web-socket upgrades, plain or over TLS, one thread per
// connection. Routes match the request path exactly, or by prefix when registered with a trailing '/'.
class HttpServer {
public:
    struct Options {
        std::string address = "127.0.0.1";
        std::uint16_t port = 0;                             // 0: an ephemeral port, read back with Port()
        std::shared_ptr<const TestCertificate> certificate; // serve TLS with it when set
    };

    explicit HttpServer(Options options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Routes are registered before Start.
    void Handle(std::string path, HttpHandler handler);
    void HandleWebSocket(std::string path, WebSocketHandler handler);

    // Binds and listens; throws when the address cannot be bound.
    void Start();
    // Cuts every connection, wakes waiting handlers and joins all threads.
    void Stop();

    std::uint16_t Port() const { return _port; }
    bool IsTls() const { return _options.certificate != nullptr; }
    // "http://127.0.0.1:port" or "https://..."; the web-socket form uses ws/wss.
    std::string BaseUrl() const;
    std::string WebSocketBaseUrl() const;

    bool Stopping() const;
    bool WaitForStop(std::chrono::milliseconds duration) const;

private:
    struct Impl;
    struct Connection;
    friend struct Impl;

    void AcceptLoop();
    void Serve(Connection& connection);
    void ReapFinished();
    const HttpHandler* FindHandler(const std::string& path) const;
    const WebSocketHandler* FindWebSocketHandler(const std::string& path) const;

    Options _options;
    std::unique_ptr<Impl> _impl;
    std::map<std::string, HttpHandler> _handlers;
    std::map<std::string, WebSocketHandler> _webSocketHandlers;
    std::uint16_t _port = 0;
    std::thread _acceptThread;

    mutable std::mutex _mutex;
    mutable std::condition_variable _stopSignal;
    bool _stopping = false;
    std::list<std::unique_ptr<Connection>> _connections;
};

} // namespace Servers
