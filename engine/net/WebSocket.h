#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/CancellationToken.h"

namespace Engine {

enum class WebSocketState {
    None = 0,
    Connecting = 1,
    Open = 2,
    CloseSent = 3,
    CloseReceived = 4,
    Closed = 5,
    Aborted = 6
};

enum class WebSocketMessageType { Text = 0, Binary = 1, Close = 2 };

// Close codes of the protocol; any other code a peer sends (4000-4999 for applications) is kept as is.
enum class WebSocketCloseStatus : int {
    NormalClosure = 1000,
    EndpointUnavailable = 1001,
    ProtocolError = 1002,
    InvalidMessageType = 1003,
    Empty = 1005,
    InvalidPayloadData = 1007,
    PolicyViolation = 1008,
    MessageTooBig = 1009,
    MandatoryExtension = 1010,
    InternalServerError = 1011,
};

enum class WebSocketError {
    None,
    InvalidUrl,
    InvalidState, // the operation does not fit the socket's state (or one of its kind is pending)
    Resolve,
    Connect,
    Tls,
    Handshake,                   // the server did not accept the upgrade
    Cancelled,                   // the connect's cancellation token fired
    Aborted,                     // Abort() or the socket's destruction ended the operation
    ConnectionClosedPrematurely, // the peer went away without a closing handshake
    Other,
};

std::string_view WebSocketErrorName(WebSocketError error);

// How an operation ended.
struct WebSocketResult {
    WebSocketError error = WebSocketError::None;
    int nativeErrorCode = 0; // the socket layer's code, 0 when it had none
    std::string message;

    bool Succeeded() const { return error == WebSocketError::None; }
};

// What one receive placed in the caller's buffer.
struct WebSocketReceiveResult {
    std::size_t count = 0;
    WebSocketMessageType messageType = WebSocketMessageType::Binary;
    bool endOfMessage = false;
    // Set when the receive met the peer's close frame (messageType Close).
    std::optional<WebSocketCloseStatus> closeStatus;
    std::string closeStatusDescription;
};

// A client web socket (ws or wss) on Boost.Beast. The socket works on the network io thread; every
// continuation runs on the main thread through MainThreadQueue. One receive and any number of queued
// sends may be outstanding; a close waits behind the sends queued before it. Every callback runs
// exactly once, with an error when the operation was dropped.
class WebSocket {
public:
    using Callback = std::function<void(const WebSocketResult&)>;
    using ReceiveCallback = std::function<void(const WebSocketResult&, const WebSocketReceiveResult&)>;

    WebSocket();
    ~WebSocket(); // aborts the connection; pending callbacks still run, with Aborted
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // A header of the opening handshake; set before ConnectAsync.
    void SetRequestHeader(std::string name, std::string value);
    // A PEM file trusted for wss besides the system's authorities and HttpClient::ExtraCaFile().
    void SetExtraCaFile(std::string path);

    // Opens the connection: resolve, TCP, TLS for wss (certificate and host name checked), upgrade.
    void ConnectAsync(std::string url, CancellationToken cancellation, Callback callback);

    // Receives part of a message into `buffer`, which must stay valid until the callback, where it is
    // filled. A close frame from the peer gives messageType Close and the peer's status.
    void ReceiveAsync(std::span<std::uint8_t> buffer, ReceiveCallback callback);

    // Sends `data` (copied) as a frame of a Text or Binary message; endOfMessage ends the message.
    void SendAsync(std::span<const std::uint8_t> data, WebSocketMessageType type, bool endOfMessage,
                   Callback callback);

    // Runs the closing handshake with this status and description.
    void CloseAsync(WebSocketCloseStatus status, std::string description, Callback callback);

    // Cuts the connection at once; the state becomes Aborted and pending operations fail.
    void Abort();

    WebSocketState State() const;
    // The status and description of the peer's close frame, once one arrived.
    std::optional<WebSocketCloseStatus> CloseStatus() const;
    std::string CloseStatusDescription() const;

private:
    struct Impl;
    std::shared_ptr<Impl> _impl;
};

} // namespace Engine
