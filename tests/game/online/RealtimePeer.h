#pragma once
// A scripted player of the local match service's realtime rooms: a race socket of the test's own that
// keeps every frame it receives, and the Create and Join frames such a player sends.
#include "engine/core/Component.h"
#include "game/online/EncryptedClient.h"
#include "game/online/RaceGhost.h"
#include "game/online/RealtimeMatch.h"
#include "game/online/WSConnection.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OnlineTesting {

struct RealtimePeer {
    using Bytes = std::vector<std::uint8_t>;

    std::unique_ptr<Game::EncryptedClient> client;
    std::shared_ptr<Game::EncryptedClient::WSConnection> socket; // set once the socket is open
    std::vector<Bytes> frames;                                    // every frame received, in order

    static Bytes Frame(Game::RealtimeMatch::EventType type, const std::string& payload) {
        Bytes frame(payload.size() + 1);
        frame[0] = static_cast<std::uint8_t>(type);
        if (!payload.empty()) std::memcpy(frame.data() + 1, payload.data(), payload.size());
        return frame;
    }

    // A player record as the game sends it, of this id and name.
    static nlohmann::json Player(const std::string& id, const std::string& name) {
        Game::RaceGhost ghost;
        ghost.user = Game::UserData{id, std::nullopt, name};
        ghost.visuals = std::vector<int>(Game::RaceGhost::VisualsSize, 0);
        return nlohmann::json::parse(ghost.ToDictionary().dump());
    }

    // Starts opening the socket with the service's client settings; its routines run on `host`.
    void Open(const nlohmann::json& settings, Engine::Component* host) {
        client = std::make_unique<Game::EncryptedClient>(
            Game::EncryptedClient::Settings{settings["host"], settings["servicePublicKey"],
                                            settings["clientPrivateKey"], settings["caFile"]},
            [host](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
        client->Connect("/realtime/race", nullptr,
                        [this](std::shared_ptr<Game::EncryptedClient::WSConnection> connection) {
                            socket = std::move(connection);
                            socket->OnData.Add([this](const Bytes& frame) { frames.push_back(frame); });
                        },
                        [](const Game::RequestError& error) { ADD_FAILURE() << error.message; });
    }

    void Send(const Bytes& frame) { socket->Send(frame); }

    // A new room of this name, the peer its host.
    void Create(const std::string& name, const std::string& id, const std::string& player = "Peer") {
        const nlohmann::json body = {{"name", name}, {"player", Player(id, player)}};
        Send(Frame(Game::RealtimeMatch::EventType::Create, body.dump()));
    }
    // The room of this id; an empty id asks for any open room.
    void Join(const std::string& room, const std::string& id = "peer-id", const std::string& player = "Peer") {
        const nlohmann::json body = {{"room", room}, {"name", "Peer's Room"}, {"player", Player(id, player)}};
        Send(Frame(Game::RealtimeMatch::EventType::Join, body.dump()));
    }
};

} // namespace OnlineTesting
