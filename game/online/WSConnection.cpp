/*
 * Opens the match service's race socket and runs it until it is closed. Connect hands the opened
 * socket to a connection, which keeps one receive pending and sends its queue one message at a
 * time, each completion starting the next step. Close stops both chains, and Release then saves
 * the close status, drops the socket and raises OnClose. The connection's callbacks hold it weakly
 * and lock it first, so one that outlives its connection does nothing.
 */
#include "game/online/WSConnection.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

#include <string_view>
#include <utility>

namespace Game {

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement is never matched again and the
    // loop ends.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

std::string EncryptedClient::WebSocketUrl(const std::string& host, const std::string& uri) {
    std::string base = host;
    ReplaceAll(base, "http://", "ws://");
    ReplaceAll(base, "https://", "wss://");
    return AppendQuery(base + uri, {{"appVer", Engine::Application::version()}});
}

void EncryptedClient::Connect(std::string uri, const Options* options,
                              std::function<void(std::shared_ptr<WSConnection>)> onSuccess, Failure onError) {
    auto ws = std::make_unique<Engine::WebSocket>();
    // The raw pointer stays valid when ws moves into the holder, since only the ownership changes
    // hands.
    Engine::WebSocket* socket = ws.get();
    const double started = Engine::Time::realtimeSinceStartupAsDouble();
    if (!_caFile.empty()) socket->SetExtraCaFile(_caFile);
    if (options)
        for (const auto& [name, value] : options->headers)
            socket->SetRequestHeader(name, value);
    // The socket is kept by the callback until the connect has ended; the token is never cancelled here.
    auto holder = std::make_shared<std::unique_ptr<Engine::WebSocket>>(std::move(ws));
    Engine::CancellationToken token;
    socket->ConnectAsync(
        WebSocketUrl(_host, uri), token,
        [holder, token, uri, started, onSuccess = std::move(onSuccess),
         onError = std::move(onError)](const Engine::WebSocketResult& result) {
            if (result.Succeeded()) {
                // The first receive is already started when onSuccess gets the connection, so
                // handlers belong on it right there: a message raised before they subscribe
                // reaches nobody.
                auto connection = WSConnection::Open(std::move(*holder), token);
                if (onSuccess) onSuccess(std::move(connection));
                return;
            }
            Engine::Debug::LogWarning("[match] The race socket did not open: " + result.message);
            // A socket that did not open is a failure in the client (code 0): the connection popup,
            // never the upgrade one that statuses 1 to 499 stand for.
            const std::int64_t code = 0;
            if (onError) onError({result.message.empty() ? std::string(Engine::WebSocketErrorName(result.error))
                                                         : result.message,
                                  code});
            RequestFinishEvent report;
            report.method = "GET";
            report.uri = uri;
            // Without a '?' find gives npos and substr keeps the whole uri; "/race?x=1" is
            // reported as "/race".
            report.path = uri.substr(0, uri.find('?'));
            report.code = code;
            report.duration = static_cast<float>(Engine::Time::realtimeSinceStartupAsDouble() - started);
            report.attempts = 1;
            report.result = RequestResult::Error;
            OnRequestFinish.Invoke(report);
        });
}

std::shared_ptr<EncryptedClient::WSConnection> EncryptedClient::WSConnection::Open(std::unique_ptr<Engine::WebSocket> ws,
                                                                                   Engine::CancellationToken ct) {
    auto connection = std::make_shared<WSConnection>(Key{}, std::move(ws), std::move(ct));
    connection->Receive();
    return connection;
}

EncryptedClient::WSConnection::WSConnection(Key, std::unique_ptr<Engine::WebSocket> ws, Engine::CancellationToken ct)
    : _ws(std::move(ws)), _ct(std::move(ct)) {}

EncryptedClient::WSConnection::~WSConnection() = default;

bool EncryptedClient::WSConnection::IsOpen() const {
    return _ws && _ws->State() == Engine::WebSocketState::Open;
}

void EncryptedClient::WSConnection::Receive() {
    if (!IsOpen()) return;
    std::weak_ptr<WSConnection> weak = weak_from_this();
    auto receiving = _receiving;
    _ws->ReceiveAsync(receiving->buffer, [weak, receiving](const Engine::WebSocketResult& result,
                                                           const Engine::WebSocketReceiveResult& part) {
        auto self = weak.lock();
        if (!self) return;
        if (!result.Succeeded()) {
            // A message cut off by the failure is discarded. Listeners hear OnError first and
            // OnClose afterwards, from the Release that Close leads to.
            receiving->message.clear();
            self->OnError.Invoke(result.message.empty() ? std::string(Engine::WebSocketErrorName(result.error))
                                                        : result.message);
            self->Close();
            return;
        }
        if (part.messageType == Engine::WebSocketMessageType::Close) {
            receiving->message.clear();
            self->Close();
            return;
        }
        // Only the first part.count bytes of the buffer are new. A message of 2500 bytes may come
        // as parts of 1024, 1024 and 452, and is raised once, after the part that carries
        // endOfMessage.
        receiving->message.insert(receiving->message.end(), receiving->buffer.begin(),
                                  receiving->buffer.begin() + static_cast<std::ptrdiff_t>(part.count));
        if (part.endOfMessage) {
            // The message is taken out before the handlers run, so the next one starts from an
            // empty vector. A message without any bytes raises nothing.
            std::vector<std::uint8_t> message = std::move(receiving->message);
            receiving->message.clear();
            if (!message.empty()) self->OnData.Invoke(message);
        }
        // A handler may have closed or dropped the connection.
        if (!self->_closed) self->Receive();
    });
}

void EncryptedClient::WSConnection::Send(std::vector<std::uint8_t> bytes) {
    _queue.push_back(std::move(bytes));
    // The message being sent stays at the front until its completion pops it, so a size of 1 means
    // that nothing else is on its way. With two quick calls the second finds size 2 and leaves its
    // bytes to the first one's completion.
    if (_queue.size() == 1) SendHead();
}

void EncryptedClient::WSConnection::SendHead() {
    if (_queue.empty() || _closed || !IsOpen()) return;
    std::weak_ptr<WSConnection> weak = weak_from_this();
    _ws->SendAsync(_queue.front(), Engine::WebSocketMessageType::Binary, true,
                   [weak](const Engine::WebSocketResult& result) {
                       auto self = weak.lock();
                       if (!self) return;
                       if (!result.Succeeded())
                           self->OnError.Invoke(result.message.empty()
                                                    ? std::string(Engine::WebSocketErrorName(result.error))
                                                    : result.message);
                       // A failed message is dropped like a sent one and not retried; the chain
                       // goes on with the next while the connection is open.
                       if (!self->_queue.empty()) self->_queue.pop_front();
                       self->SendHead();
                   });
}

void EncryptedClient::WSConnection::Close() {
    if (_closed) return;
    // Set before anything else, so a handler that calls Close again returns at once, the receive
    // loop is not renewed and messages still queued are not sent.
    _closed = true;
    const Engine::WebSocketState state = _ws ? _ws->State() : Engine::WebSocketState::Closed;
    if (state == Engine::WebSocketState::Open || state == Engine::WebSocketState::CloseSent ||
        state == Engine::WebSocketState::CloseReceived) {
        std::weak_ptr<WSConnection> weak = weak_from_this();
        _sentClose = true;
        _ws->CloseAsync(Engine::WebSocketCloseStatus::NormalClosure, {}, [weak](const Engine::WebSocketResult& result) {
            auto self = weak.lock();
            if (!self) return;
            if (!result.Succeeded())
                self->OnError.Invoke(result.message.empty() ? std::string(Engine::WebSocketErrorName(result.error))
                                                            : result.message);
            // Runs after a failed handshake too, so OnClose still follows OnError.
            self->Release();
        });
        return;
    }
    Release();
}

void EncryptedClient::WSConnection::Release() {
    if (_released) return;
    _released = true;
    if (_ws) {
        // Code and description have to be copied before the reset, because the accessors have no
        // socket to ask afterwards.
        if (const auto status = _ws->CloseStatus()) _closeStatus = static_cast<int>(*status);
        _closeDescription = _ws->CloseStatusDescription();
        _ws.reset();
    }
    // If the socket reports no code but a close was started from here, the code given to it
    // counts. Without either, the status stays none.
    if (!_closeStatus && _sentClose) _closeStatus = static_cast<int>(Engine::WebSocketCloseStatus::NormalClosure);
    // Kept alive through the handlers, which may drop the last holder.
    auto keep = shared_from_this();
    OnClose.Invoke();
}

std::optional<int> EncryptedClient::WSConnection::CloseStatus() const {
    if (_ws) {
        if (const auto status = _ws->CloseStatus()) return static_cast<int>(*status);
        if (_sentClose) return static_cast<int>(Engine::WebSocketCloseStatus::NormalClosure);
        return std::nullopt;
    }
    return _closeStatus;
}

std::string EncryptedClient::WSConnection::CloseStatusDescription() const {
    return _ws ? _ws->CloseStatusDescription() : _closeDescription;
}

} // namespace Game
