#pragma once
// The scripted other player of a realtime room: a race socket of the test's own on the local match
// service, keeping every frame it receives, and the frames and player entries it sends.
#include "engine/core/Component.h"
#include "game/online/EncryptedClient.h"
#include "game/online/RaceGhost.h"
#include "game/online/RealtimeMatch.h"
#include "game/online/WSConnection.h"
#include "tools/servers/MatchService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OnlineTesting {

using RealtimeBytes = std::vector<std::uint8_t>;

// A frame of this type with a text payload.
inline RealtimeBytes RealtimeFrame(Game::RealtimeMatch::EventType type, const std::string& payload) {
    RealtimeBytes frame(payload.size() + 1);
    frame[0] = static_cast<std::uint8_t>(type);
    if (!payload.empty()) std::memcpy(frame.data() + 1, payload.data(), payload.size());
    return frame;
}

// A room's player entry: this user with a plain car look.
inline std::shared_ptr<Game::RaceGhost> RealtimePlayer(const std::string& id, const std::string& name) {
    auto ghost = std::make_shared<Game::RaceGhost>();
    ghost->user = Game::UserData{id, std::nullopt, name};
    ghost->visuals = std::vector<int>(Game::RaceGhost::VisualsSize, 0);
    return ghost;
}

class RealtimePeer {
public:
    // Connects to the service's race socket; `playUntil` steps the world until its condition holds.
    void Open(Servers::MatchService& service, Engine::Component* host,
              const std::function<bool(const std::function<bool()>&)>& playUntil) {
        const nlohmann::json settings = service.ClientSettings();
        client = std::make_unique<Game::EncryptedClient>(
            Game::EncryptedClient::Settings{settings["host"], settings["servicePublicKey"],
                                            settings["clientPrivateKey"], settings["caFile"]},
            [host](Engine::Routine routine) { return host->StartRoutine(std::move(routine)); });
        client->Connect(
            "/realtime/race", nullptr,
            [this](std::shared_ptr<Game::EncryptedClient::WSConnection> opened) {
                connection = std::move(opened);
                connection->OnData.Add([this](const RealtimeBytes& frame) { frames.push_back(frame); });
            },
            [](const Game::RequestError& error) { ADD_FAILURE() << error.message; });
        ASSERT_TRUE(playUntil([this] { return connection != nullptr; }));
    }

    void Send(const RealtimeBytes& frame) { connection->Send(frame); }

    // Joins the room as this player.
    void Join(const std::string& room, const std::string& id = "peer-id", const std::string& name = "Peer") {
        nlohmann::json body = {
            {"room", room},
            {"name", name + "'s Room"},
            {"player", nlohmann::json::parse(RealtimePlayer(id, name)->ToDictionary().dump())}};
        Send(RealtimeFrame(Game::RealtimeMatch::EventType::Join, body.dump()));
    }

    // Opens a room of this name as this player, who becomes its host.
    void Create(const std::string& name, const std::string& id = "peer-id",
                const std::string& player = "Peer") {
        nlohmann::json body = {
            {"name", name},
            {"player", nlohmann::json::parse(RealtimePlayer(id, player)->ToDictionary().dump())}};
        Send(RealtimeFrame(Game::RealtimeMatch::EventType::Create, body.dump()));
    }

    // The last Info received; null before the first.
    nlohmann::json LastInfo() const {
        for (auto it = frames.rbegin(); it != frames.rend(); ++it)
            if (!it->empty() && (*it)[0] == static_cast<std::uint8_t>(Game::RealtimeMatch::EventType::Info))
                return nlohmann::json::parse(it->begin() + 1, it->end());
        return nullptr;
    }

    // Drops the socket (its client stays until the test ends, as a closing connection may still use it).
    void Reset() { connection.reset(); }

    std::unique_ptr<Game::EncryptedClient> client;
    std::shared_ptr<Game::EncryptedClient::WSConnection> connection;
    std::vector<RealtimeBytes> frames;
};

} // namespace OnlineTesting
