#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/Event.h"
#include "engine/net/WebSocket.h"
#include "game/online/EncryptedClient.h"

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Game {

// One open race socket of the match service: a receive loop that joins 1024-byte parts into whole
// messages, a send loop that writes queued byte arrays one at a time as binary messages, and a close
// that runs once with the normal closure code. Nothing is enciphered or wrapped. Every event is raised
// on the main thread. Held by shared pointer: pending socket work holds it only weakly, so dropping the
// last holder ends it.
class EncryptedClient::WSConnection final : public std::enable_shared_from_this<EncryptedClient::WSConnection> {
public:
    static constexpr std::size_t ChunkSize = 1024;

    // Only Open makes one.
    class Key {
        friend class WSConnection;
        Key() = default;
    };

    // Takes the connected socket and starts the receive loop.
    static std::shared_ptr<WSConnection> Open(std::unique_ptr<Engine::WebSocket> ws, Engine::CancellationToken ct);
    WSConnection(Key, std::unique_ptr<Engine::WebSocket> ws, Engine::CancellationToken ct);
    ~WSConnection();
    WSConnection(const WSConnection&) = delete;
    WSConnection& operator=(const WSConnection&) = delete;

    // One complete received message.
    Engine::Event<const std::vector<std::uint8_t>&> OnData;
    // Once, after the socket was closed and released.
    Engine::Event<> OnClose;
    // A receive, send or close failure, with the socket's message.
    Engine::Event<const std::string&> OnError;

    // Queues the bytes; the send loop starts when the queue was empty.
    void Send(std::vector<std::uint8_t> bytes);
    // Closes the connection once; later calls do nothing.
    void Close();

    // The close code received or sent; none before either.
    std::optional<int> CloseStatus() const;
    std::string CloseStatusDescription() const;
    // Messages still waiting to be sent.
    std::size_t Queued() const { return _queue.size(); }
    bool Closed() const { return _closed; }

private:
    struct Receiving {
        std::array<std::uint8_t, ChunkSize> buffer{};
        std::vector<std::uint8_t> message;
    };

    void Receive();
    void SendHead();
    void Release();
    bool IsOpen() const;

    bool _closed = false;
    bool _released = false;
    bool _sentClose = false; // the close handshake went out with the normal closure code
    std::unique_ptr<Engine::WebSocket> _ws;
    Engine::CancellationToken _ct;
    std::deque<std::vector<std::uint8_t>> _queue;
    // Written on the main thread by the socket once a receive ends: it outlives this object while one runs.
    std::shared_ptr<Receiving> _receiving = std::make_shared<Receiving>();
    std::optional<int> _closeStatus;
    std::string _closeDescription;
};

} // namespace Game
